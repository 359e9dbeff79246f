// The built-in delay alone, driven as the engine drives it: 32 frames per
// call, the glide steps recomputed after each call; on a chord, and settled
// on the constant a synthesizer at rest hands it (its filters' offsets).
// Reported as seconds of audio per CPU second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/builtin/HvDelay16.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace {

constexpr int kTick = 32;
constexpr float kRate = 44100.0f;

struct DelayRig {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};
  HvDelay16 delay{194, &setUp(context), nullptr};

  DelayRig() {
    delay.reset();
    delay.sampleRateChanged(false);
    delay.start();
    delay.setParameter(2, 0.78f * 0.9f);  // the engine's default feedback
    delay.setMix(0.25f);                  // the engine hands half the mix value
  }
  static HvSystemInfo& setUp(HvSystemInfo& context) {
    context.setTickLength(kTick);
    context.setSampleRate(kRate);
    context.setTempo(120.0);
    return context;
  }
  void tick(float* left, float* right) {
    delay.process(left, right, kTick);
    delay.smoothParameters();
  }
};

void reportAudioRate(benchmark::State& state) {
  const double frames = static_cast<double>(state.iterations()) * kTick;
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(static_cast<int64_t>(frames));
}

}  // namespace

static void BM_Delay16In32FrameCalls(benchmark::State& state) {
  DelayRig rig;
  // One second of a chord-like signal, replayed.
  std::vector<float> sourceLeft(static_cast<size_t>(kRate));
  std::vector<float> sourceRight(sourceLeft.size());
  for (size_t i = 0; i < sourceLeft.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    sourceLeft[i] = 0.3f * std::sin(6.2831855f * 220.0f * t) + 0.2f * std::sin(6.2831855f * 277.18f * t);
    sourceRight[i] = 0.3f * std::sin(6.2831855f * 329.63f * t);
  }
  float left[kTick];
  float right[kTick];
  size_t position = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTick; ++i) {
      left[i] = sourceLeft[position + static_cast<size_t>(i)];
      right[i] = sourceRight[position + static_cast<size_t>(i)];
    }
    position += kTick;
    if (position + kTick > sourceLeft.size()) position = 0;
    rig.tick(left, right);
    benchmark::DoNotOptimize(left);
    benchmark::DoNotOptimize(right);
  }
  reportAudioRate(state);
}
BENCHMARK(BM_Delay16In32FrameCalls);

// A minute of the constant first, so that the lines have settled.
static void BM_Delay16SettledOnAConstant(benchmark::State& state) {
  DelayRig rig;
  constexpr float kConstantLeft = 3.15e-18f;
  constexpr float kConstantRight = 3.08e-18f;
  float left[kTick];
  float right[kTick];
  const auto fill = [&] {
    std::fill(left, left + kTick, kConstantLeft);
    std::fill(right, right + kTick, kConstantRight);
  };
  for (int tick = 0; tick < static_cast<int>(60 * kRate / kTick); ++tick) {
    fill();
    rig.tick(left, right);
  }
  for (auto _ : state) {
    fill();
    rig.tick(left, right);
    benchmark::DoNotOptimize(left);
    benchmark::DoNotOptimize(right);
  }
  reportAudioRate(state);
  state.counters["copied_calls"] = static_cast<double>(rig.delay.getRepeatedCalls());
}
BENCHMARK(BM_Delay16SettledOnAConstant);
