// The effects that run both channels side by side, or their work in blocks
// with their running values in locals:
// one long process call gives, bit for bit, what the same frames give one
// call at a time (every state the block keeps in locals goes back), and
// where the set-up is the same for both channels, channels swapped at the
// input come out swapped (no lane reads the other's line or state).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/base/HvEffect.h"
#include "tests/effects/catalog/CatalogRuns.h"

namespace {

using namespace catalog_runs;

struct SideBySideCase {
  const char* key;
  ProcessOperation operation;
  bool symmetric;  ///< the recipe treats both channels alike
  std::vector<ParameterSetting> sets;  ///< after the active recipe's
};

// Both longer than the echoes (at most 8,820 frames here): the block starts
// with echoes sounding, and what it writes into the lines comes back.
constexpr long kWarmUp = 12000;
constexpr int kBlock = 160;
constexpr long kAfter = 12000;

struct BlockRun {
  std::vector<float> left;
  std::vector<float> right;
};

void callOperation(HvEffect& effect, ProcessOperation operation, float* left, float* right, int frames) {
  if (operation == ProcessOperation::wet) {
    effect.processWet(left, right, frames);
  } else {
    effect.process(left, right, frames);
  }
}

// Noise through the active recipe: the warm-up as pelkor-fx runs it, one
// block of kBlock frames in one call or in single frames, then more frames
// as pelkor-fx runs them.
BlockRun runCase(const SideBySideCase& c, bool singleFrames, bool swapped) {
  RunOptions options = optionsFor(entryOf(c.key), "active");
  options.process = c.operation;
  options.sets.insert(options.sets.end(), c.sets.begin(), c.sets.end());
  std::unique_ptr<EffectRig> rig = startedRig(entryOf(c.key), 44100.0f, options);
  const long total = kWarmUp + kBlock + kAfter;
  BlockRun run{std::vector<float>(static_cast<std::size_t>(total)), std::vector<float>(static_cast<std::size_t>(total))};
  fillNoise(run.left, 11);
  fillNoise(run.right, 23);
  if (swapped) std::swap(run.left, run.right);
  if (!rig) return run;
  rig->run(run.left.data(), run.right.data(), kWarmUp);
  HvEffect& effect = rig->effect();
  effect.smoothParameters();
  float* const l = run.left.data() + kWarmUp;
  float* const r = run.right.data() + kWarmUp;
  if (singleFrames) {
    for (int n = 0; n < kBlock; ++n) callOperation(effect, c.operation, l + n, r + n, 1);
  } else {
    callOperation(effect, c.operation, l, r, kBlock);
  }
  rig->run(l + kBlock, r + kBlock, kAfter);
  if (swapped) std::swap(run.left, run.right);
  return run;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(SideBySide, OneCallEqualsSingleFramesAndChannelsStayApart) {
  const SideBySideCase cases[] = {
      {"HvDelay16", ProcessOperation::full, true, {{"Delay_Left", 0.0f}, {"Delay_Right", 0.0f}}},
      {"HvDelay", ProcessOperation::full, true, {}},
      {"HvDelay", ProcessOperation::wet, true, {}},
      {"HvTonalDelay", ProcessOperation::full, true, {}},
      {"HvDoubleDelay", ProcessOperation::full, false, {}},
      {"HvChorus", ProcessOperation::full, false, {}},
      {"HvChorus", ProcessOperation::wet, false, {}},
  };
  for (const SideBySideCase& c : cases) {
    const std::string what = std::string(c.key) + (c.operation == ProcessOperation::wet ? " wet" : " full");
    const BlockRun whole = runCase(c, false, false);
    const BlockRun single = runCase(c, true, false);
    EXPECT_TRUE(sameBits(whole.left, single.left) && sameBits(whole.right, single.right)) << what;
    EXPECT_FALSE(sameBits(whole.left, whole.right)) << what;
    if (c.symmetric) {
      const BlockRun swapped = runCase(c, false, true);
      EXPECT_TRUE(sameBits(whole.left, swapped.left) && sameBits(whole.right, swapped.right)) << what;
    }
  }
}

}  // namespace
