// The interpolating flanger: the crossfade of input and line, the swapped
// parameter names, the rate multipliers, the per-block sweep with per-frame
// glides, the lines' size and writes at every rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/time/HvFlangerTaln.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

TEST(HvFlangerTaln, IsBuiltWithItsLinesAndOutputWordsInTheRegionList) {
  TestContext rig;
  {
    HvFlangerTaln flanger(1, &rig.context);
    EXPECT_STREQ(flanger.getName(), "flanger");
    const char* names[] = {"dpth", "feed", "rate", "offs", "wide"};
    const float defaults[] = {0.7798f, 0.5198f, 0.5198f, 0.32f, 0.4899f};
    for (int i = 0; i < HvFlangerTaln::kParameterCount; ++i) {
      char name[kEffectNameSize] = {};
      flanger.getParameterName(i, name);
      EXPECT_STREQ(name, names[i]);
      EXPECT_EQ(flanger.getValue(i), defaults[i]);
      EXPECT_EQ(flanger.getParameter(i), 0.5f);
    }
    EXPECT_TRUE(flanger.getPropertyFlag());
    ASSERT_EQ(rig.regions.size(), 4u);
    EXPECT_EQ(rig.regions.entries()[0].start, flanger.getLineLeft().buffer.data);
    EXPECT_EQ(rig.regions.entries()[1].start, flanger.getLineRight().buffer.data);
    EXPECT_EQ(rig.regions.entries()[2].start, &flanger.getLineRight().output);
    EXPECT_EQ(rig.regions.entries()[3].start, &flanger.getLineLeft().output);
    EXPECT_EQ(rig.regions.entries()[3].bytes, 4u);
    EXPECT_EQ(flanger.getLineLeft().buffer.capacity, 88200);
    EXPECT_EQ(flanger.getLineLeft().buffer.size, 44100);
    EXPECT_EQ(flanger.getLineLeft().length, 44100.0f);
    char text[16] = "kept";
    flanger.getParameterDisplay(0, 0.5f, text, sizeof text);
    EXPECT_STREQ(text, "kept");
  }
  EXPECT_EQ(rig.regions.size(), 0u);
}

TEST(HvFlangerTaln, TheMixCrossfadesInputAndLine) {
  struct Case {
    bool setMix;
    float mix;
    double lineWeight;
  };
  for (const Case& c : {Case{false, 0.0f, 0.0}, Case{true, 0.0f, 0.0}, Case{true, 0.5f, 0.5}, Case{true, 1.0f, 1.0},
                        Case{true, 1.5f, 1.0}, Case{true, 7.0f, 1.0}, Case{true, std::nanf(""), 0.0}}) {
    TestContext rig;
    HvFlangerTaln flanger(1, &rig.context);
    if (c.setMix) flanger.setMix(c.mix);
    std::vector<float> input = sine(400.0, 44100.0f, 2000);
    for (int k = 0; k < 2000; ++k) {
      if (k % 200 == 0) flanger.smoothParameters();
      float left = input[static_cast<std::size_t>(k)], right = -input[static_cast<std::size_t>(k)];
      flanger.process(&left, &right, 1);
      const double line = flanger.getLineLeft().output;
      const double expected = input[static_cast<std::size_t>(k)] * (1.0 - c.lineWeight) + line * c.lineWeight;
      ASSERT_NEAR(left, expected, 1e-6) << c.mix << " at " << k;
    }
  }
}

TEST(HvFlangerTaln, ParametersMapAsNamedWithTheFeedbackHeld) {
  TestContext rig;
  HvFlangerTaln flanger(1, &rig.context);
  struct FeedbackCase {
    float value;
    float gain;
  };
  // "dpth" sets the feedback gain.
  for (const FeedbackCase& c : {FeedbackCase{1.0f, 0.97f}, FeedbackCase{0.7798f, 0.756406f}, FeedbackCase{-0.5f, 0.0f},
                                FeedbackCase{4.0f, 0.97f}, FeedbackCase{std::nanf(""), 0.0f}}) {
    flanger.setParameter(0, c.value);
    EXPECT_NEAR(flanger.getFeedbackTarget(), c.gain, 1e-6) << c.value;
  }
  // "rate" picks the multipliers 0.25 and 128 of 0.25 Hz at 120 BPM.
  flanger.setParameter(2, 0.0f);
  EXPECT_FLOAT_EQ(flanger.getLfoRate(), 0.0625f);
  flanger.setParameter(2, 1.0f);
  EXPECT_FLOAT_EQ(flanger.getLfoRate(), 32.0f);
  flanger.setParameter(2, 9.0f);
  EXPECT_FLOAT_EQ(flanger.getLfoRate(), 32.0f);
  // "feed" and "offs" share one sweep, whatever their order.
  flanger.setParameter(1, 0.5f);
  flanger.setParameter(3, 0.9f);
  const float sweep = flanger.getModulationAmount();
  flanger.setParameter(3, 0.9f);
  flanger.setParameter(1, 0.5f);
  EXPECT_EQ(flanger.getModulationAmount(), sweep);
  EXPECT_NEAR(sweep, 176.4 * 1.0 * 0.5 * 0.9, 1e-3);
}

