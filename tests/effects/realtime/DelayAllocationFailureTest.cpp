// The stereo and tonal delays catch a failed allocation of their lines: the
// status word says so, the input passes unchanged through every process
// operation and nothing touches the lines they lack; a later rate change
// with memory brings the stereo delay back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/time/HvDelay.h"
#include "effects/time/HvTonalDelay.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Factory = std::unique_ptr<HvEffect> (*)(HvSystemInfo* context);

struct Case {
  const char* name;
  Factory create;
  std::vector<ProcessOperation> operations;
};

std::vector<float> rampOf(int frames, float start) {
  std::vector<float> ramp(static_cast<std::size_t>(frames));
  for (int n = 0; n < frames; ++n) ramp[static_cast<std::size_t>(n)] = start + 1e-3f * static_cast<float>(n);
  return ramp;
}

// Runs every operation over a ramp and answers whether each left it unchanged.
bool passesInputUnchanged(HvEffect& effect, HvSystemInfo& context, const std::vector<ProcessOperation>& operations) {
  bool unchanged = true;
  for (ProcessOperation operation : operations) {
    std::vector<float> left = rampOf(700, 0.1f), right = rampOf(700, -0.4f);
    const std::vector<float> inLeft = left, inRight = right;
    runEffectBlocks(effect, operation, left.data(), right.data(), 700, chunkLimitOf(context));
    unchanged = unchanged && left == inLeft && right == inRight;
  }
  return unchanged;
}

class DelayWithoutLines : public ::testing::TestWithParam<Case> {};

TEST_P(DelayWithoutLines, SetsStatusOneAndPassesItsInput) {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  std::unique_ptr<HvEffect> effect;
  {
    testing_support::AllocationFailure noLines(std::size_t{1} << 16);
    effect = GetParam().create(&context);
  }
  EXPECT_EQ(effect->getStatus(), kStatusAllocationFailed);
  EXPECT_EQ(regions.size(), 8u);  // the two filters' states, no line
  for (int i = 0; i < effect->getParameterCount(); ++i) effect->setParameter(i, 0.7f);
  effect->setMix(0.8f);
  effect->reset();
  effect->start();
  EXPECT_TRUE(passesInputUnchanged(*effect, context, GetParam().operations));
  context.setTempo(60.0);
  listeners.notifyAll();
  effect->reset();
  effect->sampleRateChanged(false);
  effect->start();
  EXPECT_TRUE(passesInputUnchanged(*effect, context, GetParam().operations));
  effect.reset();
  EXPECT_EQ(regions.size(), 0u);
  EXPECT_EQ(listeners.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, DelayWithoutLines,
    ::testing::Values(Case{"HvDelay", [](HvSystemInfo* c) -> std::unique_ptr<HvEffect> { return std::make_unique<HvDelay>(1, c); },
                           {ProcessOperation::full, ProcessOperation::wet}},
                      Case{"HvTonalDelay",
                           [](HvSystemInfo* c) -> std::unique_ptr<HvEffect> { return std::make_unique<HvTonalDelay>(1, c); },
                           {ProcessOperation::full}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StereoDelayAllocation, AFailedRateChangePassesTheInputUntilOneSucceeds) {
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context(4, &regions, &listeners);
  HvDelay delay(1, &context);
  delay.setParameter(0, 0.0f);
  delay.setMix(1.0f);
  ASSERT_EQ(delay.getStatus(), kStatusReady);
  context.setSampleRate(196000.0f);
  delay.reset();
  {
    testing_support::AllocationFailure noMemory(std::size_t{1} << 16);
    delay.sampleRateChanged(false);
  }
  EXPECT_EQ(delay.getStatus(), kStatusAllocationFailed);
  EXPECT_TRUE(passesInputUnchanged(delay, context, {ProcessOperation::full, ProcessOperation::wet}));

  context.setSampleRate(48000.0f);
  delay.reset();
  delay.sampleRateChanged(false);
  delay.start();
  EXPECT_EQ(delay.getStatus(), kStatusReady);
  EXPECT_FALSE(passesInputUnchanged(delay, context, {ProcessOperation::full}));
  EXPECT_EQ(regions.size(), 10u);
}

}  // namespace
