// The filter bank's audio: the early returns, the output stage's crossfade,
// clamp and saturation, the input gain of the single bank's first types,
// networks without a type, the samplers' cycles and the combs' reads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

// A filter whose mix stands at 1 and does not move.
void holdMixAtOne(FilterProbe& filter) {
  filter.mixTarget = 1.0f;
  filter.mixCurrent = 1.0f;
  filter.mixStep = 0.0f;
}

TEST(HvFUMFilterProcess, EarlyReturnsLeaveBuffersAndStates) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  settleCutoff(filter, 0.5f);
  filter.mixCurrent = 0.0f;
  filter.mixStep = 0.0f;
  std::vector<float> left = noise(64, 1, 0.5f), right = noise(64, 2, 0.5f);
  const std::vector<float> dry = left;
  filter.process(left.data(), right.data(), 64);
  EXPECT_EQ(left, dry);
  EXPECT_EQ(filter.singleType1.a.left.band, 0.0f);
  filter.mixStep = 0.01f;
  for (int frames : {0, -3}) {
    filter.process(left.data(), right.data(), frames);
    EXPECT_EQ(filter.mixCurrent, 0.0f);
  }
  // The step moves the mix before the first sample is computed.
  filter.process(left.data(), right.data(), 1);
  EXPECT_EQ(filter.mixCurrent, 0.01f);
}

TEST(HvFUMFilterProcess, OutputStageClampsAndSaturatesIntoUnitRange) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  holdMixAtOne(filter);
  filter.setParameter(3, -0.6f);  // neither bank: the bank output stays as set
  struct Case {
    float bank;
    float out;
  };
  for (const Case& c : {Case{0.5f, 0.4375f}, Case{3.0f, 1.0f}, Case{2.0f, 1.0f}, Case{-3.0f, -1.0f}, Case{0.0f, 0.0f}}) {
    filter.bankOutput = {c.bank, c.bank};
    float left = 0.3f, right = -0.8f;
    filter.process(&left, &right, 1);
    EXPECT_EQ(left, c.out) << c.bank;
    EXPECT_EQ(right, c.out) << c.bank;
  }
  // The dry share passes the clamp and saturation too.
  filter.mixCurrent = 0.0f;
  filter.mixStep = 1e-9f;
  float left = 5.0f, right = 0.5f;
  filter.process(&left, &right, 1);
  EXPECT_NEAR(left, 1.0f, 1e-6f);
  EXPECT_NEAR(right, 0.4375f, 1e-6f);
}

TEST(HvFUMFilterProcess, GainedInputFeedsOnlyTheFirstSingleTypes) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  settleCutoff(filter, 0.3f);
  holdMixAtOne(filter);
  for (int type : {0, 4}) {
    select(filter, {0, type});
    filter.smoothParameters();
    holdMixAtOne(filter);
    filter.inputGain = 0.0f;
    filter.inputGainTarget = 0.0f;
    filter.inputGainStep = 0.0f;
    std::vector<float> left = noise(400, 3, 0.5f), right = noise(400, 4, 0.5f);
    filter.process(left.data(), right.data(), 200);
    double energy = 0.0;
    for (int i = 0; i < 200; ++i) energy += static_cast<double>(left[static_cast<std::size_t>(i)]) * left[i];
    if (type == 0) {
      EXPECT_LT(energy, 1e-20) << type;
    } else {
      EXPECT_GT(energy, 1e-3) << type;
    }
  }
}

