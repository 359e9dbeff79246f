// The filter bank's twenty networks, one benchmark each: the single bank's
// ten types and the dual bank's ten over noise at 44.1 kHz, "cut" 0.5 and
// "res" 0.5, fully wet, in chunks of 32 frames (the plug-in's tick).
// Reported as seconds of audio per CPU second (x_realtime).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "effects/catalog/EffectCatalog.h"
#include "effects/catalog/EffectRig.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int kChunk = 32;
constexpr int kCut = 0;
constexpr int kResonance = 1;
constexpr int kType = 2;
constexpr int kBank = 3;

std::vector<float> noise(std::size_t frames, uint32_t seed) {
  std::vector<float> samples(frames);
  for (float& sample : samples) {
    seed = seed * 1664525u + 1013904223u;
    sample = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
  }
  return samples;
}

void runNetwork(benchmark::State& state, bool dual, int type) {
  const EffectEntry* entry = findEffectEntry("HvFUMFilter");
  if (entry == nullptr) {
    state.SkipWithError("no HvFUMFilter in the catalog");
    return;
  }
  RunOptions options = recipeOptions(*entry, "active");
  options.blockFrames = kChunk;
  EffectRig rig(*entry, kRate, options);
  if (!rig.resolveNames().empty()) {
    state.SkipWithError("the recipe does not resolve");
    return;
  }
  rig.applyStartSettings();
  HvEffect& filter = rig.effect();
  filter.setParameter(kResonance, 0.5f);
  filter.setParameter(kType, (static_cast<float>(type) + 0.5f) / 10.0f);
  filter.setParameter(kBank, dual ? 0.75f : 0.25f);
  filter.setParameter(kCut, 0.5f);
  const std::vector<float> sourceLeft = noise(static_cast<std::size_t>(kRate), 1);
  const std::vector<float> sourceRight = noise(sourceLeft.size(), 2);
  std::vector<float> left(kChunk), right(kChunk);
  std::size_t position = 0;
  for (auto _ : state) {
    std::copy_n(sourceLeft.begin() + static_cast<long>(position), kChunk, left.begin());
    std::copy_n(sourceRight.begin() + static_cast<long>(position), kChunk, right.begin());
    position += kChunk;
    if (position + kChunk > sourceLeft.size()) position = 0;
    rig.run(left.data(), right.data(), kChunk);
    benchmark::DoNotOptimize(left.data());
    benchmark::DoNotOptimize(right.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kChunk);
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kChunk / static_cast<double>(kRate), benchmark::Counter::kIsRate);
}

bool registerNetworks() {
  for (bool dual : {false, true}) {
    for (int type = 0; type < 10; ++type) {
      const std::string name = std::string("HvFUMFilter/") + (dual ? "dual" : "single") + "_type_" + std::to_string(type);
      benchmark::RegisterBenchmark(name.c_str(), runNetwork, dual, type);
    }
  }
  return true;
}

const bool registered = registerNetworks();

}  // namespace
