// The double delay and the pieces it shares with the cross-feed delay: the
// beat divisions, the time glide, the two channels' times and their
// interpolated echoes, the width glide, the wet amount's silent path and
// gate ramps, and what tempo and rate changes keep.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/time/BeatDivisions.h"
#include "effects/time/HvDoubleDelay.h"
#include "effects/time/TimeGlide.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kTimeLeft = 0, kTimeRight = 1, kDiff = 2, kFeedback = 3, kWidth = 4 };

TEST(BeatDivisions, AreStoredAsWrittenAndPickedFromTheTop) {
  EXPECT_EQ(kBeatDivisionCount, 16);
  EXPECT_EQ(kBeatDivisions[6], 5.333333f);
  EXPECT_NE(kBeatDivisions[6], 16.0f / 3.0f);
  EXPECT_EQ(kBeatDivisions[0], 42.666668f);
  EXPECT_EQ(kBeatDivisions[15], 0.25f);
  struct Case {
    float value;
    int index;
  };
  const Case cases[] = {{1.0f, 0}, {0.0f, 15}, {0.5f, 8}, {0.7697f, 3}, {0.6498f, 5},
                        {2.0f, 0}, {-1.0f, 15}, {std::nanf(""), 15}};
  for (const Case& c : cases) EXPECT_EQ(beatDivisionIndex(c.value), c.index) << c.value;
  EXPECT_EQ(beatDivisionSamples(22050.0f, 1.0f), static_cast<float>(22050.0 / static_cast<double>(42.666668f)));
  EXPECT_EQ(beatDivisionSamples(22050.0f, 0.0f), 88200.0f);
}

TEST(TimeGlide, GlidesLinearlyOver32MsThenTheSmootherFollowsWithinEachBlock) {
  HvSystemInfo context(4, nullptr, nullptr);  // 44.1 kHz, tick 200: 7.056 steps in 32 ms
  TimeGlide<double> glide;
  glide.target = 1000.0f;
  glide.update(context, kTimeGlideSnapWindow);
  EXPECT_FLOAT_EQ(glide.step, 1000.0f / 7.056f);
  EXPECT_FLOAT_EQ(glide.current, glide.step);
  EXPECT_DOUBLE_EQ(glide.smoothedStep, static_cast<double>(glide.current) * static_cast<double>(0.005f));
  for (int n = 0; n < 200; ++n) glide.advance();
  // The float rate 0.005 is a hair below 1/200: the smoother ends a block a hair short.
  EXPECT_NEAR(glide.smoothed, glide.current, 1e-5);
  for (int block = 2; block <= 7; ++block) glide.update(context, kTimeGlideSnapWindow);
  EXPECT_LT(glide.current, 1000.0f);
  glide.update(context, kTimeGlideSnapWindow);  // the eighth step lands on the target
  EXPECT_EQ(glide.current, 1000.0f);
  EXPECT_EQ(glide.step, 0.0f);
  // A smoother step inside the window snaps.
  glide.smoothed = 1000.0 - 1e-8;
  glide.update(context, kTimeGlideSnapWindow);
  EXPECT_EQ(glide.smoothedStep, 0.0);
  EXPECT_EQ(glide.smoothed, 1000.0);
}

class DoubleDelay : public ::testing::Test {
 protected:
  void settle(HvDoubleDelay& delay, int blocks = 40) { owner.runSilence(delay, static_cast<std::size_t>(blocks) * 200); }

  EffectOwner owner;  // 44.1 kHz, 120 BPM
};