TEST(HvFlangerTaln, DefaultsSweepTheLeftDelayAndTheRightFollows) {
  TestContext rig;
  HvFlangerTaln flanger(1, &rig.context);
  EXPECT_FLOAT_EQ(flanger.getLfoRate(), 2.0f);
  float lowest = 1e9f, highest = 0.0f;
  Stereo block(200);
  for (int i = 0; i < 2000; ++i) {
    runBlocks(flanger, rig.context, block);
    lowest = std::min(lowest, flanger.getDelayTargetLeft());
    highest = std::max(highest, flanger.getDelayTargetLeft());
    ASSERT_NEAR(flanger.getDelayTargetRight() - flanger.getDelayTargetLeft(), 10.8, 0.01);
  }
  EXPECT_NEAR(lowest, 42.2, 0.3);
  EXPECT_NEAR(highest, 106.0, 0.3);
  EXPECT_NEAR(flanger.getFeedback(), 0.756406f, 1e-6);
  // Each per-frame delay glides onto its block's target.
  EXPECT_NEAR(flanger.getDelayLeft(), flanger.getDelayTargetLeft(), 1e-3);
}

TEST(HvFlangerTaln, WithoutSweepTheDelaysSettleOnTheirFixedValues) {
  TestContext rig;
  HvFlangerTaln flanger(1, &rig.context);
  flanger.setParameter(1, 0.0f);  // "feed" 0
  Stereo audio(44100);
  runBlocks(flanger, rig.context, audio);
  EXPECT_EQ(flanger.getDelayLeft(), flanger.getOffsetSamples());
  EXPECT_EQ(flanger.getDelayRight(), flanger.getOffsetSamples() + flanger.getWidthOffset());
  EXPECT_NEAR(flanger.getOffsetSamples(), 176.4 * 0.42, 1e-3);
}

TEST(HvFlangerTaln, AtEveryRateTheWritesStayInsideTheLines) {
  // At these rates rate ratio × 44,100 rounds above its whole samples.
  for (float rate : {16000.0f, 32000.0f, 196000.0f, 11050.0f}) {
    TestContext rig(rate);
    HvFlangerTaln flanger(1, &rig.context);
    flanger.setMix(0.5f);
    const int size = flanger.getLineLeft().buffer.size;
    EXPECT_EQ(size, static_cast<int>(static_cast<double>(rig.context.rateRatio) * 44100.0)) << rate;
    std::vector<float> input = sine(300.0, rate, 200);
    for (long frame = 0; frame < size + 400; frame += 200) {
      std::vector<float> left = input, right = input;
      flanger.smoothParameters();
      flanger.process(left.data(), right.data(), 200);
      ASSERT_TRUE(allFinite(left)) << rate;
      ASSERT_LT(flanger.getLineLeft().writeIndex, size) << rate;
      ASSERT_LT(flanger.getLineRight().writeIndex, size) << rate;
    }
  }
}

TEST(HvFlangerTaln, ARateChangeResizesTheLinesAndKeepsTheSampleCounts) {
  TestContext rig;
  HvFlangerTaln flanger(1, &rig.context);
  const float offset = flanger.getOffsetSamples();
  rig.context.setSampleRate(96000.0f);
  flanger.sampleRateChanged(false);
  EXPECT_EQ(flanger.getLineLeft().buffer.size, 96000);
  EXPECT_EQ(flanger.getOffsetSamples(), offset);  // until "offs" is set again
  flanger.setParameter(3, flanger.getValue(3));
  EXPECT_NEAR(flanger.getOffsetSamples(), 384.0 * 0.42, 1e-3);
  rig.context.setSampleRate(11050.0f);
  flanger.sampleRateChanged(false);
  EXPECT_EQ(flanger.getLineLeft().buffer.size, 11050);
  EXPECT_EQ(flanger.getLineLeft().buffer.capacity, 96000);
}

}  // namespace
