#pragma once
// The engine block with real engine parts (context, input queue, note queue,
// voices, delay, MIDI output) and recording hooks in place of the rest of
// the plug-in: the host's answers come from a script, the tick's outside
// steps are counted.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "effects/builtin/HvDelay16.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "plugin/engine/EngineBlock.h"
#include "plugin/midi/MidiEventRecord.h"
#include "plugin/midi/MidiInputQueue.h"
#include "plugin/midi/MidiOutBuffer.h"
#include "plugin/midi/NoteQueue.h"
#include "plugin/synth/HvSimpleMidiManager.h"
#include "plugin/synth/SynthVoices.h"

namespace testing_support {

/** Host answers from a script; every outside step of the tick counted with the tick it ran in. */
struct RecordingBlockHooks final : EngineBlockHooks {
  VstInt32 processLevel() override { return level; }
  const VstTimeInfo* timeInfo() override {
    ++timeQueries;
    return time ? &*time : nullptr;
  }
  void sendMidiOutput(VstEvents* events) override { sentCounts.push_back(events->numEvents); }
  // Input records are applied before the tick's sequencer step: this is tick `ticks` + 1.
  void applyInputRecord(const MidiEventRecord& record) override { applied.push_back({record.data1, ticks + 1}); }
  void updateRateAndTempo() override { ++rateSetups; }
  void transportChanged() override { ++transportChanges; }
  void runSequencerTick(int tickOffset) override {
    ++ticks;
    sequencerTicks.push_back({block, tickOffset});
  }
  void runModulationTracks(int) override { ++modulationRuns; }

  VstInt32 level = 1;
  std::optional<VstTimeInfo> time;
  int block = 0;  ///< the block being run (the rig counts)
  int ticks = 0;
  int timeQueries = 0;
  int rateSetups = 0;
  int transportChanges = 0;
  int modulationRuns = 0;
  std::vector<std::pair<int, int>> sequencerTicks;  ///< (block, tick offset)
  std::vector<std::pair<int, int>> applied;         ///< (record's data1, the tick that applied it, from 1)
  std::vector<VstInt32> sentCounts;
};

/** A tempo listener that counts its calls. */
struct CountingTempoListener final : HvBPMChangeInterface {
  void bpmChanged() override { ++calls; }
  int calls = 0;
};

/** The transport playing at `ppq` with `tempo`; `flags` added. */
inline VstTimeInfo playingAt(double ppq, double tempo = 120.0, VstInt32 flags = 0) {
  VstTimeInfo time{};
  time.sampleRate = 44100.0;
  time.ppqPos = ppq;
  time.tempo = tempo;
  time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | flags;
  return time;
}

/** The same transport stopped. */
inline VstTimeInfo stoppedAt(double ppq, double tempo = 120.0) {
  VstTimeInfo time = playingAt(ppq, tempo);
  time.flags &= ~kVstTransportPlaying;
  return time;
}

/** A loop from `start` to `end` beats, switched on, added to `time`. */
inline VstTimeInfo withCycle(VstTimeInfo time, double start, double end) {
  time.cycleStartPos = start;
  time.cycleEndPos = end;
  time.flags |= kVstCyclePosValid | kVstTransportCycleActive;
  return time;
}

/** The engine's parts as the plug-in sets them up (tick 32, the counter at 32), around one block. */
struct EngineBlockRig {
  explicit EngineBlockRig(float rate = 44100.0f) {
    context.setTickLength(32);
    context.setSampleRate(rate);
    context.tickCounter = 32;
    delay.sampleRateChanged(false);
  }

  /** Runs one block of `frames` into `left` and `right` (prefilled with 7.0 to show what the block wrote). */
  void run(int frames) {
    left.assign(static_cast<size_t>(frames), 7.0f);
    right.assign(static_cast<size_t>(frames), 7.0f);
    float* outputs[2] = {left.data(), right.data()};
    block.run(outputs, frames);
    ++hooks.block;
  }

  /** A pending input record with `data1` and `delta`, as the host's event delivery queues it. */
  void queueRecord(int data1, int delta) {
    MidiEventRecord record;
    record.code = MidiInputCode::kNoteOn;
    record.data1 = data1;
    record.data2 = 100;
    record.deltaFrames = delta;
    pending.append(record);
  }

  RegisteredBufferList buffers;
  TempoListenerList listeners;
  HvSystemInfo context{4, &buffers, &listeners};
  MidiInputQueue pending;
  NoteQueue notes;
  HvVoiceManager voiceManager;
  MidiOutBuffer midiOut;
  HvDelay16 delay{194, &context, nullptr};
  SynthVoices synth{context, voiceManager, &delay};
  RecordingBlockHooks hooks;
  EngineBlock block{{&context, &hooks, &pending, &notes, &voiceManager, &midiOut, &synth, &delay}};
  std::vector<float> left;
  std::vector<float> right;
};

}  // namespace testing_support
