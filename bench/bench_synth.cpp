// Cost of the built-in synthesizer: all eight voices sounding (a held chord,
// saws and pulses in the mix, the filter envelope sweeping), one control-tick
// update and 32 samples per iteration. Reported as samples per second and
// as a multiple of real time at 44,100 Hz.
#include <benchmark/benchmark.h>

#include "foundation/HvSystemInfo.h"
#include "plugin/synth/HvSimpleMidiManager.h"
#include "plugin/synth/SynthVoices.h"

static void BM_EightVoicesOneTick(benchmark::State& state) {
  HvSystemInfo system(4, nullptr, nullptr);
  system.setTickLength(32);
  system.setSampleRate(44100.0f);
  HvVoiceManager manager;
  for (int note : {36, 43, 48, 55, 60, 64, 67, 72}) manager.noteEvent(note, 120);
  float* velocities = manager.getVelocities();
  SynthVoices voices(system, manager, nullptr);
  voices.inputs.setSynthSwitch(1.0f);
  voices.inputs.setWave(0.3f);  // 0.4 saw, 0.6 pulse
  voices.inputs.setResonance(0.6f);
  voices.inputs.setCutoff(0.3f);
  voices.inputs.setPeak(0.9f);
  voices.inputs.setFilterAttack(0.5f);
  voices.inputs.setFilterDecay(0.8f);
  voices.inputs.setFilterSustain(0.3f);
  voices.inputs.setAmpSustain(0.8f);

  constexpr int kRetriggerTicks = 600;  // restarts the filter sweep before it settles
  int tick = 0;
  float total = 0.0f;
  for (auto _ : state) {
    if (++tick == kRetriggerTicks) {
      tick = 0;
      for (int i = 0; i < 8; ++i) velocities[i] = velocities[i] == 120.0f ? 121.0f : 120.0f;
    }
    voices.updateSynthVoices();
    for (int n = 0; n < 32; ++n) {
      system.tickCounter = n;
      total += sum(voices.renderVoiceSample());
    }
    benchmark::DoNotOptimize(total);
  }
  const double samples = static_cast<double>(state.iterations()) * 32.0;
  state.counters["samples_per_second"] = benchmark::Counter(samples, benchmark::Counter::kIsRate);
  state.counters["x_realtime_44100"] = benchmark::Counter(samples / 44100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EightVoicesOneTick);
