// Cost of taking a host block's MIDI: a full adapter buffer of 256 mixed
// events (notes, controllers, pitch bend, aftertouch) within one 32-frame
// block, translated and queued, then aged and taken off as the control ticks
// would. Reported as events per
// second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/vst/VstEvents.h"
#include "plugin/midi/MidiInputQueue.h"

static void BM_TranslateAndTakeOneBlock(benchmark::State& state) {
  constexpr int kEvents = 256;
  constexpr uint8_t kStatuses[] = {0x90, 0xB0, 0x80, 0xE0, 0xD0, 0xB3, 0x90, 0x80};
  std::vector<VstMidiEvent> midi(kEvents);
  std::vector<VstEvent*> pointers(kEvents);
  for (int i = 0; i < kEvents; ++i) {
    midi[i] = VstMidiEvent{};
    midi[i].type = kVstMidiType;
    midi[i].byteSize = sizeof(VstMidiEvent);
    midi[i].deltaFrames = i % 32;  // the adapter's blocks are 32 frames long
    midi[i].midiData[0] = kStatuses[i % 8];
    midi[i].midiData[1] = static_cast<uint8_t>(36 + i % 60);
    midi[i].midiData[2] = static_cast<uint8_t>(1 + i % 120);
    pointers[i] = reinterpret_cast<VstEvent*>(&midi[i]);
  }
  VstEvents events{kEvents, 0, pointers.data()};
  std::atomic<bool> modelEditing{false};
  std::atomic<float> ignoreProgramChange{1.0f};
  MidiInputQueue queue;
  int64_t taken = 0;
  for (auto _ : state) {
    queue.processEvents(&events, modelEditing, ignoreProgramChange);
    MidiEventRecord record;
    while (!queue.empty()) {
      queue.ageFirstRecord(32);
      while (queue.popDueRecord(record)) ++taken;
    }
    benchmark::DoNotOptimize(record);
  }
  benchmark::DoNotOptimize(taken);
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_TranslateAndTakeOneBlock);
