// The pieces the modulation effects share: the rate tables and their choice
// rule, the delay ramp, the feedback smoother and the all-pass sections.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/base/DelayRamp.h"
#include "effects/base/DenormalGuards.h"
#include "effects/time/ChorusLineRead.h"
#include "effects/time/FirstOrderAllPass.h"
#include "effects/time/FourLanes.h"
#include "effects/time/OnePoleSmoother.h"
#include "effects/time/RateMultipliers.h"

namespace {

TEST(RateChoice, RoundsFifteenStepsAndHoldsStrayValues) {
  struct Case {
    float value;
    int choice;
  };
  for (const Case& c :
       {Case{0.0f, 0}, Case{1.0f / 30.0f - 1e-4f, 0}, Case{1.0f / 30.0f + 1e-4f, 1}, Case{0.5f, 8}, Case{1.0f, 15},
        Case{-1.0f, 0}, Case{2.0f, 15}, Case{std::nanf(""), 0}, Case{INFINITY, 15}, Case{-INFINITY, 0}}) {
    EXPECT_EQ(rateChoice(c.value), c.choice) << c.value;
  }
  EXPECT_EQ(kSyncedRateBeats[1], 16.0f);
  EXPECT_EQ(kSyncedRateBeats[9], 1.0f);
  EXPECT_EQ(kSyncedRateBeats[15], 0.125f);
  EXPECT_EQ(kRateMultipliers[0], 0.25f);
  EXPECT_EQ(kRateMultipliers[8], 8.0f);
  EXPECT_EQ(kRateMultipliers[15], 128.0f);
  EXPECT_EQ(rateChoice(1.0f, 9), 8);
}

TEST(SyncedRatePeriod, WholeSamplesOfTheChosenBeatsAndNoneForStillRates) {
  EXPECT_EQ(syncedRatePeriod(0.0f, 22050.0f), 0.0);       // "OFF"
  EXPECT_EQ(syncedRatePeriod(0.6f, 22050.0f), 22050.0);   // "1/4": one beat
  EXPECT_EQ(syncedRatePeriod(0.2f, 22050.0f), 176400.0);  // "2/1": eight beats
  EXPECT_EQ(syncedRatePeriod(1.0f, 22051.0f), 2756.0);    // "1/32", truncated
  EXPECT_EQ(syncedRatePeriod(1.0f, 8.0f), 0.0);           // a period of one sample
  EXPECT_EQ(syncedRatePeriod(std::nanf(""), 22050.0f), 0.0);
}

TEST(DelayRamp, MovesLinearlyAndLandsExactlyOnItsTarget) {
  DelayRamp ramp;
  // Four steps from 0 to 10: 2.5 each, the last one landing exactly.
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    const bool moved = ramp.follow(10.0f, 4.0f);
    EXPECT_EQ(moved, i < 4) << i;
    seen.push_back(ramp.current);
  }
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f, 10.0f}));
  EXPECT_EQ(ramp.step, 0.0f);

  // A fractional count of steps: never past the target, on it at the end.
  ramp.follow(0.0f, 2.5f);
  EXPECT_FLOAT_EQ(ramp.current, 6.0f);
  ramp.follow(0.0f, 2.5f);
  EXPECT_FLOAT_EQ(ramp.current, 2.0f);
  EXPECT_TRUE(ramp.follow(0.0f, 2.5f));
  EXPECT_EQ(ramp.current, 0.0f);
  EXPECT_EQ(ramp.step, 0.0f);
}

TEST(DelayRamp, ANewTargetRestartsFromWhereItStandsAndShortRampsLandAtOnce) {
  DelayRamp ramp;
  ramp.follow(100.0f, 10.0f);
  EXPECT_FLOAT_EQ(ramp.current, 10.0f);
  ramp.follow(55.0f, 10.0f);  // 45 to go over ten steps
  EXPECT_FLOAT_EQ(ramp.step, 4.5f);
  EXPECT_FLOAT_EQ(ramp.current, 14.5f);
  EXPECT_FLOAT_EQ(ramp.remaining, 9.0f);
  for (float steps : {1.0f, 0.5f, 0.0f, -3.0f}) {
    DelayRamp shortRamp;
    EXPECT_TRUE(shortRamp.follow(7.0f, steps)) << steps;
    EXPECT_EQ(shortRamp.current, 7.0f) << steps;
    EXPECT_TRUE(std::isfinite(shortRamp.step)) << steps;
  }
}

