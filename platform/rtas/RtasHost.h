#pragma once
// The host side of the library stand-in: what a host does with a plug-in
// module, for tests and the headless host. It opens the module and reads
// back its group and types, creates processes through a type's procedure,
// initialises and destroys them, sets the session (sample rate, block mode,
// transport, whether it takes control gestures), delivers MIDI, renders
// blocks on buffers of its own and drains the output nodes, reads and sets
// controls, keeps the control log, saves and restores a process's own
// session chunk (also as a file), shows a process's view (a port over a
// host window of its own, idle calls, drawing through the process's custom
// view), and rehearses failures.
//
// One host at a time per program (the module is the program's). Every call
// runs on the host's own thread, except deliverMidi, which any thread may
// call while the host renders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtas/CCustomView.h"
#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/CEffectProcessMIDI.h"
#include "platform/rtas/CEffectProcessRTAS.h"
#include "platform/rtas/HostConnection.h"
#include "platform/rtas/HostText.h"
#include "platform/rtas/MidiPacket.h"
#include "platform/rtas/RtasTypes.h"

/** A saved session chunk record, or why there is none. */
struct ChunkSave {
  RtasResult result = kRtasNoError;  ///< the process's answer
  std::string failure;               ///< empty on success
  std::vector<std::uint8_t> record;  ///< the record's bytes; size word = their number
  explicit operator bool() const { return failure.empty(); }
};

/** One process as the host holds it: the library's process and the host's channel buffers. */
class RtasHostedProcess {
 public:
  RtasHostedProcess(CEffectProcess* process, CEffectType* type);
  /** Destroys the host window of a port still given (the process is gone or going: it is not called). */
  ~RtasHostedProcess();
  RtasHostedProcess(const RtasHostedProcess&) = delete;
  RtasHostedProcess& operator=(const RtasHostedProcess&) = delete;

  CEffectProcess* process() const { return process_; }
  CEffectType* type() const { return type_; }
  /** The MIDI part, null when the process has none. */
  CEffectProcessMIDI* midiProcess() const { return midi_; }

  /** The library's effect initialisation (once). */
  RtasResult initialize();

  // --- Audio: one buffer of kRtasLargestBlock frames per channel of the type ---

  int inputChannels() const { return static_cast<int>(inputs_.size()); }
  int outputChannels() const { return static_cast<int>(outputs_.size()); }
  /** Input channel `channel`'s buffer (null outside the type's channels); zero until written. */
  float* input(int channel);
  /** Output channel `channel`'s buffer, as the last block left it. */
  float* output(int channel);
  /** One processing call on the buffers (the transport does not move). */
  RtasResult render(long frames);

  // --- MIDI ---

  /** Delivers a packet of `kind` to the input nodes; answers how many took it. Any thread. */
  int deliverMidi(long kind, const MidiPacket* packet);
  int deliverMidi(const MidiPacket& packet) { return deliverMidi(kMidiDeliveryPacket, &packet); }
  /** Takes every packet the output nodes hold, oldest first. */
  std::vector<MidiPacket> drainMidiOutput();
  std::uint64_t droppedMidiOutput() const;
  std::vector<MidiNodeInfo> midiNodes() const;

  // --- Controls (numbered from 1) ---

  long controlCount() const { return process_->getNumControls(); }
  CPluginControl* control(long index) const { return process_->getControl(index); }
  /** The host changes a control: the process's setControlValue. */
  RtasResult setControl(long index, std::int32_t value);
  /** The control's current value; nothing for a number without a control. */
  std::optional<std::int32_t> controlValue(long index) const;
  /** The control's name for a limit of `maxChars`. */
  HostText controlName(long index, long maxChars) const;
  /** The control's display text of `value` for a limit of `maxChars`. */
  HostText valueText(long index, std::int32_t value, long maxChars) const;
  /** The control value of a typed text (0 for a number without a control). */
  std::int32_t parseText(long index, const std::string& text) const;
  /** The control log entries of this process. */
  std::vector<ControlLogEntry> controlLog() const;

  // --- Session chunks ---

  /** The id of the process's own chunk: the first it declared (0 when none). */
  FourCharCode ownChunkId() const;
  /** Asks the process for chunk `chunkId` as a host saving a session does (size query, then the chunk). */
  ChunkSave saveChunk(FourCharCode chunkId) const;
  /** Hands the process `record` as it is (its capacity is its length), unchecked: answers the process's result. */
  RtasResult setChunkRecord(FourCharCode chunkId, std::vector<std::uint8_t> record);
  /** Checks the record's frame, then hands it to the process; empty on success, else the reason. */
  std::string restoreChunk(FourCharCode chunkId, const std::vector<std::uint8_t>& record);
  /** saveChunk, written to `path` through a temporary file; empty on success, else the reason. */
  std::string saveChunkToFile(FourCharCode chunkId, const std::string& path) const;
  /** Reads `path` and restoreChunk; empty on success, else the reason. */
  std::string restoreChunkFromFile(FourCharCode chunkId, const std::string& path);

