#include "tests/effects/catalog/CatalogRuns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/catalog/EffectCatalog.h"

namespace catalog_runs {

std::vector<std::string> catalogKeys() {
  std::vector<std::string> keys;
  for (const EffectEntry& entry : effectCatalog()) keys.push_back(entry.key);
  return keys;
}

std::string testNameOf(const std::string& key) {
  std::string name;
  for (char c : key) name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
  return name;
}

const EffectEntry& entryOf(const std::string& key) {
  const EffectEntry* entry = findEffectEntry(key);
  if (entry == nullptr) throw std::invalid_argument("no catalog entry " + key);
  return *entry;
}

RunOptions optionsFor(const EffectEntry& entry, const std::string& recipe) {
  return recipe.empty() ? RunOptions{} : recipeOptions(entry, recipe);
}

ProcessOperation primaryOperation(const EffectEntry& entry) {
  if ((entry.processOperations & kProcessFull) != 0) return ProcessOperation::full;
  if ((entry.processOperations & kProcessWet) != 0) return ProcessOperation::wet;
  return ProcessOperation::frame;
}

std::unique_ptr<EffectRig> startedRig(const EffectEntry& entry, float rate, RunOptions options) {
  if (!entryUsageProblem(entry, options).empty()) options.process = primaryOperation(entry);
  auto rig = std::make_unique<EffectRig>(entry, rate, options);
  const std::string problem = rig->resolveNames();
  if (!problem.empty()) {
    ADD_FAILURE() << problem;
    return nullptr;
  }
  rig->applyStartSettings();
  return rig;
}

void fillNoise(std::vector<float>& samples, uint32_t seed, float level) {
  uint32_t state = seed * 2654435761u + 1u;
  for (float& sample : samples) {
    state = state * 1664525u + 1013904223u;
    sample = level * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
  }
}

void SignalCheck::add(const float* samples, long count) {
  for (long i = 0; i < count; ++i) {
    const float s = samples[i];
    if (std::isnan(s)) {
      ++nans;
    } else if (std::isinf(s)) {
      ++infinities;
    } else {
      if (isSubnormal(s)) ++subnormals;
      peak = std::fmax(peak, std::fabs(s));
    }
  }
}

std::string SignalCheck::describe() const {
  return std::to_string(nans) + " NaN, " + std::to_string(infinities) + " infinite, " + std::to_string(subnormals) +
         " subnormal samples (peak " + std::to_string(peak) + ")";
}

void runNoiseThenSilence(EffectRig& rig, long frames, long silentFrames, uint32_t seed, SignalCheck& check) {
  std::vector<float> left(static_cast<std::size_t>(frames + silentFrames), 0.0f);
  std::vector<float> right(left.size(), 0.0f);
  std::vector<float> noise(static_cast<std::size_t>(frames));
  fillNoise(noise, seed);
  std::copy(noise.begin(), noise.end(), left.begin());
  fillNoise(noise, seed + 1);
  std::copy(noise.begin(), noise.end(), right.begin());
  rig.run(left.data(), right.data(), static_cast<long>(left.size()));
  check.add(left);
  check.add(right);
}

}  // namespace catalog_runs
