// The whole engine block as a host drives it: 44,100 Hz in blocks of 512
// frames, the transport playing, the synthesizer on with all eight voices
// sounding a held chord, and the delay on. Reported as seconds of audio per
// CPU second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/PlayingHost.h"
#include "plugin/HvUniClient.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int kFrames = 512;

int soundingVoices(HvUniClient& plugin) {
  int sounding = 0;
  const float* velocities = plugin.voiceManager->getVelocities();
  for (int voice = 0; voice < HvVoiceManager::kVoiceCount; ++voice) sounding += velocities[voice] > 0.0f;
  return sounding;
}

}  // namespace

static void BM_EngineBlock512Frames(benchmark::State& state) {
  playing_host::startTransport(kRate);
  VstTimeInfo& hostTime = playing_host::hostTime;
  auto* plugin = new HvUniClient(&playing_host::callback);
  plugin->setSampleRate(kRate);
  plugin->resume();
  plugin->setParameter(513, 1.0f);  // synthesizer on
  plugin->setParameter(35, 0.6f);   // the delay audible
  plugin->setParameter(23, 0.8f);   // sustain: the chord keeps sounding
  // The held chord, started on every voice: the sequencer's step is not what is timed here.
  for (int note : {40, 52, 60, 64, 67, 72, 76, 79}) plugin->voiceManager->noteEvent(note, 110);

  std::vector<float> left(kFrames);
  std::vector<float> right(kFrames);
  float* outputs[2] = {left.data(), right.data()};
  const double beatsPerBlock = kFrames * hostTime.tempo / 60.0 / kRate;
  for (int warmUp = 0; warmUp < 20; ++warmUp) {
    plugin->processReplacing(nullptr, outputs, kFrames);
    hostTime.ppqPos += beatsPerBlock;
  }
  if (soundingVoices(*plugin) != HvVoiceManager::kVoiceCount) state.SkipWithError("not all eight voices sound");

  for (auto _ : state) {
    plugin->processReplacing(nullptr, outputs, kFrames);
    hostTime.ppqPos += beatsPerBlock;
    benchmark::DoNotOptimize(left.data());
    benchmark::DoNotOptimize(right.data());
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["audio_s_per_cpu_s"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
  state.counters["voices"] = soundingVoices(*plugin);
  state.SetItemsProcessed(static_cast<int64_t>(frames));
  delete plugin;
}
BENCHMARK(BM_EngineBlock512Frames);
