// The stereo all-pass phaser: its stages, rates, the per-block sweep and
// wet glide, the rest while the wet level is 0 and the clean start when it
// rises, the stage names and the tempo listener.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/time/HvPhaser.h"
#include "foundation/NoteValueTables.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

TEST(HvPhaser, IsBuiltStillAndSilentOfWetWithItsListenerLast) {
  TestContext rig;
  {
    HvPhaser phaser(1, &rig.context, nullptr);
    EXPECT_STREQ(phaser.getName(), "Phaser");
    EXPECT_EQ(phaser.getSyncList(), barNoteTable().list(0));  // a null table means barNoteTable
    EXPECT_EQ(phaser.getStageCount(), 5);
    EXPECT_FLOAT_EQ(phaser.getFeedback(), 0.595f);
    EXPECT_EQ(phaser.getLfoStep(), 0.0f);  // Rate's step is dropped: the LFO stands still
    EXPECT_TRUE(phaser.getPropertyFlag());
    EXPECT_EQ(rig.regions.size(), 6u);
    ASSERT_EQ(rig.listeners.size(), 1u);
    EXPECT_EQ(rig.listeners.entries()[0], static_cast<HvBPMChangeInterface*>(&phaser));
    EXPECT_NEAR(phaser.getSweepLow(), 440.0 / 22050.0, 1e-9);
    EXPECT_NEAR(phaser.getSweepHigh(), 1600.0 / 22050.0, 1e-9);
    // Until setMix the input passes unchanged.
    std::vector<float> input = sine(700.0, 44100.0f, 600);
    Stereo audio(600);
    audio.left = audio.right = input;
    runBlocks(phaser, rig.context, audio);
    EXPECT_EQ(audio.left, input);
  }
  EXPECT_EQ(rig.regions.size(), 0u);
  EXPECT_EQ(rig.listeners.size(), 0u);
}

TEST(HvPhaser, StagesFeedbackAndRates) {
  TestContext rig;
  HvPhaser phaser(1, &rig.context, nullptr);
  struct StageCase {
    float value;
    int stages;
  };
  for (const StageCase& c : {StageCase{0.0f, 1}, StageCase{1.0f / 12.0f, 2}, StageCase{1.0f, 7}, StageCase{-3.0f, 1},
                             StageCase{9.0f, 7}, StageCase{std::nanf(""), 1}}) {
    phaser.setParameter(3, c.value);
    EXPECT_EQ(phaser.getStageCount(), c.stages) << c.value;
  }
  phaser.setParameter(1, 1.0f);
  EXPECT_FLOAT_EQ(phaser.getFeedback(), 0.85f);
  phaser.setFeedback(3.0f);
  EXPECT_FLOAT_EQ(phaser.getFeedback(), 0.85f);
  // Free: a period of 1.0001 − v seconds at one step per 200 frames; Rate 1 asks for more than π.
  phaser.setParameter(0, 1.0f);
  EXPECT_EQ(phaser.getLfoStep(), 3.1415927f);
  phaser.setParameter(0, 0.0001f);
  EXPECT_NEAR(phaser.getLfoStep(), 2.0 * M_PI * 200.0 / 44100.0, 1e-6);
  // Synced: "Off" stops; "bar" at 120 BPM is 88,200 samples a cycle.
  phaser.setOption(0, 1);
  phaser.setParameter(0, 0.0f);
  EXPECT_EQ(phaser.getLfoStep(), 0.0f);
  phaser.setParameter(0, 5.0f / 15.0f);
  EXPECT_FLOAT_EQ(phaser.getLfoStep(), static_cast<float>(2.0 * M_PI / (88200.0 / 200.0)));
  // A tempo change re-applies the synced Rate.
  rig.context.setTempo(60.0);
  rig.listeners.notifyAll();
  EXPECT_FLOAT_EQ(phaser.getLfoStep(), static_cast<float>(2.0 * M_PI / (176400.0 / 200.0)));
}

TEST(HvPhaser, SweepsEachBlockBetweenItsEndsAndGlidesTheWetLevel) {
  TestContext rig;
  HvPhaser phaser(1, &rig.context, nullptr);
  phaser.setParameter(0, 0.5f);
  phaser.setParameter(3, 1.0f);
  phaser.setParameter(4, 1.0f);  // the right phase π/2 ahead
  phaser.setMix(0.8f);
  const double low = (1.0 - 440.0 / 22050.0) / (1.0 + 440.0 / 22050.0);
  const double high = (1.0 - 1600.0 / 22050.0) / (1.0 + 1600.0 / 22050.0);
  float lowest = 1.0f, highest = -1.0f;
  for (int block = 0; block < 300; ++block) {
    phaser.smoothParameters();
    for (int stage = 0; stage < 7; ++stage) EXPECT_EQ(phaser.getCoefficientLeft(stage), phaser.getCoefficientLeft(0));
    EXPECT_EQ(phaser.getCoefficientLeft(7), 0.0f);
    lowest = std::min(lowest, phaser.getCoefficientRight(0));
    highest = std::max(highest, phaser.getCoefficientRight(0));
    std::vector<float> left(200, 0.1f), right(200, 0.1f);
    phaser.process(left.data(), right.data(), 200);
  }
  EXPECT_NEAR(lowest, high, 2e-3);
  EXPECT_NEAR(highest, low, 2e-3);
  EXPECT_FLOAT_EQ(phaser.getWetLevel(), 0.8f);  // the glide reached the mix itself, no root
}

