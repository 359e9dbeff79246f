// The four-line chorus: its control step inside process, the swept delays
// and their ramps, the taps, the clip, the 100 Hz low-pass, the wet target
// and the tempo listener, and reads held inside the lines at every rate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/time/HvChorusTaln.h"
#include "foundation/WaveformTables.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

TEST(HvChorusTaln, IsBuiltWithItsOutputWordsEnteredAndTakenOutInOrder) {
  TestContext rig;
  {
    HvChorusTaln chorus(1, &rig.context);
    EXPECT_STREQ(chorus.getName(), "chorus");
    EXPECT_FALSE(chorus.getPropertyFlag());
    ASSERT_EQ(rig.regions.size(), 8u);
    // Lines 1 and 2, their outputs (2, 1), lines 3 and 4, their outputs (3, 4).
    EXPECT_EQ(rig.regions.entries()[2].start, &chorus.getLine(2).output);
    EXPECT_EQ(rig.regions.entries()[3].start, &chorus.getLine(1).output);
    EXPECT_EQ(rig.regions.entries()[6].start, &chorus.getLine(3).output);
    EXPECT_EQ(rig.regions.entries()[7].start, &chorus.getLine(4).output);
    EXPECT_EQ(chorus.getLine(1).length, 2000);
    EXPECT_EQ(rig.listeners.size(), 1u);
    EXPECT_EQ(chorus.getControlCounter(), rig.context.tickLength);
    EXPECT_FLOAT_EQ(chorus.getFeedback(), 0.072f);
    EXPECT_FLOAT_EQ(chorus.getTapOffset(), 128.0f);
    EXPECT_FLOAT_EQ(chorus.getWidthOffset(), 22.05f);
    EXPECT_FLOAT_EQ(chorus.getLfoRate(), 0.0625f);
    EXPECT_EQ(chorus.getWetTarget(), 0.0f);
  }
  EXPECT_EQ(rig.regions.size(), 0u);
  EXPECT_EQ(rig.listeners.size(), 0u);
}

TEST(HvChorusTaln, MixFeedbackAndTheFirstControlStep) {
  TestContext rig;
  HvChorusTaln chorus(1, &rig.context);
  chorus.setMix(0.5f);
  EXPECT_FLOAT_EQ(chorus.getWetTarget(), 0.25f);
  chorus.setMix(3.0f);
  EXPECT_FLOAT_EQ(chorus.getWetTarget(), 1.0f);
  chorus.setParameter(2, 1.0f);
  EXPECT_FLOAT_EQ(chorus.getFeedback(), 0.45f);
  chorus.setParameter(2, 2.0f);
  EXPECT_FLOAT_EQ(chorus.getFeedback(), 0.45f);
  chorus.setMix(0.5f);
  // The counter starts full: the very first frame runs a control step.
  float left = 0.0f, right = 0.0f;
  chorus.process(&left, &right, 1);
  EXPECT_EQ(chorus.getControlCounter(), 0);
  EXPECT_NE(chorus.getRampLeft().target, 0.0f);
  // Then every 200th frame, across blocks of any length.
  std::vector<float> l(137), r(137);
  chorus.process(l.data(), r.data(), 137);
  chorus.process(l.data(), r.data(), 62);
  EXPECT_EQ(chorus.getControlCounter(), 199);
  chorus.process(l.data(), r.data(), 1);
  EXPECT_EQ(chorus.getControlCounter(), 0);
  // The wet amount reaches its target over one control step.
  EXPECT_FLOAT_EQ(chorus.getWet(), 0.25f);
}

TEST(HvChorusTaln, DepthSetsTheSweepAndTheSecondTap) {
  struct Case {
    float depth;
    double sweepMs;
    float tap;
  };
  for (const Case& c : {Case{0.0f, 1.0, 0.0f}, Case{1.0f, 13.0, 128.0f}}) {
    TestContext rig;
    HvChorusTaln chorus(1, &rig.context);
    chorus.setParameter(1, c.depth);
    chorus.setMix(1.0f);
    EXPECT_EQ(chorus.getTapOffset(), c.tap);
    Stereo audio(4000);
    for (long k = 0; k < audio.frames(); ++k) audio.left[k] = audio.right[k] = std::sin(0.05 * k) * 0.3f;
    runBlocks(chorus, rig.context, audio);
    // The phase is still near 0, where the left target is 2 A.
    EXPECT_NEAR(chorus.getRampLeft().target, 2.0 * c.sweepMs * 44.1, 0.05 * c.sweepMs * 44.1) << c.depth;
    if (c.tap == 0.0f) {
      EXPECT_EQ(chorus.getLine(1).output, chorus.getLine(2).output);
    }
  }
}

