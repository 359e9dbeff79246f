// The 256-sample comb flanger: its comb and fixed output delay, the LFO's
// tap sweep every 16 frames, the free and synced rates, the width applied
// once, the mix forms and the displays.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "effects/time/HvFlanger.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

TEST(HvFlanger, IsBuiltWithItsNamesDefaultsAndLinesInTheRegionList) {
  TestContext rig;
  {
    HvFlanger flanger(7, &rig.context);
    EXPECT_STREQ(flanger.getName(), "Flanger");
    const char* names[] = {"Rate", "Feedback", "Depth", "Offset", "Width"};
    const float defaults[] = {0.2f, 0.7f, 0.7f, 0.7f, 0.5f};
    for (int i = 0; i < HvFlanger::kParameterCount; ++i) {
      char name[kEffectNameSize] = {};
      flanger.getParameterName(i, name);
      EXPECT_STREQ(name, names[i]);
      EXPECT_EQ(flanger.getValue(i), defaults[i]);
      EXPECT_EQ(flanger.getParameter(i), 0.5f);
    }
    EXPECT_FLOAT_EQ(flanger.getFeedback(), 0.693f);
    EXPECT_EQ(flanger.getOffset(), 180);
    // Rate was applied before the rate factor existed: the LFO stands still.
    EXPECT_EQ(flanger.getPhaseStep(), 0.0f);
    EXPECT_EQ(flanger.getPhaseRight(), 0.0f);
    EXPECT_FALSE(flanger.getPropertyFlag());
    ASSERT_EQ(rig.regions.size(), 2u);
    EXPECT_EQ(rig.regions.entries()[0].start, flanger.getLineLeft().data());
    EXPECT_EQ(rig.regions.entries()[1].start, flanger.getLineRight().data());
    EXPECT_EQ(rig.regions.entries()[0].bytes, 1024u);
  }
  EXPECT_EQ(rig.regions.size(), 0u);
  HvSystemInfo bare(4, nullptr, nullptr);
  HvFlanger alone(1, &bare);  // no lists: nothing entered, nothing to take out
}

TEST(HvFlanger, OutputIsTheMeanOfTheCombsTwoOldestSamples) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  flanger.setParameter(1, 0.0f);  // no feedback
  flanger.setMix(1.0f);
  Stereo audio(600);
  audio.left[0] = 1.0f;
  audio.right[0] = -1.0f;
  runBlocks(flanger, rig.context, audio, ProcessOperation::wet);
  for (long k = 0; k < audio.frames(); ++k) {
    const bool echo = k == 255 || k == 256;
    // Every input carries the 1e-10 guard, so silence gives 1e-10 too.
    EXPECT_NEAR(audio.left[k], echo ? 0.5 : (k < 255 ? 0.0 : 1e-10), 1e-9) << k;
    EXPECT_NEAR(audio.right[k], echo ? -0.5 : (k < 255 ? 0.0 : 1e-10), 1e-9) << k;
  }
}

TEST(HvFlanger, DepthAndOffsetBoundTheTapSweep) {
  struct Case {
    float depth;
    float offset;
    std::set<int32_t> delays;
  };
  // Depth 0 holds both taps at the offset; Offset 1 leaves one sample of
  // sweep (256 only at the very peak of the LFO); no depth reaches past 256.
  for (const Case& c :
       {Case{0.0f, 0.7f, {180}}, Case{1.0f, 1.0f, {255}}, Case{0.0f, 0.0f, {8}}, Case{3.0f, 1.0f, {255, 256}}}) {
    TestContext rig;
    HvFlanger flanger(1, &rig.context);
    flanger.setParameter(2, c.depth);
    flanger.setParameter(3, c.offset);
    flanger.setParameter(0, 0.5f);  // 8 Hz, now that the rate factor exists
    flanger.start();
    std::set<int32_t> seen;
    Stereo audio(16);
    for (int update = 0; update < 400; ++update) {
      runBlocks(flanger, rig.context, audio);
      seen.insert(flanger.getDelayLeft());
      seen.insert(flanger.getDelayRight());
    }
    EXPECT_EQ(seen, c.delays) << c.depth << " " << c.offset;
  }
}

TEST(HvFlanger, TheLfoMovesTheTapsOnlyEvery16Frames) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  flanger.setParameter(0, 1.0f);  // 16 Hz
  flanger.setParameter(2, 1.0f);
  flanger.start();
  Stereo frame(1);
  int32_t last = flanger.getDelayLeft();
  for (int k = 1; k <= 160; ++k) {
    runBlocks(flanger, rig.context, frame);
    if (k % 16 != 0) {
      EXPECT_EQ(flanger.getDelayLeft(), last) << k;
    }
    last = flanger.getDelayLeft();
  }
  EXPECT_NE(last, 180);
  // 16 Hz is 2π · 16 / 44,100 × 16 radians per update.
  EXPECT_FLOAT_EQ(flanger.getPhaseStep(), static_cast<float>(2.0 * M_PI * 16.0 * 16.0 / 44100.0));
}

