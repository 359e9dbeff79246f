// Every effect of the catalog, as pelkor-fx runs it at 44.1 kHz: its active
// and idle recipes over noise, and its silent tail (the last 10 s of 60 s of
// silence after a 0.5 s burst, against the first 10 s, which shows a tail
// that slows down as it decays), each in chunks of 200 and of 32 frames.
// Reported as seconds of audio per CPU second (x_realtime).
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "effects/catalog/EffectCatalog.h"
#include "effects/catalog/EffectRig.h"

namespace {

constexpr float kRate = 44100.0f;

std::unique_ptr<EffectRig> startedRig(const EffectEntry& entry, const std::string& recipe, int chunk) {
  RunOptions options = recipeOptions(entry, recipe);
  options.blockFrames = chunk;
  auto rig = std::make_unique<EffectRig>(entry, kRate, options);
  if (!rig->resolveNames().empty()) return nullptr;
  rig->applyStartSettings();
  return rig;
}

std::vector<float> noise(std::size_t frames, uint32_t seed) {
  std::vector<float> samples(frames);
  for (float& sample : samples) {
    seed = seed * 1664525u + 1013904223u;
    sample = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
  }
  return samples;
}

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void reportRealtime(benchmark::State& state, long framesPerIteration) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * framesPerIteration);
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(framesPerIteration) / kRate,
      benchmark::Counter::kIsRate);
}

// One chunk per iteration, fed from a second of noise.
void runRecipe(benchmark::State& state, const EffectEntry* entry, std::string recipe, int chunk) {
  std::unique_ptr<EffectRig> rig = startedRig(*entry, recipe, chunk);
  if (!rig) {
    state.SkipWithError("the recipe does not resolve");
    return;
  }
  const std::vector<float> sourceLeft = noise(static_cast<std::size_t>(kRate), 1);
  const std::vector<float> sourceRight = noise(sourceLeft.size(), 2);
  std::vector<float> left(static_cast<std::size_t>(chunk)), right(left.size());
  std::size_t position = 0;
  for (auto _ : state) {
    std::copy_n(sourceLeft.begin() + static_cast<long>(position), chunk, left.begin());
    std::copy_n(sourceRight.begin() + static_cast<long>(position), chunk, right.begin());
    position += static_cast<std::size_t>(chunk);
    if (position + static_cast<std::size_t>(chunk) > sourceLeft.size()) position = 0;
    rig->run(left.data(), right.data(), chunk);
    benchmark::DoNotOptimize(left.data());
    benchmark::DoNotOptimize(right.data());
  }
  reportRealtime(state, chunk);
}

// Each iteration: a fresh effect, the burst, then 60 s of silence; the time
// is that of the last 10 s.
void runSilentTail(benchmark::State& state, const EffectEntry* entry, int chunk) {
  const long tenSeconds = static_cast<long>(kRate * 10.0f);
  std::vector<float> left(static_cast<std::size_t>(tenSeconds)), right(left.size());
  double firstSum = 0.0;
  double lastSum = 0.0;
  for (auto _ : state) {
    std::unique_ptr<EffectRig> rig = startedRig(*entry, "active", chunk);
    if (!rig) {
      state.SkipWithError("the recipe does not resolve");
      return;
    }
    std::vector<float> burstLeft = noise(static_cast<std::size_t>(kRate / 2), 3);
    std::vector<float> burstRight = noise(burstLeft.size(), 4);
    rig->run(burstLeft.data(), burstRight.data(), static_cast<long>(burstLeft.size()));
    double first = 0.0;
    double last = 0.0;
    for (int segment = 0; segment < 6; ++segment) {
      std::fill(left.begin(), left.end(), 0.0f);
      std::fill(right.begin(), right.end(), 0.0f);
      const double started = threadSeconds();
      rig->run(left.data(), right.data(), tenSeconds);
      const double spent = threadSeconds() - started;
      benchmark::DoNotOptimize(left.data());
      if (segment == 0) first = spent;
      if (segment == 5) last = spent;
    }
    state.SetIterationTime(last);
    firstSum += first;
    lastSum += last;
  }
  state.counters["last_over_first"] = firstSum > 0.0 ? lastSum / firstSum : 0.0;
  state.counters["x_realtime"] =
      lastSum > 0.0 ? static_cast<double>(state.iterations()) * 10.0 / lastSum : 0.0;
}

// Reverb HQ while its room size glides: the target moves before every
// chunk, so each chunk's smoothing rebuilds the whole network.
void runRoomGlide(benchmark::State& state, const EffectEntry* entry, int chunk) {
  std::unique_ptr<EffectRig> rig = startedRig(*entry, "active", chunk);
  if (!rig) {
    state.SkipWithError("the recipe does not resolve");
    return;
  }
  const std::vector<float> sourceLeft = noise(static_cast<std::size_t>(chunk), 5);
  const std::vector<float> sourceRight = noise(sourceLeft.size(), 6);
  std::vector<float> left(sourceLeft.size()), right(left.size());
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    rig->effect().setParameter(0, wide ? 0.7f : 0.3f);
    std::copy(sourceLeft.begin(), sourceLeft.end(), left.begin());
    std::copy(sourceRight.begin(), sourceRight.end(), right.begin());
    rig->run(left.data(), right.data(), chunk);
    benchmark::DoNotOptimize(left.data());
  }
  reportRealtime(state, chunk);
}

bool registerCatalog() {
  for (const EffectEntry& entry : effectCatalog()) {
    for (int chunk : {200, 32}) {
      const std::string suffix = "/" + std::to_string(chunk);
      for (const char* recipe : {"active", "idle"}) {
        benchmark::RegisterBenchmark((entry.key + "/" + recipe + suffix).c_str(), runRecipe, &entry,
                                     std::string(recipe), chunk);
      }
      benchmark::RegisterBenchmark((entry.key + "/silent_tail" + suffix).c_str(), runSilentTail, &entry, chunk)
          ->UseManualTime()
          ->Iterations(2)
          ->Unit(benchmark::kMillisecond);
      if (entry.key == "RevOstroweEco") {
        benchmark::RegisterBenchmark((entry.key + "/room_glide" + suffix).c_str(), runRoomGlide, &entry, chunk);
      }
    }
  }
  return true;
}

const bool registered = registerCatalog();

}  // namespace
