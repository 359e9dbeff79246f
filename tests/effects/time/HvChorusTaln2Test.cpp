// The cascade chorus: untouched while off, the clean switch-on, the note-
// length rate, the depth ramp, the width crossfade of the right LFO, the
// feedback and reads held inside the lines at every rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/time/HvChorusTaln2.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

void fillTone(Stereo& audio, long offset = 0) {
  for (long k = 0; k < audio.frames(); ++k) {
    audio.left[k] = static_cast<float>(0.4 * std::sin(0.07 * (k + offset)));
    audio.right[k] = static_cast<float>(0.4 * std::sin(0.05 * (k + offset)));
  }
}

TEST(HvChorusTaln2, DefaultsAndItsRegionsAreItsLinesOnly) {
  TestContext rig;
  {
    HvChorusTaln2 chorus(1, &rig.context, nullptr);
    EXPECT_STREQ(chorus.getName(), "hv_ct2");
    const float defaults[] = {0.2899f, 0.0499f, 0.0f, 0.07f};
    for (int i = 0; i < HvChorusTaln2::kParameterCount; ++i) {
      EXPECT_EQ(chorus.getValue(i), defaults[i]);
      EXPECT_EQ(chorus.getParameter(i), defaults[i]);
    }
    EXPECT_NEAR(chorus.getLfoRate(), 1.3333, 1e-4);  // 1.5 quarter notes at 120 BPM
    EXPECT_NEAR(chorus.getBaseDelayTarget(), 33.27, 0.01);
    EXPECT_EQ(chorus.getLineLength(), 2200);
    EXPECT_EQ(chorus.getWetTarget(), 0.0f);
    EXPECT_EQ(rig.regions.size(), 4u);
    EXPECT_EQ(rig.listeners.size(), 1u);
  }
  EXPECT_EQ(rig.regions.size(), 0u);
  EXPECT_EQ(rig.listeners.size(), 0u);
}

TEST(HvChorusTaln2, RatesFeedbackAndMix) {
  TestContext rig;
  HvChorusTaln2 chorus(1, &rig.context, nullptr);
  chorus.setParameter(0, 0.0f);  // 16 quarter notes
  EXPECT_NEAR(chorus.getLfoRate(), 44100.0 / (22050.0 * 16.0), 1e-6);
  chorus.setParameter(0, 1.0f);  // 0.020833 quarter notes
  EXPECT_NEAR(chorus.getLfoRate(), 44100.0 / (22050.0 * 0.020833), 1e-3);
  chorus.setParameter(0, -4.0f);
  EXPECT_NEAR(chorus.getLfoRate(), 44100.0 / (22050.0 * 16.0), 1e-6);
  chorus.setParameter(0, 0.2899f);
  rig.context.setTempo(60.0);
  rig.listeners.notifyAll();
  EXPECT_NEAR(chorus.getLfoRate(), 0.66667, 1e-4);
  chorus.setParameter(2, 1.0f);
  EXPECT_FLOAT_EQ(chorus.getFeedbackTarget(), 0.8f);
  chorus.setParameter(2, std::nanf(""));
  EXPECT_EQ(chorus.getFeedbackTarget(), 0.0f);
  chorus.setMix(1.0f);
  EXPECT_FLOAT_EQ(chorus.getWetTarget(), 0.99f);
}

