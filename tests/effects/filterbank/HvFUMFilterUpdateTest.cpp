// The per-block update: the early return, the mix and input-gain glides,
// the cutoff ramp with its recompute pass, and the work of the selected
// network only.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

std::vector<unsigned char> bytesOf(const FilterProbe& filter) {
  std::vector<unsigned char> bytes(sizeof(FilterProbe));
  std::memcpy(bytes.data(), static_cast<const void*>(&filter), sizeof(FilterProbe));
  return bytes;
}

TEST(HvFUMFilterUpdate, ASettledZeroMixStopsEverything) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setMix(0.0f);
  filter.setParameter(0, 0.8f);
  const std::vector<unsigned char> before = bytesOf(filter);
  filter.smoothParameters();
  EXPECT_EQ(bytesOf(filter), before);
  filter.setMix(0.5f);
  filter.smoothParameters();
  EXPECT_FLOAT_EQ(filter.mixStep, 0.0025f);
  EXPECT_NE(filter.cutRamp.current, 0.0f);
}

TEST(HvFUMFilterUpdate, MixAndInputGainGlides) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.smoothParameters();
  EXPECT_EQ(filter.mixStep, 0.005f);
  EXPECT_EQ(filter.mixCurrent, 0.0f);
  struct Case {
    float distance;
    bool snaps;
  };
  for (const Case& c : {Case{1.5e-5f, true}, Case{2.5e-5f, false}}) {
    filter.mixTarget = 0.5f;
    filter.mixCurrent = 0.5f - c.distance;
    filter.smoothParameters();
    EXPECT_EQ(filter.mixStep == 0.0f, c.snaps) << c.distance;
    EXPECT_EQ(filter.mixCurrent == 0.5f, c.snaps) << c.distance;
  }
  for (const Case& c : {Case{1.5e-6f, true}, Case{2.5e-6f, false}}) {
    filter.inputGainTarget = 0.25f;
    filter.inputGain = 0.25f - c.distance;
    filter.smoothParameters();
    EXPECT_EQ(filter.inputGainStep == 0.0f, c.snaps) << c.distance;
    EXPECT_EQ(filter.inputGain == 0.25f, c.snaps) << c.distance;
  }
}

TEST(HvFUMFilterUpdate, TheCutoffRampLandsOnItsTargetWithAPassOnEveryCall) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setParameter(0, 1.0f);
  const float expected[] = {0.1889645f, 0.3779289f, 0.5668934f, 0.7558579f, 0.9448224f, 1.0f};
  for (int call = 0; call < 6; ++call) {
    filter.sectionStage(1).section.columnIndex = -1.0f;  // the pass puts it back
    filter.smoothParameters();
    if (call == 0) {
      EXPECT_FLOAT_EQ(filter.cutRamp.remaining, 5.292f - 1.0f);
    }
    EXPECT_NEAR(filter.cutRamp.current, expected[call], 1e-6f) << call;
    EXPECT_GE(filter.sectionStage(1).section.columnIndex, 0.0f) << call;
  }
  EXPECT_EQ(filter.cutRamp.current, 1.0f);
  filter.sectionStage(1).section.columnIndex = -1.0f;
  filter.smoothParameters();
  EXPECT_EQ(filter.sectionStage(1).section.columnIndex, -1.0f);

  // A new target during a ramp restarts it with the full count.
  filter.setParameter(0, 0.0f);
  filter.smoothParameters();
  filter.setParameter(0, 0.5f);
  filter.smoothParameters();
  EXPECT_FLOAT_EQ(filter.cutRamp.remaining, 5.292f - 1.0f);
}

TEST(HvFUMFilterUpdate, OnlyTheSelectedNetworkIsCompleted) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  settleCutoff(filter, 0.5f);
  const float secondStageDamping = filter.sectionStage(2).dampingCoefficient;
  const float secondGrid = filter.secondStage(1).grid.frequencyCoefficient;
  EXPECT_NE(secondStageDamping, 0.0f);
  filter.setParameter(1, 0.3f);
  filter.setParameter(2, 0.3f);  // type 3
  filter.smoothParameters();
  EXPECT_NE(filter.sectionStage(4).dampingCoefficient, 0.0f);
  EXPECT_NE(filter.secondStage(2).grid.frequencyCoefficient, 0.0f);
  EXPECT_EQ(filter.sectionStage(2).dampingCoefficient, secondStageDamping);
  EXPECT_EQ(filter.secondStage(1).grid.frequencyCoefficient, secondGrid);

  // Neither bank: the glides and the ramp with its pass still run, no coefficient moves.
  filter.setParameter(3, -0.6f);
  EXPECT_EQ(filter.vmMode, -1);
  filter.setParameter(0, 0.9f);
  const float stage4 = filter.sectionStage(4).dampingCoefficient;
  const float inputGainStep = filter.inputGainStep;
  filter.mixTarget = 0.7f;
  filter.smoothParameters();
  EXPECT_NE(filter.mixStep, 0.0f);
  EXPECT_NE(filter.sectionStage(1).section.columnIndex, 0.0f);
  EXPECT_EQ(filter.sectionStage(4).dampingCoefficient, stage4);
  EXPECT_EQ(filter.inputGainStep, inputGainStep);
}

TEST(HvFUMFilterUpdate, CombDelaysRampOnlyWhileTheirNetworkIsSelected) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  settleCutoff(filter, 0.5f);
  EXPECT_EQ(filter.comb.delay.current, 0.0f);
  select(filter, {0, 6});
  for (int i = 0; i < 6; ++i) filter.smoothParameters();
  EXPECT_EQ(filter.comb.delay.current, filter.comb.delayTarget);
  EXPECT_EQ(filter.dualCombA.delay.current, 0.0f);
  select(filter, {1, 6});
  for (int i = 0; i < 6; ++i) filter.smoothParameters();
  EXPECT_EQ(filter.dualCombA.delay.current, filter.dualCombA.delayTarget);
  EXPECT_EQ(filter.dualCombB.delay.current, filter.dualCombB.delayTarget);
}

}  // namespace
