#pragma once
// MIDI nodes of a MIDI process. An input node hands each packet the host
// delivers straight to the plug-in's callback, while its delivery is on; an
// output node keeps the packets the plug-in sends in a buffer of fixed size
// until the host drains it, and drops packets while the buffer is full.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtas/MidiPacket.h"
#include "platform/rtas/RtasTypes.h"

class CEffectProcessMIDI;

/** The delivery callback of an input node: `kind` is a kMidiDelivery... value; `context` the one given to the node. */
using MidiDeliveryCallback = void (*)(long kind, const MidiPacket* packet, void* context);

/** The base of both nodes: a name and the process it belongs to. */
class CEffectMIDINode {
 public:
  CEffectMIDINode(CEffectProcessMIDI* owner, const char* name);
  virtual ~CEffectMIDINode();
  CEffectMIDINode(const CEffectMIDINode&) = delete;
  CEffectMIDINode& operator=(const CEffectMIDINode&) = delete;

  const std::string& name() const { return name_; }
  /** The process, or null once it is gone. */
  CEffectProcessMIDI* owner() const { return owner_; }
  /** What the host sees of the node. */
  virtual bool isOutput() const = 0;
  virtual bool isActive() const = 0;

 protected:
  /** Leaves the process's node list (waiting for a delivery in progress); a derived destructor calls it first. */
  void leaveProcess();

 private:
  friend class CEffectProcessMIDI;
  CEffectProcessMIDI* owner_;
  std::string name_;
};

/** An input node that delivers directly to a callback, on the thread that delivers. */
class CEffectMIDIDirectDeliveryNode : public CEffectMIDINode {
 public:
  CEffectMIDIDirectDeliveryNode(CEffectProcessMIDI* owner, const char* name, MidiDeliveryCallback callback,
                                void* context);
  /** Switches delivery off (waiting for a delivery in progress). */
  ~CEffectMIDIDirectDeliveryNode() override;

  /**
   * Switches delivery on (`deliver` non-zero) or off (0); `options` is
   * kept for the host. Switching on needs the process registered with MIDI;
   * once switching off returns, no callback runs until it is switched on.
   */
  RtasResult activate(long deliver, long options);
  bool isDelivering() const { return delivering_.load(); }
  long options() const { return options_; }

  bool isOutput() const override { return false; }
  bool isActive() const override { return isDelivering(); }

 private:
  friend class CEffectProcessMIDI;
  /** Calls the callback when delivering; the process holds its node lock. */
  bool deliver(long kind, const MidiPacket* packet);

  MidiDeliveryCallback callback_;
  void* context_;
  std::atomic<bool> delivering_{false};
  long options_ = 0;
};

/** An output node buffering up to a fixed number of packets for the host. */
class CEffectMIDIRTASBufferedOutputNode : public CEffectMIDINode {
 public:
  /** A node whose buffer holds `bufferPackets` packets (0 or less: none). */
  CEffectMIDIRTASBufferedOutputNode(CEffectProcessMIDI* owner, const char* name, long bufferPackets);
  ~CEffectMIDIRTASBufferedOutputNode() override;

  /**
   * Activates the node for the MIDI channels in `channelMask` (bit n for
   * channel n + 1; 0xFFFF all sixteen; kept for the host, packets are not
   * filtered). Needs the process registered; a mask of 0 is a bad argument.
   */
  RtasResult activate(long channelMask);
  bool isActivated() const { return active_.load(); }
  long channelMask() const { return channelMask_; }

  /**
   * Copies the packet into the buffer; false, dropping it, while the node is
   * not active or the buffer is full. The audio thread (one producer);
   * allocates nothing, locks nothing.
   */
  bool appendPacket(const MidiPacket& packet);
  /** The buffer's size in packets. */
  long bufferPackets() const { return static_cast<long>(capacity_); }
  /** Packets waiting for the host. */
  std::size_t pendingPackets() const;
  /** Packets dropped because the buffer was full. */
  std::uint64_t droppedPackets() const { return dropped_.load(); }

  bool isOutput() const override { return true; }
  bool isActive() const override { return isActivated(); }

 private:
  friend class CEffectProcessMIDI;
  /** Moves the waiting packets into `into` (one consumer: the host). */
  std::size_t drain(std::vector<MidiPacket>& into);
  void deactivate() { active_.store(false); }

  std::unique_ptr<MidiPacket[]> buffer_;
  std::size_t capacity_;
  std::atomic<std::size_t> written_{0};  // packets ever appended
  std::atomic<std::size_t> read_{0};     // packets ever drained
  std::atomic<std::uint64_t> dropped_{0};
  std::atomic<bool> active_{false};
  long channelMask_ = 0;
};