TEST_F(DoubleDelay, StartsWithItsDefaultsAndTheMixTargetSet) {
  HvDoubleDelay delay(1, &owner.context, nullptr);
  EXPECT_STREQ(delay.getName(), "Doubledelay");
  const char* names[] = {"Time_Left", "Time_Right", "Diff", "Feedback", "Width"};
  const float defaults[] = {0.7697f, 0.6498f, 1.0f, 0.64f, 1.0f};
  for (int i = 0; i < HvDoubleDelay::kParameterCount; ++i) {
    char text[kEffectNameSize] = {};
    delay.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ(delay.getParameter(i), defaults[i]);
    delay.getParameterDisplay(i, 0.3f, text, sizeof text);
    EXPECT_STREQ(text, "todo");
  }
  EXPECT_EQ(delay.getMixTarget(), 0.48f);
  EXPECT_FLOAT_EQ(delay.getFeedbackGain(), 0.512f);
  EXPECT_EQ(delay.getLineLength(), 250000);
  EXPECT_EQ(owner.listeners.size(), 1u);
  EXPECT_EQ(owner.regions.size(), 2u);
  // The defaults: the right channel a sixteenth of a beat, the left an eighth and 32 samples.
  EXPECT_EQ(delay.getRightTime().target, 1378.125f);
  EXPECT_EQ(delay.getLeftTime().target, 2788.25f);
  // It sounds before any setMix.
  Stereo signal = rampOf(2000, 0.3f, 0.0f);
  owner.run(delay, signal);
  EXPECT_NE(signal.left.back(), 0.3f);
}

TEST_F(DoubleDelay, AnImpulseReturnsAfterEachDelaySplitOverItsTwoLags) {
  HvDoubleDelay delay(1, &owner.context, nullptr);
  delay.setMix(1.0f);
  settle(delay);
  ASSERT_EQ(delay.getLeftTime().smoothed, 2788.25);
  ASSERT_EQ(delay.getRightTime().smoothed, 1378.125f);
  // The float glide ends a hair short of 1, where its steps no longer move it.
  ASSERT_NEAR(delay.getMixCurrent(), 1.0f, 1e-5f);
  Stereo signal(3000);
  signal.left[10] = 1.0f;
  signal.right[10] = 1.0f;
  owner.run(delay, signal);
  const float crossfade = delay.getMixCurrent() * 0.9999f;
  EXPECT_NEAR(signal.left[10 + 2788], 0.75f * crossfade, 1e-6f);
  EXPECT_NEAR(signal.left[10 + 2789], 0.25f * crossfade, 1e-6f);
  EXPECT_NEAR(signal.right[10 + 1378], 0.875f * crossfade, 1e-6f);
  EXPECT_NEAR(signal.right[10 + 1379], 0.125f * crossfade, 1e-6f);
  // The impulse's own frame is almost all delayed signal, and nothing comes before the echo.
  EXPECT_NEAR(signal.left[10], 1.0f - crossfade, 1e-6f);
  for (int n = 11; n < 10 + 1378; ++n) ASSERT_LT(std::fabs(signal.right[n]), 1e-12f) << n;
}

TEST_F(DoubleDelay, DiffChangesNothing) {
  HvDoubleDelay one(1, &owner.context, nullptr);
  HvDoubleDelay other(2, &owner.context, nullptr);
  other.setParameter(kDiff, 0.0f);
  other.setParameter(kDiff, 0.37f);
  Stereo a = rampOf(5000, -0.2f, 1e-4f);
  Stereo b = a;
  owner.run(one, a);
  owner.run(other, b);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
}

TEST_F(DoubleDelay, WidthLengthensOnlyTheLeftDelayBy32SamplesOver32Ms) {
  for (float rate : {44100.0f, 48000.0f, 96000.0f}) {
    EffectOwner own(rate);
    HvDoubleDelay delay(1, &own.context, nullptr);
    delay.setParameter(kWidth, 0.0f);
    own.runSilence(delay, 200 * 40);
    const double left = delay.getLeftTime().smoothed;
    const float right = delay.getRightTime().smoothed;
    delay.setParameter(kWidth, 1.0f);
    const int steps = static_cast<int>(std::ceil(32.0 * own.context.ticksPerMs));
    for (int block = 1; block <= steps; ++block) {
      own.runSilence(delay, 200);
      if (block < steps) {
        ASSERT_LT(delay.getLeftTime().current, static_cast<float>(left) + 32.0f) << block;
      }
    }
    EXPECT_EQ(delay.getLeftTime().current, static_cast<float>(left) + 32.0f) << rate;
    own.runSilence(delay, 200 * 10);
    EXPECT_NEAR(delay.getLeftTime().smoothed, left + 32.0, 1e-9) << rate;
    EXPECT_EQ(delay.getRightTime().smoothed, right) << rate;
  }
}

