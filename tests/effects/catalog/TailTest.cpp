// Tails: an impulse rings out without subnormal samples at the defaults and
// with feedback at its top, and the active recipe falls below −120 dBFS
// within the entry's tail time after a burst (after its release, for effects
// that hold).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "effects/base/HvEffect.h"
#include "effects/catalog/EffectCatalog.h"
#include "tests/effects/catalog/CatalogRuns.h"

namespace {

using namespace catalog_runs;

constexpr int kTailBlocks = 256;
constexpr int kTailBlockFrames = 1024;

class ImpulseTail : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(ImpulseTail, LeavesNoSubnormalSample) {
  const EffectEntry& entry = entryOf(std::get<0>(GetParam()));
  const std::string recipe = std::get<1>(GetParam());
  for (float impulse : {1.0f, std::numeric_limits<float>::min()}) {
    std::unique_ptr<EffectRig> rig = startedRig(entry, 44100.0f, optionsFor(entry, recipe));
    ASSERT_NE(rig, nullptr);
    std::vector<float> left(kTailBlockFrames, 0.0f), right(kTailBlockFrames, 0.0f);
    SignalCheck check;
    for (int block = 0; block <= kTailBlocks; ++block) {
      std::fill(left.begin(), left.end(), 0.0f);
      std::fill(right.begin(), right.end(), 0.0f);
      if (block == 0) left[0] = right[0] = impulse;
      rig->run(left.data(), right.data(), kTailBlockFrames);
      // The impulse's own frame carries it through the dry gain, which may
      // well make the smallest normal float subnormal: what it leaves
      // behind is the tail.
      const long skip = block == 0 ? 1 : 0;
      check.add(left.data() + skip, kTailBlockFrames - skip);
      check.add(right.data() + skip, kTailBlockFrames - skip);
    }
    EXPECT_TRUE(check.clean()) << "impulse " << impulse << ": " << check.describe();
  }
}

// Every entry at its defaults, and with its feedback at the top where it has one.
std::vector<std::tuple<std::string, std::string>> tailCases() {
  std::vector<std::tuple<std::string, std::string>> cases;
  for (const std::string& key : catalogKeys()) {
    cases.emplace_back(key, "");
    if (findRecipe(entryOf(key), "feedback at 1") != nullptr) cases.emplace_back(key, "feedback at 1");
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Catalog, ImpulseTail, ::testing::ValuesIn(tailCases()),
                         [](const auto& info) {
                           const std::string recipe = std::get<1>(info.param);
                           return testNameOf(std::get<0>(info.param)) + "_" +
                                  (recipe.empty() ? std::string("defaults") : std::string("feedback_at_1"));
                         });

class BurstTail : public ::testing::TestWithParam<std::string> {};

TEST_P(BurstTail, ActiveRecipeFallsBelowMinus120DbfsWithinTheTailTime) {
  const EffectEntry& entry = entryOf(GetParam());
  const float rate = 44100.0f;
  constexpr double kBurstSeconds = 0.5;
  RunOptions options = optionsFor(entry, "active");
  if (findRecipe(entry, "release") != nullptr) {
    for (TimedAction action : recipeOptions(entry, "release").timed) {
      action.seconds += kBurstSeconds;
      options.timed.push_back(action);
    }
  }
  std::unique_ptr<EffectRig> rig = startedRig(entry, rate, options);
  ASSERT_NE(rig, nullptr);
  const long burst = static_cast<long>(rate * kBurstSeconds);
  const long tail = static_cast<long>(std::ceil(entry.tailSeconds * rate));
  SignalCheck ringing;
  runNoiseThenSilence(*rig, burst, tail, 21, ringing);
  EXPECT_GT(ringing.peak, 0.0f) << "the active recipe made no sound";
  SignalCheck after;
  runNoiseThenSilence(*rig, 0, static_cast<long>(rate * 0.5), 0, after);
  EXPECT_TRUE(after.clean()) << after.describe();
  EXPECT_LT(after.peak, 1e-6f) << "peak " << 20.0 * std::log10(after.peak) << " dBFS " << entry.tailSeconds
                               << " s after the burst";
}

INSTANTIATE_TEST_SUITE_P(Catalog, BurstTail, ::testing::ValuesIn(catalogKeys()),
                         [](const auto& info) { return testNameOf(info.param); });

}  // namespace