TEST(HvFUMFilterProcess, DualTypeFourSumsBandOutputsLikeDualTypeTwo) {
  // Sections 12 and 14 sit on the same row and column, as do the column
  // stages after them: the two types differ only in what they sum.
  std::vector<std::vector<float>> outputs;
  for (int type : {2, 4}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    filter.setMix(1.0f);
    filter.setParameter(1, 0.7f);
    select(filter, {1, type});
    std::vector<float> left = noise(4000, 5, 0.5f), right = noise(4000, 6, 0.5f);
    filter.setParameter(0, 0.6f);
    runBlocks(filter, rig.context, left, right);
    outputs.push_back(left);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
}

TEST(HvFUMFilterProcess, NoTypeHoldsTheBankOutputWhileTheOutputStageRuns) {
  for (int bank : {0, 1}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    filter.setMix(1.0f);
    select(filter, {bank, 4});
    std::vector<float> left = noise(1000, 7, 0.5f), right = noise(1000, 8, 0.5f);
    filter.setParameter(0, 0.4f);
    runBlocks(filter, rig.context, left, right);
    const StereoValue last = filter.bankOutput;
    filter.setParameter(2, -0.15f);
    holdMixAtOne(filter);
    std::vector<float> more = noise(100, 9, 0.5f), moreRight = noise(100, 10, 0.5f);
    filter.process(more.data(), moreRight.data(), 100);
    EXPECT_EQ(filter.bankOutput.left, last.left) << bank;
    const double c = static_cast<double>(last.left);
    for (float x : more) EXPECT_EQ(x, static_cast<float>((1.0 - 0.25 * std::fabs(c)) * c)) << bank;
  }
}

TEST(HvFUMFilterProcess, SamplerCyclesRestartAtZero) {
  struct Case {
    float step;
    int cycle;
  };
  for (const Case& c : {Case{0.3f, 54}, Case{0.5f, 32}}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    select(filter, {0, 8});
    holdMixAtOne(filter);
    filter.singleType8.sampler.step = c.step;
    std::vector<int> restarts;
    for (int i = 0; i < 200; ++i) {
      float left = 0.1f, right = 0.1f;
      filter.process(&left, &right, 1);
      if (filter.singleType8.sampler.phase == 0.0f) restarts.push_back(i);
    }
    ASSERT_GE(restarts.size(), 2u) << c.step;
    EXPECT_EQ(restarts[1] - restarts[0], c.cycle) << c.step;
  }
  // A step of 16 holds the first value for good.
  TestContext rig;
  FilterProbe filter(&rig.context);
  select(filter, {0, 9});
  holdMixAtOne(filter);
  filter.singleType9.sampler.step = 16.0f;
  filter.singleType9.sampler.lastIndexLeft = 1.0f;
  for (float input : {0.4f, 0.9f, -0.3f}) {
    float left = input, right = input;
    filter.process(&left, &right, 1);
    EXPECT_EQ(filter.singleType9.sampler.heldLeft, 0.4f);
  }
}

TEST(HvFUMFilterProcess, CombReadsAtDelayZeroAndJustBelowTheLineStart) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  select(filter, {0, 6});
  holdMixAtOne(filter);
  filter.setParameter(1, 0.0f);  // no feedback: the drive is the input
  // Delay 0 reads back the value just written: its saturated drive plus ε.
  float left = 0.5f, right = -0.5f;
  filter.process(&left, &right, 1);
  EXPECT_EQ(filter.comb.left.delayed, static_cast<float>(0.4375 + static_cast<double>(1e-18f)));
  EXPECT_EQ(filter.comb.right.delayed, static_cast<float>(-0.4375 + static_cast<double>(1e-18f)));
  // Write position 0 and a delay of 0.5: the position −0.5 reads sample 0,
  // the one just written, with no extrapolation.
  filter.comb.writeIndex = 0;
  filter.comb.delay.current = 0.5f;
  filter.comb.bufferLeft.data[1] = 0.9f;
  left = 0.25f;
  filter.process(&left, &right, 1);
  EXPECT_EQ(filter.comb.left.delayed, filter.comb.bufferLeft.data[0]);
}

TEST(HvFUMFilterProcess, ALongBlockEndsTheMixGlideOnItsTarget) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setMix(0.8f);
  filter.smoothParameters();
  std::vector<float> left(1024, 0.1f), right(1024, 0.1f);
  filter.process(left.data(), right.data(), 1024);
  EXPECT_EQ(filter.mixCurrent, 0.8f);
  filter.setParameter(0, 1.0f);
  for (int i = 0; i < 8; ++i) filter.smoothParameters();
  filter.process(left.data(), right.data(), 1024);
  EXPECT_EQ(filter.inputGain, filter.inputGainTarget);
}

TEST(HvFUMFilterProcess, HotConstantInputKeepsBothCombBanksFinite) {
  for (int bank : {0, 1}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    filter.setMix(1.0f);
    filter.setParameter(1, 1.0f);
    select(filter, {bank, 6});
    filter.setParameter(0, 0.2f);
    std::vector<float> left(44100, 5.0f), right(44100, 5.0f);
    runBlocks(filter, rig.context, left, right);
    for (const CombResonator* comb : {&filter.comb, &filter.dualCombA, &filter.dualCombB}) {
      EXPECT_TRUE(std::isfinite(comb->left.combOutput)) << bank;
      EXPECT_TRUE(std::isfinite(comb->right.combOutput)) << bank;
    }
    for (float x : left) ASSERT_TRUE(std::isfinite(x)) << bank;
  }
}

}  // namespace