TEST_F(DoubleDelay, AtMixZeroTheInputPassesBitForBitAndTheLinesHoldZeros) {
  HvDoubleDelay delay(1, &owner.context, nullptr);
  Stereo noise = rampOf(5000, 0.4f, -1e-4f);
  owner.run(delay, noise);
  delay.setMix(0.0f);
  // Each block on the way down ramps the line input from 1 towards 0.
  Stereo fading = rampOf(200, 0.5f, 0.0f);
  owner.run(delay, fading);
  const int32_t write = delay.getWritePosition();
  const float* line = delay.getLineLeft().data;
  EXPECT_GT(line[write - 200], line[write - 1]);
  owner.runSilence(delay, 200 * 20);
  ASSERT_EQ(delay.getMixCurrent(), 0.0f);
  // Once at rest, a whole line's length of input passes untouched and only zeros go in.
  Stereo signal = rampOf(250000, 0.25f, 1e-6f);
  const Stereo input = signal;
  owner.run(delay, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
  for (int i = 0; i < 250000; ++i) {
    ASSERT_EQ(delay.getLineLeft().data[i], 0.0f) << i;
    ASSERT_EQ(delay.getLineRight().data[i], 0.0f) << i;
  }
}

TEST_F(DoubleDelay, LeavingMixZeroRampsTheLineInputUp) {
  HvDoubleDelay delay(1, &owner.context, nullptr);
  delay.setMix(0.0f);
  owner.runSilence(delay, 200 * 20);
  ASSERT_EQ(delay.getMixCurrent(), 0.0f);
  delay.setMix(1.0f);
  const int32_t write = delay.getWritePosition();
  Stereo signal(200, 1.0f);
  owner.run(delay, signal);
  const float* line = delay.getLineLeft().data;
  for (int k = 0; k < 200; ++k) {
    ASSERT_NEAR(line[write + k], 0.005f * static_cast<float>(k + 1), 1e-5f) << k;
  }
}

TEST_F(DoubleDelay, ATempoChangeKeepsTheEchoesANewRateClearsThemAndFollowsIt) {
  HvDoubleDelay delay(1, &owner.context, nullptr);
  delay.setMix(1.0f);
  Stereo signal = rampOf(4000, 0.5f, 0.0f);
  owner.run(delay, signal);
  const int32_t write = delay.getWritePosition();
  const float* line = delay.getLineLeft().data;
  ASSERT_NE(line[write - 1], 0.0f);

  owner.changeTempo(90.0);
  EXPECT_NE(line[write - 1], 0.0f);
  EXPECT_EQ(delay.getLineLeft().data, line);
  EXPECT_FLOAT_EQ(delay.getRightTime().target, 29400.0f / 16.0f);

  owner.changeRate(delay, 48000.0f);
  EXPECT_EQ(delay.getLineLength(), 272108);
  for (int i = 0; i < delay.getLineLength(); ++i) ASSERT_EQ(delay.getLineLeft().data[i], 0.0f) << i;
  // Both times follow the new rate at once, as a tempo change makes them.
  EXPECT_FLOAT_EQ(delay.getRightTime().target, 32000.0f / 16.0f);
  EXPECT_FLOAT_EQ(delay.getLeftTime().target, 32000.0f / 8.0f + 32.0f);
  owner.changeRate(delay, 11050.0f);
  EXPECT_EQ(delay.getLineLength(), 62641);
  EXPECT_LT(delay.getWritePosition(), 62641);
}

}  // namespace
