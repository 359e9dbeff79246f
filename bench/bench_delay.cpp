// The built-in delay alone, driven as the engine drives it: 32 frames per
// call, the glide steps recomputed after each call. Reported as seconds of
// audio per CPU second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "effects/builtin/HvDelay16.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

static void BM_Delay16In32FrameCalls(benchmark::State& state) {
  constexpr int kTick = 32;
  constexpr float kRate = 44100.0f;
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  context.setTickLength(kTick);
  context.setSampleRate(kRate);
  context.setTempo(120.0);
  HvDelay16 delay(194, &context, nullptr);
  delay.reset();
  delay.sampleRateChanged(false);
  delay.start();
  delay.setParameter(2, 0.78f * 0.9f);  // the engine's default feedback
  delay.setMix(0.25f);                  // the engine hands half the mix value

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
    delay.process(left, right, kTick);
    delay.smoothParameters();
    benchmark::DoNotOptimize(left);
    benchmark::DoNotOptimize(right);
  }
  const double frames = static_cast<double>(state.iterations()) * kTick;
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(BM_Delay16In32FrameCalls);