TEST(HvChorusTaln2, UntouchedWhileOffThenSwitchedOnClean) {
  TestContext rig;
  HvChorusTaln2 chorus(1, &rig.context, nullptr);
  Stereo audio(1000);
  fillTone(audio);
  const Stereo input = audio;
  runBlocks(chorus, rig.context, audio);
  EXPECT_EQ(audio.left, input.left);
  EXPECT_EQ(audio.right, input.right);
  EXPECT_EQ(chorus.getLine(1).buffer.data[5], 0.0f);  // the lines did not run

  chorus.setMix(1.0f);
  runBlocks(chorus, rig.context, audio);
  EXPECT_NE(chorus.getLine(1).output, 0.0f);
  // Off again: the wet amount glides down; once it and its target are 0 nothing runs.
  chorus.setMix(0.0f);
  Stereo fade(400);
  fillTone(fade, 1000);
  runBlocks(chorus, rig.context, fade);
  EXPECT_EQ(chorus.getWet(), 0.0f);
  const float kept = chorus.getLine(2).buffer.data[100];
  ASSERT_NE(kept, 0.0f);
  Stereo still(300);
  fillTone(still, 1400);
  const Stereo stillInput = still;
  runBlocks(chorus, rig.context, still);
  EXPECT_EQ(still.left, stillInput.left);

  // On again: the LFO restarts at phase 0 (one control step on), outputs and
  // filter states are cleared, the line contents stay.
  const float lfoBefore = chorus.getLfoPhase();
  chorus.setMix(0.5f);
  float left = 0.0f, right = 0.0f;
  chorus.process(&left, &right, 1);
  EXPECT_NE(chorus.getLfoPhase(), lfoBefore);
  EXPECT_NEAR(chorus.getLfoPhase(), rig.context.tickTime * chorus.getLfoRate(), 1e-7);
  EXPECT_NEAR(chorus.getHighLeft(), 1e-18, 1e-20);
  EXPECT_EQ(chorus.getLine(2).buffer.data[100], kept);
}

TEST(HvChorusTaln2, WidthCrossfadesTheRightLfoTowardsItsInverse) {
  struct Case {
    float width;
    double lfoFactor;
    float widthDelay;
  };
  for (const Case& c : {Case{0.0f, 1.0, 0.0f}, Case{1.0f, -1.0, 16.0f}, Case{0.5f, 0.0, 8.0f}}) {
    TestContext rig;
    HvChorusTaln2 chorus(1, &rig.context, nullptr);
    chorus.setParameter(3, c.width);
    chorus.setMix(1.0f);
    Stereo audio(4400);
    fillTone(audio);
    runBlocks(chorus, rig.context, audio);  // the 36 ms ramps have landed
    EXPECT_NEAR(chorus.getRightLfoValue(), chorus.getLfoValue() * c.lfoFactor, 1e-6) << c.width;
    EXPECT_FLOAT_EQ(chorus.getWidthDelay(), c.widthDelay) << c.width;
  }
}

TEST(HvChorusTaln2, TheDepthRampsOverThirtySixMilliseconds) {
  TestContext rig;
  HvChorusTaln2 chorus(1, &rig.context, nullptr);
  chorus.setMix(1.0f);
  Stereo block(200);
  runBlocks(chorus, rig.context, block);
  EXPECT_NEAR(chorus.getDepthRamp().current, 33.27f / 7.938f, 0.02);  // 36 ms are 7.938 control steps
  for (int i = 0; i < 8; ++i) runBlocks(chorus, rig.context, block);
  EXPECT_EQ(chorus.getDepthRamp().current, chorus.getBaseDelayTarget());
}

TEST(HvChorusTaln2, FullDepthReadsInsideTheLinesBelowThirtySevenKilohertz) {
  for (float rate : {22050.0f, 11050.0f}) {
    TestContext rig(rate);
    HvChorusTaln2 chorus(1, &rig.context, nullptr);
    chorus.setParameter(0, 0.6f);
    chorus.setParameter(1, 1.0f);
    chorus.setParameter(2, 1.0f);
    chorus.setParameter(3, 1.0f);
    chorus.setMix(1.0f);
    const double longest = chorus.getLineLength() - 2;
    Stereo block(200);
    for (int step = 0; step < 1500; ++step) {
      fillTone(block, step * 200);
      runBlocks(chorus, rig.context, block);
      ASSERT_TRUE(allFinite(block.left) && allFinite(block.right)) << rate;
      // Per-frame glides may add up a hair past the held target; the reads hold them.
      ASSERT_LE(chorus.getDelayLeftB(), longest + 0.05) << rate;
      ASSERT_LE(chorus.getDelayRightA(), longest + 0.05) << rate;
      ASSERT_LT(chorus.getWriteIndex(), chorus.getLineLength()) << rate;
    }
  }
}

}  // namespace
