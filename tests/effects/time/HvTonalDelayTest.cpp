// The tonal delay: note periods at several rates, the loop gain, the output
// clipper, the early return of a fresh effect, glide and jump, displays,
// and the parameters applied again after a new sample rate.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/time/HvTonalDelay.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kDelay = 0, kFeedback = 1, kWidth = 2, kCutoff = 3, kLevel = 4 };

TEST(TonalDelay, StartsNamedWithNothingApplied) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  EXPECT_STREQ(effect.getName(), "Delay");
  const char* names[] = {"Delay", "Feedback", "Width", "Cutoff", "Level"};
  for (int i = 0; i < HvTonalDelay::kParameterCount; ++i) {
    char text[kEffectNameSize] = {};
    effect.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ(effect.getParameter(i), 0.5f);
  }
  EXPECT_EQ(effect.getLineLeft().capacity, 21576);
  EXPECT_EQ(effect.getLevelTarget(), 1.0f);
  EXPECT_EQ(effect.getDryLevel(), 1.0f);
  EXPECT_EQ(effect.getWetLevel(), 0.0f);
  EXPECT_EQ(effect.getFeedback(), 0.5f);
  EXPECT_EQ(owner.listeners.size(), 0u);
  EXPECT_EQ(owner.regions.size(), 10u);
  EXPECT_EQ(effect.getInfo(0), 127.0f);
  EXPECT_EQ(effect.getInfo(1), 0.0f);
}

TEST(TonalDelay, DelayIsTheNotePeriodHeldInsideTheLine) {
  struct Case {
    float rate;
    float value;
    int32_t samples;
  };
  const Case cases[] = {
      {44100.0f, 0.0f, 5393},  {44100.0f, 1.0f, 3},   {48000.0f, 0.0f, 5870}, {48000.0f, 1.0f, 4},
      {44100.0f, 0.5f, 141},   // note 63, 311 Hz
      {44100.0f, 2.0f, 3},     {44100.0f, -1.0f, 5393}, {44100.0f, std::nanf(""), 5393},
      // Above about 176.4 kHz note 0's period outgrows the line: held to a line less one.
      {196000.0f, 0.0f, 21575}, {176400.0f, 0.0f, 21575}, {96000.0f, 0.0f, 11741},
  };
  for (const Case& c : cases) {
    EffectOwner owner(c.rate);
    HvTonalDelay effect(1, &owner.context);
    effect.setOption(-1, 0);
    effect.setParameter(kDelay, c.value);
    EXPECT_EQ(effect.getDelay(), c.samples) << c.rate << " Hz, " << c.value;
    // Glide off: the read head jumps exactly a delay behind the write head.
    EXPECT_EQ(effect.getReadPosition(), c.samples == 0 ? 0.0f : static_cast<float>(21576 - c.samples));
    EXPECT_EQ(effect.getReadIncrement(), 1.0f);
    // It runs on the line it has, however long the period.
    effect.setMix(1.0f);
    Stereo signal = rampOf(25000, 0.1f, 1e-5f);
    owner.run(effect, signal);
    EXPECT_TRUE(std::isfinite(signal.left.back()));
  }
}

TEST(TonalDelay, WithGlideTheHeadIsAimedAtTheNewPeriod) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  effect.setParameter(kDelay, 0.0f);  // from a delay of 0 to 5,393: the head must fall behind
  EXPECT_EQ(effect.getReadPosition(), 0.0f);
  EXPECT_FLOAT_EQ(effect.getReadIncrement(), 200.0f / 5593.0f);
  effect.setMix(1.0f);
  owner.runSilence(effect, 200 * 1000);
  double distance = static_cast<double>(effect.getWriteIndex()) - effect.getReadPosition();
  if (distance < 0) distance += 21576;
  EXPECT_NEAR(distance, 5393.0, 6.0);
}

TEST(TonalDelay, FeedbackIs097TimesTheWetLevel) {
  for (float mix : {1.0f, 0.5f}) {
    EffectOwner owner;
    HvTonalDelay effect(1, &owner.context);
    effect.setOption(-1, 0);
    effect.setParameter(kDelay, 1.0f);  // 3 samples
    effect.setParameter(kFeedback, 1.0f);
    effect.setParameter(kLevel, 0.0f);
    EXPECT_FLOAT_EQ(effect.getFeedback(), 0.97f);
    effect.setMix(mix);
    owner.runSilence(effect, 200 * 40);  // both levels settle
    ASSERT_EQ(effect.getWetLevel(), mix);
    ASSERT_EQ(effect.getDryLevel(), 0.0f);
    // A small impulse, so that the clipper is all but linear.
    Stereo signal(200);
    signal.left[0] = 1e-3f;
    owner.run(effect, signal);
    const float first = signal.left[3];
    const float second = signal.left[6];
    EXPECT_NEAR(first, mix * mix * 1e-3f, 1e-6f);
    EXPECT_NEAR(second / first, 0.97f * mix, 1e-3f) << mix;
  }
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  effect.setParameter(kFeedback, 2.0f);
  EXPECT_FLOAT_EQ(effect.getFeedback(), 0.97f);
  effect.setParameter(kFeedback, std::nanf(""));
  EXPECT_EQ(effect.getFeedback(), 0.0f);
}

