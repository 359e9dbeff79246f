#pragma once
// One plug-in instance inside the RTAS host: the library's effect process
// for the instance and the owner of exactly one plug-in object. It hands the
// plug-in the host callback, keeps the time information and the MIDI event
// buffers the plug-in is fed from, maps host controls to plug-in parameters
// and master bypass, and keeps the plug-in's state in the host session.
//
// Construction, effect initialisation, controls, chunks, the view (the
// editor embedded in a child window of the host's port) and destruction run
// on the host's set-up and user-interface side; renderAudio and the host
// callback's time and MIDI requests on the audio thread; the MIDI input
// callback whenever the library delivers a packet.

#include <atomic>
#include <cstdint>
#include <memory>

#include "host/AdapterIdentity.h"
#include "host/MidiInputRing.h"
#include "host/VstEventBuffer.h"
#include "platform/rtas/CEffectMIDINodes.h"
#include "platform/rtas/CEffectMIDITransport.h"
#include "platform/rtas/CEffectProcessMIDI.h"
#include "platform/rtas/CEffectProcessRTAS.h"
#include "platform/rtas/MidiPacket.h"
#include "platform/vst/AEffEditor.h"
#include "platform/vst/AEffect.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstTimeInfo.h"
#include "platform/win/WinTypes.h"

class HvUniClient;

/** The adapter's host callback, handed to every plug-in it builds. Any thread. */
VstIntPtr hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

class HvRTASWrapperProcess : public CEffectProcessMIDI, public CEffectProcessRTAS {
 public:
  /** A process whose plug-in was built, or null (nothing thrown) when it could not be. */
  static HvRTASWrapperProcess* create(bool stereo);

  /** Builds the library bases and the plug-in; check plugIn() (create does). */
  explicit HvRTASWrapperProcess(bool stereo);
  /** Switches MIDI input off, leaves the registry, destroys the plug-in, then the MIDI nodes. */
  ~HvRTASWrapperProcess() override;

  // --- The library's operations ---

  RtasResult getChunkSize(FourCharCode chunkId, long* size) override;
  RtasResult getChunk(FourCharCode chunkId, SessionChunkRecord* chunk) override;
  RtasResult setChunk(FourCharCode chunkId, SessionChunkRecord* chunk) override;
  RtasResult setControlValue(long control, std::int32_t value) override;
  void effectInit() override;
  void renderAudio(float** inputs, float** outputs, long frames) override;

  // --- The view (WrapperView.cpp); nothing at all without an editor ---

  /** The editor's size: top 0, left 0, its height and width (0, 0, 702, 1000). */
  void getViewRect(RtasRect* rect) override;
  /**
   * A port to show the editor in: the editor closes and its child window goes
   * first; then a child window of the adapter's class inside the port's native
   * window, placed so that the port's origin lies at the window's, and the
   * editor opens in it. Null closes the editor and destroys its child.
   */
  void setViewPort(HostPort* port) override;
  /** The editor's idle pass. */
  void idle() override;
  /** A custom view whose drawing is the editor's. */
  CCustomView* createCustomView() override;

  // --- What the host callback and the MIDI input node reach ---

  /** Refreshes the time information from the transport queries and answers it. Audio thread. */
  VstTimeInfo* getTimeInfo();
  /** Forwards each MIDI event of `events` to the output node; true when at least one went there. Audio thread. */
  bool sendMidiToHost(const VstEvents* events);
  /** The input node's delivery callback; `context` is the process. Kinds other than a packet are ignored. */
  static void midiInputCallback(long kind, const MidiPacket* packet, void* context);

  // --- State, for the host callback and tests ---

  /** The plug-in, or null when it could not be built. */
  HvUniClient* plugIn() const { return plugIn_; }
  /** The plug-in's entry record, or null. */
  AEffect* effect() const { return effect_; }
  bool isStereo() const { return stereo_; }
  bool masterBypass() const { return masterBypass_.load(std::memory_order_relaxed); }
  /** The plug-in's parameter count (0 without a plug-in). */
  long parameterCount() const;
  /** The plug-in value of host parameter `parameter`, through the plug-in's getParameter entry. */
  float parameterValue(long parameter) const;
  CEffectMIDIDirectDeliveryNode* midiInputNode() const { return midiInput_.get(); }
  CEffectMIDIRTASBufferedOutputNode* midiOutputNode() const { return midiOutput_.get(); }
  CEffectMIDITransport* transport() const { return transport_.get(); }
  /** The child window holding the open editor, or null. */
  win::HWND childWindow() const { return childWindow_; }
  /** The plug-in's editor, or null. */
  AEffEditor* editor() const;

 private:
  void buildPlugIn();
  void destroyPlugIn();
  /** Closes the editor and destroys its child window, when there is one. */
  void closeEditorWindow();
  void createMidiNodes();
  void handOverMidi();
  void renderMono(float** inputs, float** outputs, long frames);
  /** Every parameter control takes the plug-in's value, through the library's own handling. */
  void showPlugInValuesOnControls();

  win::HWND childWindow_ = nullptr;
  HvUniClient* plugIn_ = nullptr;
  void* plugInMemory_ = nullptr;
  AEffect* effect_ = nullptr;
  bool stereo_;
  VstTimeInfo timeInfo_{};
  std::unique_ptr<CEffectMIDITransport> transport_;
  std::unique_ptr<CEffectMIDIDirectDeliveryNode> midiInput_;
  std::unique_ptr<CEffectMIDIRTASBufferedOutputNode> midiOutput_;
  VstEventBuffer eventBuffers_[2]{VstEventBuffer(kMidiEventsPerBlock), VstEventBuffer(kMidiEventsPerBlock)};
  std::uint8_t bufferIndex_ = 0;
  MidiInputRing<kMidiEventsPerBlock> pendingMidi_;
  FourCharCode chunkId_;
  std::atomic<bool> masterBypass_{false};
  /** The plug-in's second output for the mono type, room for the largest block. */
  std::unique_ptr<float[]> monoScratch_;
};
