// Every catalog entry on the audio path: the counted calls (smoothing, the
// process operations, parameter, mix, option and sync-mode changes, tempo
// notifications, reset, start and stop) allocate nothing, through tempo
// changes and stray values; and an effect that runs out of memory while it
// is built or resized fails cleanly.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "effects/catalog/EffectCatalog.h"
#include "tests/effects/catalog/CatalogRuns.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace catalog_runs;

class CountedCalls : public ::testing::TestWithParam<std::string> {
 protected:
  const EffectEntry& entry() const { return entryOf(GetParam()); }
  testing_support::ScriptedInteraction interaction;
};

TEST_P(CountedCalls, AllocateNothing) {
  std::unique_ptr<EffectRig> rig = startedRig(entry(), 44100.0f, optionsFor(entry(), "active"));
  ASSERT_NE(rig, nullptr);
  HvEffect& effect = rig->effect();
  const int count = effect.getParameterCount();
  std::vector<float> left(1024), right(1024);
  fillNoise(left, 31);
  fillNoise(right, 32);
  const std::vector<float> noiseLeft = left, noiseRight = right;
  std::vector<float> stored;
  for (int i = 0; i < count; ++i) stored.push_back(effect.getValue(i));
  std::vector<ProcessOperation> operations;
  for (ProcessOperation operation : {ProcessOperation::full, ProcessOperation::wet, ProcessOperation::frame}) {
    RunOptions probe;
    probe.process = operation;
    if (entryUsageProblem(entry(), probe).empty()) operations.push_back(operation);
  }

  testing_support::AllocationCounter counter;
  for (double tempo : {120.0, 45.0, 499.0, 120.0}) {
    rig->context().setTempo(tempo);
    rig->listeners().notifyAll();
    for (float value : {-1.0f, 2.0f, std::nanf(""), 0.5f}) {
      for (int i = 0; i < count; ++i) effect.setParameter(i, value);
      effect.setMix(value);
      for (int mode = 0; mode < 4; ++mode) effect.setSyncMode(mode);
      for (const EffectOption& option : entry().options) {
        for (int v = option.lowest; v <= option.highest; ++v) effect.setOption(option.which, v);
      }
      for (ProcessOperation operation : operations) {
        std::copy(noiseLeft.begin(), noiseLeft.end(), left.begin());
        std::copy(noiseRight.begin(), noiseRight.end(), right.begin());
        runEffectBlocks(effect, operation, left.data(), right.data(), 1024, chunkLimitOf(rig->context()));
      }
    }
    for (int i = 0; i < count; ++i) effect.setParameter(i, stored[static_cast<std::size_t>(i)]);
    effect.setMix(0.5f);
    effect.reset();
    effect.start();
    rig->run(left.data(), right.data(), 1024);
    effect.stop();
  }
  EXPECT_EQ(counter.count(), 0u);
}

TEST_P(CountedCalls, RunningOutOfMemoryWhileBuiltFailsCleanly) {
  // Every allocation, or only the large ones (lines and tables).
  for (std::size_t bytes : {std::size_t{1}, std::size_t{1} << 16}) {
    RegisteredBufferList regions;
    TempoListenerList listeners;
    HvSystemInfo context(4, &regions, &listeners);
    std::unique_ptr<HvEffect> effect;
    bool thrown = false;
    {
      testing_support::AllocationFailure noMemory(bytes);
      try {
        effect = entry().create(1, &context, nullptr);
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
    }
    if (thrown) {
      EXPECT_EQ(regions.size(), 0u) << bytes;
      EXPECT_EQ(listeners.size(), 0u) << bytes;
      continue;
    }
    ASSERT_NE(effect, nullptr);
    if (effect->getStatus() != kStatusAllocationFailed) continue;  // it needed nothing that large
    // An effect that caught the failure passes its input unchanged.
    std::vector<float> left(600), right(600);
    fillNoise(left, 33);
    fillNoise(right, 34);
    const std::vector<float> inLeft = left, inRight = right;
    effect->setMix(0.5f);
    runEffectBlocks(*effect, primaryOperation(entry()), left.data(), right.data(), 600, chunkLimitOf(context));
    EXPECT_EQ(left, inLeft) << bytes;
    EXPECT_EQ(right, inRight) << bytes;
    effect.reset();
    EXPECT_EQ(regions.size(), 0u) << bytes;
  }
}

TEST_P(CountedCalls, RunningOutOfMemoryInARateChangeLeavesAWorkingEffect) {
  std::unique_ptr<EffectRig> rig = startedRig(entry(), 44100.0f, optionsFor(entry(), "active"));
  ASSERT_NE(rig, nullptr);
  const std::size_t ownRegions = rig->regions().size();
  rig->context().setSampleRate(196000.0f);
  rig->effect().reset();
  {
    testing_support::AllocationFailure noMemory(std::size_t{1} << 16);
    try {
      rig->effect().sampleRateChanged(false);
    } catch (const std::bad_alloc&) {
    }
  }
  rig->effect().start();
  SignalCheck check;
  runNoiseThenSilence(*rig, 19600, 19600, 35, check);
  EXPECT_TRUE(check.clean()) << check.describe();
  // The next rate change, with memory, sizes the effect again.
  rig->context().setSampleRate(48000.0f);
  rig->effect().reset();
  rig->effect().sampleRateChanged(false);
  rig->effect().start();
  runNoiseThenSilence(*rig, 4800, 4800, 36, check);
  EXPECT_TRUE(check.clean()) << check.describe();
  EXPECT_EQ(rig->regions().size(), ownRegions);
}

INSTANTIATE_TEST_SUITE_P(Catalog, CountedCalls, ::testing::ValuesIn(catalogKeys()),
                         [](const auto& info) { return testNameOf(info.param); });

}  // namespace