TEST(TonalDelay, TheClipperBoundsTheOutput) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  effect.setMix(0.0f);
  effect.setParameter(kLevel, 0.5f);
  owner.runSilence(effect, 200 * 40);
  ASSERT_EQ(effect.getDryLevel(), 0.5f);
  struct Case {
    float in;
    float out;
  };
  // Mixed at half level: 3.0, 1.0 and 0.5 reach the clipper.
  const Case cases[] = {{6.0f, 1.0f}, {2.0f, 0.75f}, {1.0f, 0.4375f}, {-8.0f, -1.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    Stereo signal(1, c.in);
    owner.run(effect, signal);
    EXPECT_EQ(signal.left[0], c.out) << c.in;
    EXPECT_EQ(signal.right[0], c.out) << c.in;
  }
}

TEST(TonalDelay, AFreshEffectLeavesTheAudioUntouchedUntilItsLevelsMove) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  Stereo signal = rampOf(600, 3.0f, 0.0f);  // the clipper would bend it
  const Stereo input = signal;
  effect.process(signal.left.data(), signal.right.data(), 600);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(effect.getWriteIndex(), 0u);

  // Fully dry and at rest, the steps stay 0.
  effect.setMix(0.0f);
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);

  // The first step that is not 0 starts it.
  effect.setMix(0.5f);
  owner.run(effect, signal);
  EXPECT_NE(signal.left, input.left);
  EXPECT_EQ(effect.getWriteIndex(), 600u);
}

TEST(TonalDelay, ATempoChangeChangesNothingANewRateAppliesTheValuesAgain) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  effect.setParameter(kDelay, 0.0f);
  effect.setParameter(kFeedback, 0.2f);
  effect.setParameter(kWidth, 0.3f);
  effect.setParameter(kCutoff, 0.5f);
  effect.setMix(1.0f);
  owner.runSilence(effect, 2000);
  const float position = effect.getReadPosition();
  const float wet = effect.getWetLevel();
  effect.sampleRateChanged(true);
  EXPECT_EQ(effect.getReadPosition(), position);
  EXPECT_EQ(effect.getWetLevel(), wet);
  EXPECT_EQ(effect.getDelay(), 5393);

  owner.changeRate(effect, 48000.0f);
  EXPECT_FLOAT_EQ(effect.getFeedback(), 0.194f);
  EXPECT_EQ(effect.getDelay(), 5870);
  EXPECT_EQ(effect.getFilterLeft().f, 0.0625);
  EXPECT_EQ(effect.getWetLevel(), 0.0f);  // reset: it fades in again
  EXPECT_EQ(effect.getWriteIndex(), 0u);

  // Never given a parameter, it keeps the reset state.
  HvTonalDelay fresh(2, &owner.context);
  owner.changeRate(fresh, 96000.0f);
  EXPECT_EQ(fresh.getFeedback(), 0.5f);
  EXPECT_EQ(fresh.getDelay(), 0);
  EXPECT_EQ(fresh.getFilterLeft().f, 0.0);
}

TEST(TonalDelay, Displays) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  struct Case {
    int index;
    float value;
    const char* text;
  };
  const Case cases[] = {{kDelay, 0.4762f, "C3"},    {kDelay, 0.0f, "C-2"},         {kFeedback, 0.25f, "25.00 %"},
                        {kCutoff, 1.0f, "100.00 %"}, {kLevel, 0.333f, "33.30 %"},  {5, 0.5f, "untouched"}};
  for (const Case& c : cases) {
    char text[32] = "untouched";
    effect.getParameterDisplay(c.index, c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.index;
  }
}

TEST(TonalDelay, StartClearsTheLinesAndLeadsByTheDelay) {
  EffectOwner owner;
  HvTonalDelay effect(1, &owner.context);
  effect.setOption(-1, 0);
  effect.setParameter(kDelay, 0.5f);
  effect.setMix(1.0f);
  Stereo signal = rampOf(1000, 0.5f, 0.0f);
  owner.run(effect, signal);
  EXPECT_EQ(effect.start(), 1);
  EXPECT_EQ(effect.getWriteIndex(), 141u);
  EXPECT_EQ(effect.getReadPosition(), 0.0f);
  for (int i = 0; i < 21576; ++i) ASSERT_EQ(effect.getLineLeft().data[i], 0.0f) << i;
}

}  // namespace