TEST(HvChorusTaln, DefaultsSweepOverAnLfoCycleAndTheRampsFollow) {
  TestContext rig;
  HvChorusTaln chorus(1, &rig.context);
  float lowest = 1e9f, highest = 0.0f;
  Stereo block(200);
  // One cycle at 0.0625 Hz is 16 s.
  for (int step = 0; step < 3600; ++step) {
    runBlocks(chorus, rig.context, block);
    lowest = std::min(lowest, chorus.getRampLeft().target);
    highest = std::max(highest, chorus.getRampLeft().target);
    const double right = chorus.getRampRight().target;
    ASSERT_NEAR(right + chorus.getRampLeft().target, 4.0 * 13.0 * 44.1 + 22.05, 0.05);
  }
  // About 620 to 1,674 samples: 2A ± the triangle's peaks × A.
  const float* triangle = triangleWaveTable();
  const double peak = *std::max_element(triangle, triangle + 1025);
  const double trough = *std::min_element(triangle, triangle + 1025);
  EXPECT_NEAR(lowest, (26.0 + 13.0 * trough) * 44.1, 0.5);
  EXPECT_NEAR(highest, (26.0 + 13.0 * peak) * 44.1, 0.5);
  EXPECT_NEAR(lowest, 620.0, 2.0);
  EXPECT_NEAR(highest, 1674.0, 2.0);
  EXPECT_NEAR(chorus.getDelayLeft(), chorus.getRampLeft().current, 0.5);
}

TEST(HvChorusTaln, SumsAreClippedBeforeTheCrossfadeAndTheFeedback) {
  TestContext rig;
  HvChorusTaln chorus(1, &rig.context);
  chorus.setParameter(2, 1.0f);
  chorus.setMix(1.0f);
  // A loud tone well above the low-pass: the line sums swing far past ±3.
  Stereo loud(8000);
  loud.left = sine(2000.0, 44100.0f, 8000, 10.0f);
  loud.right = sine(2500.0, 44100.0f, 8000, 10.0f);
  float highest = 0.0f;
  Stereo frame(1);
  for (long k = 0; k < loud.frames(); ++k) {
    frame.left[0] = loud.left[k];
    frame.right[0] = loud.right[k];
    runBlocks(chorus, rig.context, frame);
    ASSERT_LE(std::fabs(chorus.getSumLeft()), 3.0f);
    ASSERT_LE(std::fabs(chorus.getSumRight()), 3.0f);
    if (k >= 200) {
      ASSERT_FLOAT_EQ(frame.left[0], chorus.getSumLeft());  // fully wet: the clipped sum itself
    }
    highest = std::max(highest, std::fabs(chorus.getSumLeft()));
  }
  EXPECT_EQ(highest, 3.0f);
}

TEST(HvChorusTaln, SilenceSettlesOnTheGuardNeverOnDenormals) {
  TestContext rig;
  HvChorusTaln chorus(1, &rig.context);
  chorus.setParameter(2, 0.0f);
  chorus.setMix(0.5f);
  Stereo noise(4410);
  for (long k = 0; k < noise.frames(); ++k) noise.left[k] = noise.right[k] = std::sin(0.3 * k) * 0.5f;
  runBlocks(chorus, rig.context, noise);
  Stereo silence(441000);
  runBlocks(chorus, rig.context, silence);
  const SampleBuffer& left = chorus.getLine(1).buffer;
  for (int i = 0; i < left.size; ++i) ASSERT_FLOAT_EQ(left.data[i], 1e-18f) << i;
  const SampleBuffer& right = chorus.getLine(3).buffer;
  for (int i = 0; i < right.size; ++i) {
    ASSERT_FALSE(isSubnormal(right.data[i])) << i;
    ASSERT_LT(std::fabs(right.data[i]), 1e-15f) << i;  // the right filter's guards settle near 7e-17
  }
}

TEST(HvChorusTaln, ATempoChangeReappliesTheRateAndARateChangeAloneDoesNot) {
  TestContext rig;
  HvChorusTaln chorus(1, &rig.context);
  chorus.setParameter(0, 1.0f);
  EXPECT_FLOAT_EQ(chorus.getLfoRate(), 32.0f);
  rig.context.setTempo(60.0);
  rig.listeners.notifyAll();
  EXPECT_FLOAT_EQ(chorus.getLfoRate(), 64.0f);
  const float width = chorus.getWidthOffset();
  rig.context.setSampleRate(96000.0f);
  chorus.sampleRateChanged(false);
  EXPECT_FLOAT_EQ(chorus.getLfoRate(), 64.0f);
  EXPECT_EQ(chorus.getWidthOffset(), width);
  EXPECT_EQ(chorus.getLine(4).length, static_cast<int>(static_cast<double>(rig.context.rateRatio) * 2000.0));
}

TEST(HvChorusTaln, FullDepthReadsInsideTheLinesAtTheLowestRate) {
  // Below about 18.5 kHz a full depth asks for more than a line holds.
  TestContext rig(11050.0f);
  HvChorusTaln chorus(1, &rig.context);
  chorus.setParameter(0, 0.6f);  // a fast sweep
  chorus.setParameter(2, 1.0f);
  chorus.setMix(1.0f);
  const double longest = chorus.getLine(1).length - 2;
  Stereo block(200);
  for (int step = 0; step < 2000; ++step) {
    for (long k = 0; k < block.frames(); ++k) block.left[k] = block.right[k] = std::sin(0.2 * (k + step)) * 0.5f;
    runBlocks(chorus, rig.context, block);
    ASSERT_TRUE(allFinite(block.left) && allFinite(block.right));
    ASSERT_LE(chorus.getDelayLeft() + chorus.getTapOffset(), longest + 128.0);
    ASSERT_LE(chorus.getRampLeft().target, longest);
  }
}

}  // namespace
