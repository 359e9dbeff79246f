// The grain pitch delay: its grain length, pitch ratios and window choices,
// the feedback filters' coefficients, the pass-through at a wet amount of 0
// and the pitch a grain reads at, and what tempo changes restart.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/time/HvPitchDelay.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kRatio = 0, kWindow = 1, kFeedback = 2 };

TEST(PitchDelay, BuildsAnEighthBeatGrainWithTheHannWindow) {
  EffectOwner owner;
  HvPitchDelay delay(1, &owner.context, nullptr);
  EXPECT_STREQ(delay.getName(), "Delay16");
  const char* names[] = {"Delay_Left", "Delay_Right", "Feedback"};
  const float defaults[] = {0.5f, 0.5f, 0.78f};
  for (int i = 0; i < HvPitchDelay::kParameterCount; ++i) {
    char text[kEffectNameSize] = {};
    delay.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ(delay.getParameter(i), defaults[i]);
    delay.getParameterDisplay(i, 0.3f, text, sizeof text);
    EXPECT_STREQ(text, "todo");
  }
  EXPECT_EQ(delay.getGrainLength(), 2756);  // 62.5 ms at 120 BPM
  EXPECT_EQ(delay.getAllocatedLength(), 5513);  // a quarter beat and one sample
  EXPECT_EQ(delay.getGrainWindow().window, grainWindowTable(kHannWindow));
  EXPECT_EQ(delay.getGrainWindow().rangeEnd, 2756);
  EXPECT_EQ(delay.getGrainDelayA(), 2755.0f);
  EXPECT_EQ(delay.getGrainDelayB(), 1378.0f);
  EXPECT_FLOAT_EQ(delay.getFeedbackGain(), 0.97f * 0.78f);
  EXPECT_NEAR(1.0 - delay.getGrainDrift(), 1.05, 1e-6);
  EXPECT_EQ(owner.listeners.size(), 1u);
}

TEST(PitchDelay, TheRatioRunsFromATenthToAnOctaveUp) {
  EffectOwner owner;
  HvPitchDelay delay(1, &owner.context, nullptr);
  struct Case {
    float value;
    double ratio;
  };
  const Case cases[] = {{0.0f, 0.1}, {1.0f, 2.0}, {0.473684f, 1.0}, {0.5f, 1.05}, {2.0f, 2.0}, {-3.0f, 0.1}};
  for (const Case& c : cases) {
    delay.setParameter(kRatio, c.value);
    EXPECT_NEAR(1.0 - delay.getGrainDrift(), c.ratio, 1e-6) << c.value;
  }
  // At unity both grains stand still.
  delay.setParameter(kRatio, 0.473684f);
  const float a = delay.getGrainDelayA();
  const float b = delay.getGrainDelayB();
  owner.runSilence(delay, 2000);
  EXPECT_EQ(delay.getGrainDelayA(), a);
  EXPECT_EQ(delay.getGrainDelayB(), b);
}

TEST(PitchDelay, DelayRightPicksTheWindowAndOneKeepsIt) {
  EffectOwner owner;
  HvPitchDelay delay(1, &owner.context, nullptr);
  struct Case {
    float value;
    int window;
  };
  const Case cases[] = {{0.2f, kFlatTopWindow}, {0.3f, kSineWindow},     {0.6f, kHannWindow},
                        {0.8f, kTriangleWindow}, {1.0f, kTriangleWindow}, {0.0f, kFlatTopWindow},
                        {1.0f, kFlatTopWindow},  {5.0f, kFlatTopWindow},  {std::nanf(""), kFlatTopWindow}};
  for (const Case& c : cases) {
    delay.setParameter(kWindow, c.value);
    EXPECT_EQ(delay.getGrainWindow().window, grainWindowTable(c.window)) << c.value;
  }
}

TEST(PitchDelay, TheFeedbackFiltersSit70HzAnd5KHz) {
  EffectOwner owner;
  HvPitchDelay delay(1, &owner.context, nullptr);
  EXPECT_NEAR(delay.getHighPassLeft().coefficient(), 0.0099213f, 1e-7f);
  EXPECT_NEAR(delay.getLowPassLeft().coefficient(), 0.495405f, 1e-6f);

  OnePoleFilter filter(&owner.context);
  filter.setFrequency(5000.0f);
  const float c = filter.coefficient();
  EXPECT_EQ(filter.lowPass(1.0f), static_cast<float>(1e-18 + (1.0 - 1e-18) * c));
  EXPECT_EQ(filter.previous, static_cast<float>(static_cast<double>(1e-18f)));
  const float state = filter.state();
  const float high = filter.highPass(1.0f);
  EXPECT_EQ(high, 1.0f - filter.state());
  EXPECT_GT(filter.state(), state);
}

TEST(PitchDelay, AWetAmountOfZeroPassesTheInputWhileTheLinesRun) {
  EffectOwner owner;
  HvPitchDelay delay(1, &owner.context, nullptr);
  Stereo signal = rampOf(3000, 0.2f, 1e-4f);
  const Stereo input = signal;
  owner.run(delay, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
  EXPECT_EQ(delay.getWritePosition(), 3000 - 2756);
  EXPECT_NE(delay.getLineLeft().data[100], 0.0f);
}

TEST(PitchDelay, AGrainReadsTheInputAtItsRatio) {
  // A grain's read point moves by the ratio per frame: a ramp comes back with
  // the ratio as its slope, wherever both windows are not at a jump.
  for (float value : {0.0f, 1.0f, 0.5f}) {
    EffectOwner owner;
    HvPitchDelay delay(1, &owner.context, nullptr);
    delay.setParameter(kFeedback, 0.0f);
    delay.setParameter(kWindow, 0.8f);  // the triangle: the two grains' weights sum to 0.77 nearly everywhere
    delay.setMix(1.0f);
    owner.runSilence(delay, 400);
    ASSERT_EQ(delay.getMixCurrent(), 1.0);
    const double ratio = 1.0 - delay.getGrainDrift();
    Stereo signal = rampOf(20000, 0.0f, 1e-5f);
    owner.run(delay, signal);
    // The grain sum's slope, averaged over several grains.
    const double slope = (signal.left[19000] - signal.left[5000]) / 14000.0;
    EXPECT_NEAR(slope / (0.77 * 1e-5), ratio, 0.2 * ratio + 0.05) << value;
  }
}

TEST(PitchDelay, TempoChangesRestartTheGrainsAndKeepTheLines) {
  EffectOwner owner;
  HvPitchDelay delay(1, &owner.context, nullptr);
  delay.setMix(1.0f);
  Stereo signal = rampOf(1000, 0.5f, 0.0f);
  owner.run(delay, signal);
  const float* line = delay.getLineLeft().data;
  owner.changeTempo(100.0);  // a grain of 3,307 samples, within the allocation
  EXPECT_EQ(delay.getGrainLength(), 3307);
  EXPECT_EQ(delay.getGrainDelayA(), 3306.0f);
  EXPECT_EQ(delay.getGrainDelayB(), 1653.0f);
  EXPECT_NE(line[500], 0.0f);
  owner.changeTempo(45.0);  // 7,350 samples: past the allocation, the lines start from silence
  EXPECT_EQ(delay.getGrainLength(), 7350);
  EXPECT_EQ(line[500], 0.0f);
  EXPECT_EQ(delay.getLineLeft().data, line);
  EXPECT_EQ(delay.getAllocatedLength(), 7350);
}

}  // namespace
