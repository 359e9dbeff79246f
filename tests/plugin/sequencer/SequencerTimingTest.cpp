#include "plugin/sequencer/SequencerTiming.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/HvSystemInfo.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "plugin/sequencer/EngineRateFields.h"

namespace {

class SequencerTimingTest : public ::testing::Test {
 protected:
  SequencerTimingTest() : context(4, nullptr, nullptr), rates(context) {
    context.setTickLength(32);
    context.setTempo(120.0);
    RateAndTempoSetup(context, rates, {}).updateRateAndTempo(44100.0f);
  }

  HvSystemInfo context;
  EngineRateFields rates;
  SequencerTiming timing;
};

TEST_F(SequencerTimingTest, TheResolutionGivesTheStepLengthAndIncrement) {
  timing.setStepResolution(7, context, rates);  // "1 / 16"
  EXPECT_EQ(timing.stepsPerQuarter, 4.0f);
  EXPECT_DOUBLE_EQ(timing.samplesPerStep, 5512.5);
  EXPECT_NEAR(timing.stepsPerTick, 32.0 / 5512.5, 1e-12);
  EXPECT_NEAR(timing.msPerStep, 125.0f, 1e-3f);
  EXPECT_FLOAT_EQ(timing.rollRate3, static_cast<float>(3.0 * timing.stepsPerTick));
  EXPECT_FLOAT_EQ(timing.rollRate4, static_cast<float>(4.0 * timing.stepsPerTick));
  timing.setStepResolution(99, context, rates);
  EXPECT_EQ(timing.stepsPerQuarter, 8.0f);
  timing.setStepResolution(-1, context, rates);
  EXPECT_EQ(timing.stepsPerQuarter, 0.25f);
}

TEST_F(SequencerTimingTest, TheAdvanceIsTheIncrementOnlyWhilePlaying) {
  timing.setStepResolution(7, context, rates);
  timing.updateStepAdvance(0.0f);
  EXPECT_EQ(timing.clockIncrement, 0.0);
  timing.updateStepAdvance(1.0f);
  EXPECT_EQ(timing.clockIncrement, timing.stepsPerTick.load());
  timing.updateRunState(0.0f, 1.0f);
  EXPECT_EQ(timing.runValue, 1.0f);
  timing.updateRunState(1.0f, 0.0f);
  EXPECT_EQ(timing.runValue, 1.0f);
  timing.updateRunState(0.0f, 0.0f);
  EXPECT_EQ(timing.runValue, 0.0f);
}

TEST_F(SequencerTimingTest, SwingDelaysUpToHalfAStepInTicks) {
  timing.setStepResolution(7, context, rates);
  timing.setSwing(0.5f, rates);
  EXPECT_NEAR(timing.swingCurve, std::pow(0.5, 0.9), 1e-6);
  EXPECT_NEAR(timing.swingDelayTicks, std::pow(0.5, 0.9) * 5512.5 / 64.0, 1e-3);
  timing.setSwing(1.0f, rates);
  EXPECT_NEAR(timing.swingDelayTicks, 5512.5 / 64.0, 1e-3);
  // The offset follows a new resolution once the swing is worked out again.
  timing.setStepResolution(9, context, rates);
  timing.updateSwing(rates);
  EXPECT_NEAR(timing.swingDelayTicks, 2756.25 / 64.0, 1e-3);
}

TEST_F(SequencerTimingTest, TriggerModeChainSpeedAndPickedPattern) {
  timing.setTriggerMode(2);
  EXPECT_EQ(timing.hostLocked, 1.0f);
  timing.setTriggerMode(1);
  EXPECT_EQ(timing.hostLocked, 0.0f);
  timing.setChainSpeed(3);
  EXPECT_EQ(timing.slotSteps, 8.0f);
  timing.setChainSpeed(0);
  EXPECT_EQ(timing.slotSteps, 1.0f);
  struct Pick {
    float v;
    float pattern;
  };
  for (const Pick p : {Pick{1.0f, 15}, Pick{0.5f, 7}, Pick{1.1f, 15}, Pick{-0.5f, 0}, Pick{NAN, 0}}) {
    timing.setPickedPattern(p.v);
    EXPECT_EQ(timing.pickedPattern, p.pattern) << p.v;
  }
}

}  // namespace

namespace {

TEST(SequencerTimingLock, APressIsKeptForTheNextTickEvenWhenReleasedBeforeIt) {
  SequencerTiming timing;
  // A click between two ticks: the tick sees the press once, the next one the release.
  timing.noteLockButton(1.0f);
  timing.noteLockButton(0.0f);
  EXPECT_EQ(timing.takeLockButton(0.0f), 1.0f);
  EXPECT_EQ(timing.takeLockButton(0.0f), 0.0f);
  // A held press: its level, once the kept press was taken.
  timing.noteLockButton(1.0f);
  EXPECT_EQ(timing.takeLockButton(1.0f), 1.0f);
  timing.noteLockButton(1.0f);  // a move while held is no new press
  EXPECT_EQ(timing.takeLockButton(1.0f), 1.0f);
  timing.noteLockButton(0.0f);
  EXPECT_EQ(timing.takeLockButton(0.0f), 0.0f);
  // Without reports the level alone counts.
  EXPECT_EQ(timing.takeLockButton(1.0f), 1.0f);
}

}  // namespace
