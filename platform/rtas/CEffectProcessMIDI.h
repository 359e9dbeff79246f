#pragma once
// MIDI processes: an effect process that registers with the host's MIDI
// system and then owns MIDI nodes (an input node that delivers straight to
// the plug-in, buffered output nodes the host drains) and a transport query
// object. Nodes are created on the process's MIDI part (the process itself)
// and may be deleted at any time before it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rtas/CProcess.h"
#include "platform/rtas/MidiPacket.h"
#include "platform/rtas/RtasTypes.h"

class CEffectMIDINode;

/** What the host sees of one node. */
struct MidiNodeInfo {
  std::string name;
  bool output;  ///< a buffered output node (else an input node)
  bool active;  ///< delivering (input) or activated (output)
};

/** An effect process with a MIDI part. */
class CEffectProcessMIDI : public virtual CEffectProcess {
 public:
  CEffectProcessMIDI();
  /** Nodes still alive lose their process: they deliver and send nothing from then on. */
  ~CEffectProcessMIDI() override;

  /** Registers the process with the host's MIDI system (again: no change); kRtasErrorMidiSystem when the host refuses. Set-up path. */
  RtasResult registerMidi();
  /**
   * Unregisters it: every node stops delivering and sending. Answers
   * kRtasErrorMidiNotRegistered when it was not registered, and
   * kRtasErrorMidiSystem (still registered, nodes untouched) when the host refuses.
   */
  RtasResult unregisterMidi();
  bool isMidiRegistered() const { return registered_.load(); }

  // --- The host's side of the MIDI part ---

  /**
   * Delivers one packet of `kind` (kMidiDelivery...) to every delivering
   * input node; answers how many took it. Any thread, also while the audio
   * thread renders; not while the process is being destroyed.
   */
  int deliverMidi(long kind, const MidiPacket* packet);
  /** Moves every packet the output nodes hold, oldest first, into `into`; answers how many. Any one thread. */
  std::size_t drainMidiOutput(std::vector<MidiPacket>& into);
  /** Packets the output nodes dropped because they were full. */
  std::uint64_t droppedMidiOutput() const;
  /** The nodes, in the order they were created. */
  std::vector<MidiNodeInfo> midiNodes() const;

 private:
  friend class CEffectMIDINode;
  friend class CEffectMIDIDirectDeliveryNode;
  void attachNode(CEffectMIDINode* node);
  void detachNode(CEffectMIDINode* node);

  std::atomic<bool> registered_{false};
  // Guards the node list and every delivery, so a node that is switched off
  // or deleted has no delivery running once that call returns.
  mutable std::mutex nodesMutex_;
  std::vector<CEffectMIDINode*> nodes_;
};