  // --- The view (the host's user-interface side) ---

  /** The size the process asks for its view (getViewRect); all zero when it says nothing. */
  RtasRect viewRect() const;
  /**
   * Gives the process a port of `bounds` (a port given before is taken away
   * first). With `withWindow` the port's native window is a new host window
   * of the bounds' size titled `title`, whose object the installed window
   * maker makes; without, the port has none. False when the host window
   * could not be made (no port is given then).
   */
  bool givePort(const RtasRect& bounds, bool withWindow = true, const char* title = "");
  /** Takes the port away (setViewPort(null)), then destroys its host window. Nothing without a port. */
  void takePort();
  /** The port's host window, null without one. */
  win::HWND portWindow() const { return portWindow_; }
  /** True while a port is given. */
  bool hasPort() const { return portGiven_; }
  /** The host's idle call to the process. */
  void idleView();
  /** Draws `rect` (null: everything) through the process's custom view, made on first use; false without one. */
  bool drawView(const RtasRect* rect);
  /** The custom view is dropped (the library deletes it), as before the process goes. */
  void dropCustomView();

 private:
  void destroyPortWindow();

  CEffectProcess* process_;
  CEffectType* type_;
  CEffectProcessMIDI* midi_;
  CEffectProcessRTAS* rtas_;
  std::vector<std::vector<float>> inputs_;
  std::vector<std::vector<float>> outputs_;
  HostPort port_;
  bool portGiven_ = false;
  win::HWND portWindow_ = nullptr;
  std::unique_ptr<CCustomView> customView_;
  bool customViewAsked_ = false;
};

class RtasHost {
 public:
  /** A host of the freshly loaded module: 44,100 Hz, fixed blocks, host dispatch, transport stopped at 0, 120 BPM, 4/4. */
  RtasHost();
  /** Unloads the module: every process and the group go, the exit work runs. */
  ~RtasHost();
  RtasHost(const RtasHost&) = delete;
  RtasHost& operator=(const RtasHost&) = delete;

  // --- The module ---

  /** Opens the module (WinPlugInOpen). */
  RtasResult open();
  /** Closes one open; the last deletes the processes (and their hosted buffers) and the group. */
  RtasResult close();
  /** The module's group as an effect group; null while closed. */
  CEffectGroup* group() const;
  /** The group's effect types, in its order. */
  std::vector<CEffectType*> effectTypes() const;
  /** The type of `typeId`, or null. */
  CEffectType* findType(FourCharCode typeId) const;

  // --- The session ---

  void setSampleRate(long hz);
  long sampleRate() const;
  void allowVariableBlocks(bool allowed);
  void setHostDispatch(bool available);
  HostTransportState transport() const;
  void setTransport(const HostTransportState& state);
  void setTempo(double bpm);
  void setMeter(std::int32_t numerator, std::int32_t denominator);
  /** Starts or stops the transport; stopping leaves it standing where it ran to. */
  void setPlaying(bool playing);
  /** Moves the transport (running and stopped positions) to `samples`. */
  void setPosition(std::int64_t samples);

  // --- Rehearsed failures (each counts down, one per failing call) ---

  void failNextMidiRegistrations(int count);
  void failNextOutputNodeActivations(int count);
  void failNextMidiUnregistrations(int count);
  void failNextWindowClassRegistrations(int count);
  void failNextPlugInAllocations(int count);

  // --- Processes ---

  /** A process of the type `typeId` through its procedure, not initialised yet; null without such a type or when none was made. */
  RtasHostedProcess* createProcess(FourCharCode typeId);
  RtasHostedProcess* createProcess(CEffectType* type);
  /** createProcess, then initialize; null when either fails (a process whose initialisation failed is destroyed). */
  RtasHostedProcess* createInitializedProcess(FourCharCode typeId);
  /** The instance ends: the library deletes the process. */
  void destroyProcess(RtasHostedProcess* process);
  std::vector<RtasHostedProcess*> processes() const;

  /** One cycle of the host's audio engine: every initialised process renders `frames`, then the running transport moves on. */
  RtasResult runCycle(long frames);

  // --- What the host learnt of controls ---

  std::vector<ControlLogEntry> controlLog() const;
  void clearControlLog();

 private:
  void forgetProcessesTheModuleDeleted();

  std::vector<std::unique_ptr<RtasHostedProcess>> processes_;
};
