#pragma once
// The engine's work for one host block, on the audio thread: follow the
// host's transport, run a control tick every 32 samples (input records,
// tempo, sequencer, voices, modulation tracks, due notes), mix the eight
// voices through the soft clip and the pan into two 32-sample buffers, pass
// those through the delay at each tick and at the block's end, and hand the
// block's MIDI output to the host. The tick's phase runs on across blocks of
// any length. The hand-shake with writers on other threads is the caller's
// (HvUniClient::processBlock): a block that runs here has entered it.

#include <array>

#include "platform/vst/VstEvents.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstTimeInfo.h"
#include "platform/vst/VstTypes.h"
#include "plugin/engine/HostTransport.h"

class HeldRunProcessing;
class HvEffect;
class HvSimpleMidiManagerBase;
class HvSystemInfo;
class MidiInputQueue;
class MidiOutBuffer;
class NoteQueue;
class SynthVoices;
struct MidiEventRecord;

/**
 * What the block asks of the plug-in around it: the host's answers, and the
 * steps of the tick that belong to other parts of the engine. Audio thread;
 * none may allocate, lock or wait.
 */
class EngineBlockHooks {
 public:
  /** The host's process level (4: offline). */
  virtual VstInt32 processLevel() = 0;
  /** The host's time information for the block (flag mask 0x1E02); null when it gives none. */
  virtual const VstTimeInfo* timeInfo() = 0;
  /** Hands the block's MIDI output (at least one event) to the host. */
  virtual void sendMidiOutput(VstEvents* events) = 0;
  /** Applies one due input record: held notes, controllers, pitch bend, program change, aftertouch. */
  virtual void applyInputRecord(const MidiEventRecord& record) = 0;
  /** The rate and tempo set-up, after a tempo change. */
  virtual void updateRateAndTempo() = 0;
  /** The transport-change node, after a change of the play state. */
  virtual void transportChanged() = 0;
  /** The sequencer's step: clock, actions, pattern, lanes, note scheduling. `tickOffset`: the tick's sample in the block. */
  virtual void runSequencerTick(int tickOffset) = 0;
  /** The modulation tracks' evaluation and output, after the voices. */
  virtual void runModulationTracks(int tickOffset) = 0;

 protected:
  ~EngineBlockHooks() = default;
};

/** The engine parts the block drives; all outlive it. Only `context` and `hooks` are required. */
struct EngineBlockParts {
  HvSystemInfo* context = nullptr;
  EngineBlockHooks* hooks = nullptr;
  MidiInputQueue* pendingInput = nullptr;     ///< the input records waiting for their tick
  NoteQueue* noteQueue = nullptr;
  HvSimpleMidiManagerBase* voiceManager = nullptr;
  MidiOutBuffer* midiOut = nullptr;
  SynthVoices* synth = nullptr;               ///< null: the synthesizer is silent
  HvEffect* delay = nullptr;                  ///< null: no delay
};

/**
 * The block. Built off the audio thread; `run` on the audio thread only. The
 * tick counter, position and play state live in the context; the mix
 * buffers and the tick offset here. Allocates, locks and waits for nothing.
 */
class EngineBlock {
 public:
  static constexpr int kMixBufferSize = 32;
  static constexpr VstInt32 kOfflineProcessLevel = kVstProcessLevelOffline;
  /** Playing, ppq position, tempo, bars, cycle position. */
  static constexpr VstInt32 kTimeInfoMask = 0x1E02;

  explicit EngineBlock(const EngineBlockParts& parts);

  /** The voices and their allocator (either may be null), once they exist. Not while a block runs. */
  void attachVoices(SynthVoices* synth, HvSimpleMidiManagerBase* voiceManager) {
    parts_.synth = synth;
    parts_.voiceManager = voiceManager;
  }

  /**
   * One block of `frames` samples into outputs[0] and outputs[1] (a null
   * outputs[1] gets nothing). Offline processing (level 4) gives zeros and
   * does nothing else. Negative `frames` count as 0.
   */
  void run(float** outputs, int frames);

  /** Zeros into `frames` samples of outputs[0] and, when not null, outputs[1]. */
  static void writeSilence(float** outputs, int frames);

  // A run of one frame repeated is kept as that frame and not written into them.
  alignas(16) std::array<float, kMixBufferSize> mixBufferLeft{};
  alignas(16) std::array<float, kMixBufferSize> mixBufferRight{};
  /** Samples in the mix buffers since the last flush, 0..32. */
  int mixBufferFill = 0;
  /** The current tick's first sample within the current host block; the delta of every MIDI event it sends. */
  int tickOffset = 0;

 private:
  void controlTick(float** outputs, int sample);
  void flush(float** outputs, int sample);
  // The held frame written out over the mix buffers' samples so far, when they are held.
  void writeOutHeldMix();
  void applyDueInput();
  void followTempo();
  // The voices' samples `first`.. of the tick, `count` of them, into the mix buffers from `at`.
  void mixVoices(int at, int first, int count);
  bool synthOn() const;

  EngineBlockParts parts_;
  HeldRunProcessing* delayHeldRuns_;  ///< the delay, when it takes runs of one frame held
  BlockTransport transport_;
  // The mix buffers' samples since the last flush, when they are all one
  // frame: kept as that frame and not written into the buffers.
  bool mixHeld_ = false;
  float heldLeft_ = 0.0f;
  float heldRight_ = 0.0f;
};

/** The soft clip of the voice sum: x (1 - |x| / 4). */
inline float softClip(float x) { return x * (1.0f - 0.25f * (x < 0.0f ? -x : x)); }