TEST(OnePoleSmoother, GainFollowsTheCornerAndEachPhasersOwnTwoPi) {
  // For a low corner a is about 1 − w, so the gain is about w.
  const float gain160 = OnePoleSmoother::gainFor(6.2831855f, 44100.0f, 160.0f);
  EXPECT_NEAR(gain160, 2.0 * M_PI * 160.0 / 44100.0, 3e-4);
  const float gain120 = OnePoleSmoother::gainFor(6.283186f, 44100.0f, 120.0f);
  EXPECT_NEAR(gain120, 2.0 * M_PI * 120.0 / 44100.0, 2e-4);
  EXPECT_NE(6.2831855f, 6.283186f);
  // Every supported rate keeps the gain inside 0..1.
  for (float rate : {11050.0f, 44100.0f, 196000.0f}) {
    const float gain = OnePoleSmoother::gainFor(6.2831855f, rate, 160.0f);
    EXPECT_GT(gain, 0.0f) << rate;
    EXPECT_LT(gain, 1.0f) << rate;
  }
}

TEST(OnePoleSmoother, FollowsAStepAndSettlesOnTheGuardInSilence) {
  OnePoleSmoother smoother;
  smoother.gain = OnePoleSmoother::gainFor(6.2831855f, 44100.0f, 160.0f);
  for (int i = 0; i < 44100; ++i) smoother.tick(1.0f);
  EXPECT_NEAR(smoother.state, 1.0f, 1e-5);  // single precision stalls a few steps short
  for (int i = 0; i < 441000; ++i) smoother.tick(0.0f);
  EXPECT_FALSE(isSubnormal(smoother.state));
  EXPECT_GT(smoother.state, 0.0f);
  EXPECT_LT(smoother.state, 1e-15f);
}

TEST(AllPassCoefficient, TheSeriesKeepsEveryCornerInsideTheUnitRange) {
  const float pi = 3.141593f;
  EXPECT_NEAR(allPassCoefficient(pi / 44100.0f, 41551.7f), 0.9534f, 1e-4);
  EXPECT_NEAR(allPassCoefficient(pi / 44100.0f, 11976.9f), 0.0568f, 1e-4);
  // Low corners come close to −1, as the exact tangent gives.
  EXPECT_NEAR(allPassCoefficient(pi / 44100.0f, 100.0f),
              -(1.0 - std::tan(M_PI * 100.0 / 44100.0)) / (1.0 + std::tan(M_PI * 100.0 / 44100.0)), 1e-6);
  for (float frequency : {1.0f, 900.0f, 5525.0f, 11976.9f, 41551.7f}) {
    const float c = allPassCoefficient(pi / 11050.0f, frequency);
    EXPECT_GT(c, -1.0f) << frequency;
    EXPECT_LT(c, 1.0f) << frequency;
  }
}

TEST(AllPassSection, PassesAllTheEnergyOfAnImpulse) {
  for (float frequency : {200.0f, 2000.0f, 15000.0f}) {
    AllPassSection section;
    const float c = allPassCoefficient(3.141593f / 44100.0f, frequency);
    double energy = 0.0;
    for (int i = 0; i < 20000; ++i) {
      const double y = section.process(i == 0 ? 1.0f : 0.0f, c);
      energy += y * y;
    }
    EXPECT_NEAR(energy, 1.0, 1e-4) << frequency;
    EXPECT_FALSE(isSubnormal(section.previousOutput));
  }
}

TEST(ChorusLineRead, ReadsBehindTheWriteAndNeverExtrapolates) {
  const std::vector<float> line = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f};
  struct Case {
    int writeIndex;
    double delay;
    float read;
  };
  for (const Case& c : {Case{5, 2.0, 40.0f}, Case{5, 2.5, 35.0f}, Case{1, 3.0, 70.0f}, Case{0, 1.5, 75.0f},
                        // Between −1 and 0: position 0, not an extrapolation from samples 0 and 1.
                        Case{0, 0.5, 10.0f}, Case{0, 0.999, 10.0f},
                        // Longer than the line holds: held to length − 2.
                        Case{7, 50.0, 20.0f}, Case{7, std::nan(""), 80.0f}, Case{3, -4.0, 40.0f}}) {
    EXPECT_FLOAT_EQ(readBehind(line.data(), c.writeIndex, 8, c.delay), c.read) << c.writeIndex << " " << c.delay;
  }
}

TEST(FourLanes, AlignedZeroedAndAddedAllAtOnce) {
  FourLanes a, b;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.address()) % FourLanes::kAlignment, 0u);
  EXPECT_NE(a.address(), b.address());
  for (int j = 0; j < 4; ++j) EXPECT_EQ(a.lane(j), 0.0f);
  for (int j = 0; j < 4; ++j) b.setLane(j, 0.5f * static_cast<float>(j + 1));
  *a += *b;
  *a += *b;
  for (int j = 0; j < 4; ++j) EXPECT_EQ(a.lane(j), static_cast<float>(j + 1));
}

}  // namespace
