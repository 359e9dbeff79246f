// The cross-feed delay: its times and width offset, the dry gain's glide,
// the order of the cross-feed through both lines, the saturation on the way
// in, and the lines across tempo changes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/base/SoftSaturation.h"
#include "effects/time/HvLevelDelay.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kTime = 0, kDiff = 1, kFeedback = 2, kWidth = 3, kDry = 4 };

TEST(LevelDelay, DefaultsPutTheRightChannelAWholeNoteAndAWidthBack) {
  EffectOwner owner;
  HvLevelDelay delay(1, &owner.context, nullptr);
  EXPECT_STREQ(delay.getName(), "Talndelay");
  const char* names[] = {"Time_Le", "diff", "Feedbac", "width", "dry"};
  const float defaults[] = {0.0f, 0.2699f, 0.1499f, 0.7198f, 0.0f};
  for (int i = 0; i < HvLevelDelay::kParameterCount; ++i) {
    char text[kEffectNameSize] = {};
    delay.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ(delay.getParameter(i), defaults[i]);
    delay.getParameterDisplay(i, 0.3f, text, sizeof text);
    EXPECT_STREQ(text, "todo");
  }
  EXPECT_EQ(delay.getLeftTime().target, 88200.0f);
  EXPECT_NEAR(delay.getWidthOffset(), 46.0672f, 1e-4f);
  EXPECT_EQ(delay.getRightTime().target, 88200.0f + delay.getWidthOffset());
  EXPECT_FLOAT_EQ(delay.getCrossGain(), 0.2699f * 0.19f);
  EXPECT_FLOAT_EQ(delay.getFeedbackGain(), 0.1499f * 0.79f);
  // Allocated six beats, a bar and 65 samples in use.
  EXPECT_EQ(delay.getAllocatedLength(), 132300);
  EXPECT_EQ(delay.getLineLength(), 88265);
  EXPECT_EQ(owner.listeners.size(), 1u);

  delay.setParameter(kTime, 1.0f);
  EXPECT_FLOAT_EQ(delay.getTimeScale(), 0.1f);
  EXPECT_NEAR(delay.getWidthOffset(), 0.7198f * 64.0f * 0.1f, 1e-5f);
  EXPECT_NEAR(delay.getRightTime().target - delay.getLeftTime().target, 4.60672f, 1e-4f);
  delay.setParameter(kWidth, 0.0f);
  EXPECT_EQ(delay.getRightTime().target, delay.getLeftTime().target);
}

TEST(LevelDelay, DryZeroWithoutSetMixGoesSilentOnceTheDryGainHasGlided) {
  EffectOwner owner;
  HvLevelDelay delay(1, &owner.context, nullptr);
  Stereo first = rampOf(400, 0.5f, 1e-3f);
  owner.run(delay, first);
  EXPECT_NE(first.left[0], 0.0f);
  EXPECT_EQ(delay.getDryCurrent(), 0.0f);
  Stereo signal = rampOf(4000, 0.5f, 1e-3f);
  owner.run(delay, signal);
  for (std::size_t n = 0; n < signal.frames(); ++n) {
    ASSERT_EQ(signal.left[n], 0.0f) << n;
    ASSERT_EQ(signal.right[n], 0.0f) << n;
  }
}

TEST(LevelDelay, EachCrossingArrivesAfterBothPathsScaledByTheCrossGain) {
  struct Case {
    bool fromRight;
    int arrival;  // frames after the impulse, on the other channel
  };
  // Both delays a beat (22,050 samples); the right line hears the left
  // line's output of the frame before.
  for (const Case& c : {Case{true, 44100}, Case{false, 44101}}) {
    EffectOwner owner;
    HvLevelDelay delay(1, &owner.context, nullptr);
    delay.setParameter(kTime, 1.0f - 11.0f / 15.0f);
    delay.setParameter(kWidth, 0.0f);
    delay.setParameter(kFeedback, 0.0f);
    delay.setParameter(kDiff, 1.0f);
    delay.setMix(1.0f);
    owner.runSilence(delay, 200 * 20);
    ASSERT_EQ(delay.getLeftTime().smoothed, 22050.0f);
    ASSERT_EQ(delay.getRightTime().smoothed, 22050.0f);
    Stereo signal(50000);
    (c.fromRight ? signal.right : signal.left)[7] = 0.01f;
    owner.run(delay, signal);
    const std::vector<float>& same = c.fromRight ? signal.right : signal.left;
    const std::vector<float>& other = c.fromRight ? signal.left : signal.right;
    const float echo = softSaturated(0.01f);
    EXPECT_NEAR(same[7 + 22050], echo, 1e-9f);
    const float crossing = softSaturated(0.19f * echo);
    for (int n = 8; n < 7 + c.arrival; ++n) ASSERT_LT(std::fabs(other[static_cast<std::size_t>(n)]), 1e-12f) << n;
    EXPECT_NEAR(other[static_cast<std::size_t>(7 + c.arrival)], crossing, 1e-8f);
  }
}

TEST(LevelDelay, ALoudInputIsBentOnItsWayIn) {
  struct Case {
    float in;
    float entered;
  };
  // x·(1 − |x|/4), its input held to ±4.
  const Case cases[] = {{2.0f, 1.0f}, {-2.0f, -1.0f}, {1.0f, 0.75f}, {4.0f, 0.0f}, {10.0f, 0.0f}};
  for (const Case& c : cases) {
    EffectOwner owner;
    HvLevelDelay delay(1, &owner.context, nullptr);
    delay.setParameter(kFeedback, 0.0f);
    delay.setParameter(kDiff, 0.0f);
    delay.setMix(1.0f);
    owner.runSilence(delay, 400);
    const int32_t write = delay.getWritePosition();
    Stereo signal(1, c.in);
    owner.run(delay, signal);
    // With the newer designs' offset.
    EXPECT_NEAR(delay.getLineLeft().data[write], c.entered, 1e-12f) << c.in;
    EXPECT_NEAR(delay.getLineRight().data[write], c.entered, 1e-12f) << c.in;
  }
}

TEST(LevelDelay, ATempoDropPastTheAllocationLosesTheEchoesWithoutAllocating) {
  EffectOwner owner;
  HvLevelDelay delay(1, &owner.context, nullptr);
  delay.setMix(1.0f);
  const float* line = delay.getLineLeft().data;
  struct Step {
    double tempo;
    int32_t length;
    bool keeps;
  };
  const Step steps[] = {
      {90.0, 117665, true},   // within the six beats of 120 BPM
      {150.0, 70625, true},
      {60.0, 176465, false},  // past them
      {70.0, 151265, true},
      {45.0, 235265, false},
  };
  for (const Step& step : steps) {
    Stereo signal = rampOf(600, 0.5f, 0.0f);
    owner.run(delay, signal);
    const int32_t write = delay.getWritePosition();
    owner.changeTempo(step.tempo);
    EXPECT_EQ(delay.getLineLength(), step.length) << step.tempo;
    EXPECT_EQ(delay.getLineLeft().data[write - 1] != 0.0f, step.keeps) << step.tempo;
    EXPECT_EQ(delay.getLineLeft().data, line);
  }
  EXPECT_EQ(delay.getAllocatedLength(), 235265);
}

}  // namespace