TEST(HvPhaser, RestsAtMixZeroAndStartsCleanWhenItRises) {
  TestContext rig;
  HvPhaser phaser(1, &rig.context, nullptr);
  phaser.setParameter(0, 0.4f);
  phaser.setMix(1.0f);
  Stereo noise(4000);
  for (long k = 0; k < noise.frames(); ++k) noise.left[k] = noise.right[k] = std::sin(0.37 * k) * 0.3f;
  runBlocks(phaser, rig.context, noise);
  phaser.setMix(0.0f);
  Stereo fade(400);
  runBlocks(phaser, rig.context, fade);
  EXPECT_EQ(phaser.getWetLevel(), 0.0f);
  // At rest: the buffers are untouched and smoothParameters moves nothing.
  const float phase = phaser.getLfoPhase();
  const float state = phaser.getStateLeft(0);
  EXPECT_NE(state, 0.0f);
  std::vector<float> input = sine(900.0, 44100.0f, 200);
  std::vector<float> left = input, right = input;
  phaser.smoothParameters();
  phaser.process(left.data(), right.data(), 200);
  EXPECT_EQ(left, input);
  EXPECT_EQ(phaser.getLfoPhase(), phase);
  EXPECT_EQ(phaser.getStateLeft(0), state);
  // The mix rises: states and phase are cleared, the phased signal fades in.
  phaser.setMix(1.0f);
  phaser.smoothParameters();
  EXPECT_GT(phaser.getWetStep(), 0.0f);
  std::vector<float> one = {0.0f}, other = {0.0f};
  phaser.process(one.data(), other.data(), 1);
  EXPECT_EQ(phaser.getLfoPhase(), 0.0f);
  EXPECT_NEAR(phaser.getWetLevel(), 0.005f, 1e-7);
  EXPECT_LT(std::fabs(phaser.getStateLeft(0)), 1e-9f);
}

TEST(HvPhaser, ANewStageCountClearsTheChainsAndTheSameOneDoesNot) {
  TestContext rig;
  HvPhaser phaser(1, &rig.context, nullptr);
  phaser.setMix(1.0f);
  Stereo audio(1000, 0.4f, -0.4f);
  runBlocks(phaser, rig.context, audio);
  const float state = phaser.getStateLeft(0);
  ASSERT_NE(state, 0.0f);
  phaser.setParameter(3, 0.7f);  // 5 stages again
  EXPECT_EQ(phaser.getStateLeft(0), state);
  phaser.setParameter(3, 0.0f);
  EXPECT_EQ(phaser.getStateLeft(0), 0.0f);
  EXPECT_EQ(phaser.getCoefficientLeft(0), 0.0f);
}

TEST(HvPhaser, WetOutputIgnoresTheMix) {
  TestContext rig;
  HvPhaser phaser(1, &rig.context, nullptr);
  phaser.setParameter(2, 0.0f);  // depth 0: the wet output is the guarded input at 0.75
  Stereo audio(300, 0.4f, -0.2f);
  runBlocks(phaser, rig.context, audio, ProcessOperation::wet);
  for (long k = 0; k < audio.frames(); ++k) {
    ASSERT_FLOAT_EQ(audio.left[k], 0.3f);
    ASSERT_FLOAT_EQ(audio.right[k], -0.15f);
  }
}

TEST(HvPhaser, NamesInfoAndDisplays) {
  TestContext rig;
  HvPhaser phaser(1, &rig.context, nullptr);
  std::vector<std::string> names{"kept"};
  phaser.getValueNames(3, names);
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[1], "1 Stage");
  EXPECT_EQ(names[8], "8 Stage");
  std::vector<std::string> notes;
  phaser.getValueNames(0, notes);
  EXPECT_EQ(notes.size(), 16u);
  EXPECT_EQ(notes.front(), "Off");
  phaser.getValueNames(1, notes);
  EXPECT_EQ(notes.size(), 16u);
  EXPECT_EQ(phaser.getInfo(3), 8.0f);  // one more than Stages takes
  EXPECT_EQ(phaser.getInfo(0), 16.0f);
  EXPECT_EQ(phaser.getInfo(2), 0.0f);
  struct Case {
    int index;
    float value;
    const char* text;
  };
  for (const Case& c : {Case{0, 0.2f, "20.00"}, Case{1, 0.7f, "70.00 %"}, Case{3, 1.0f / 12.0f, "2 Stages"},
                        Case{3, 1.0f, "7 Stages"}, Case{4, 0.5f, "50.00 %"}}) {
    char text[32] = {};
    phaser.getParameterDisplay(c.index, c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.index;
  }
  phaser.setOption(0, 1);
  char text[32] = {};
  phaser.getParameterDisplay(0, 5.0f / 15.0f, text, sizeof text);
  EXPECT_STREQ(text, "bar");
}

}  // namespace