TEST(HvFlanger, FeedbackIsHeldToItsRange) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  struct Case {
    float value;
    float gain;
  };
  for (const Case& c :
       {Case{1.0f, 0.99f}, Case{0.5f, 0.495f}, Case{2.0f, 0.99f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
    flanger.setParameter(1, c.value);
    EXPECT_FLOAT_EQ(flanger.getFeedback(), c.gain) << c.value;
    flanger.setFeedback(c.value);
    EXPECT_FLOAT_EQ(flanger.getFeedback(), c.gain) << c.value;
  }
  EXPECT_TRUE(std::isnan(flanger.getValue(1)));  // stored as received
}

TEST(HvFlanger, StillRatesLeaveTheLfoWhereItIs) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  flanger.setParameter(0, 0.0f);
  EXPECT_EQ(flanger.getPhaseStep(), 0.0f);
  flanger.setOption(0, 1);
  flanger.setParameter(0, 0.0f);  // "OFF"
  EXPECT_EQ(flanger.getPhaseStep(), 0.0f);
  // A synced length of exactly one sample: 1/32 of a beat of 8 samples.
  rig.context.samplesPerBeat = 8.0f;
  flanger.setParameter(0, 1.0f);
  EXPECT_EQ(flanger.getPhaseStep(), 0.0f);
  rig.context.samplesPerBeat = 22050.0f;
  flanger.setParameter(0, 1.0f);  // 1/32: 2,756 samples per cycle
  EXPECT_FLOAT_EQ(flanger.getPhaseStep(), static_cast<float>(2.0 * M_PI / (2756.0 * 0.0625)));
  flanger.start();
  Stereo audio(1000);
  runBlocks(flanger, rig.context, audio);
  EXPECT_NE(flanger.getPhaseLeft(), 0.0f);
}

TEST(HvFlanger, WidthShiftsTheRightPhaseOnceWhenSet) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  // 100 LFO updates of 0.008π bring the left phase to 0.8π.
  const double stepPerUnit = 2.0 * M_PI * 16.0 * 16.0 / 44100.0;
  flanger.setParameter(0, static_cast<float>(0.008 * M_PI / stepPerUnit));
  flanger.setParameter(4, 0.0f);
  Stereo audio(1600);
  runBlocks(flanger, rig.context, audio);
  ASSERT_NEAR(flanger.getPhaseLeft(), 0.8 * M_PI, 1e-4);
  flanger.setParameter(4, 0.5f);
  EXPECT_NEAR(flanger.getPhaseRight(), flanger.getPhaseLeft() + 0.5 * M_PI - 2.0 * M_PI, 1e-6);
  EXPECT_NEAR(flanger.getPhaseRight(), -0.7 * M_PI, 1e-4);
  // From here both phases move by the same step.
  const float apart = flanger.getPhaseRight() - flanger.getPhaseLeft();
  Stereo more(32);
  runBlocks(flanger, rig.context, more);
  EXPECT_NEAR(flanger.getPhaseRight() - flanger.getPhaseLeft(), apart, 1e-5);
}

TEST(HvFlanger, MixFormsAndSilentSettling) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  flanger.setParameter(0, 0.3f);
  std::vector<float> input = sine(440.0, 44100.0f, 2000);
  // processWet at wet gain 0 writes zeros; process at mix 0 passes the input.
  flanger.setMix(0.0f);
  Stereo wet(2000);
  wet.left = wet.right = input;
  runBlocks(flanger, rig.context, wet, ProcessOperation::wet);
  for (long k = 0; k < wet.frames(); ++k) ASSERT_EQ(wet.left[k], 0.0f) << k;
  Stereo full(2000);
  full.left = full.right = input;
  runBlocks(flanger, rig.context, full);
  EXPECT_EQ(full.left, input);
  EXPECT_EQ(full.right, input);

  // Silence: the comb settles on 1e-10 / (1 − feedback), a normal number.
  flanger.setParameter(1, 0.7f);
  Stereo silence(44100);
  runBlocks(flanger, rig.context, silence);
  const double settled = 1e-10 / (1.0 - 0.693);
  for (float x : flanger.getLineLeft()) EXPECT_NEAR(x, settled, settled * 1e-3);
  for (float x : flanger.getLineRight()) EXPECT_NEAR(x, settled, settled * 1e-3);
}

TEST(HvFlanger, ResetAndStartRewind) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  flanger.setParameter(0, 0.8f);
  Stereo audio(500, 0.3f, -0.3f);
  runBlocks(flanger, rig.context, audio);
  flanger.start();
  EXPECT_EQ(flanger.getDelayLeft(), 180);
  EXPECT_EQ(flanger.getPhaseLeft(), 0.0f);
  EXPECT_NE(flanger.getLineLeft()[10], 0.0f);  // start keeps the lines
  flanger.reset();
  EXPECT_EQ(flanger.getDelayLeft(), 0);
  EXPECT_EQ(flanger.getDelayRight(), 0);
  for (float x : flanger.getLineLeft()) ASSERT_EQ(x, 0.0f);
}

TEST(HvFlanger, DisplaysPercentOrTheSyncRate) {
  TestContext rig;
  HvFlanger flanger(1, &rig.context);
  char text[32] = "untouched";
  flanger.getParameterDisplay(0, 0.2f, text, sizeof text);
  EXPECT_STREQ(text, "20.00");
  flanger.getParameterDisplay(3, 0.555f, text, sizeof text);
  EXPECT_STREQ(text, "55.50");
  flanger.setOption(0, 1);
  flanger.getParameterDisplay(0, 0.2f, text, sizeof text);
  EXPECT_STREQ(text, "2/1");
  flanger.getParameterDisplay(1, 0.2f, text, sizeof text);
  EXPECT_STREQ(text, "20.00");
  std::string before = "kept";
  std::copy(before.begin(), before.end() + 1, text);
  flanger.getParameterDisplay(5, 0.2f, text, sizeof text);
  flanger.getParameterDisplay(-1, 0.2f, text, sizeof text);
  EXPECT_STREQ(text, "kept");
}

}  // namespace
