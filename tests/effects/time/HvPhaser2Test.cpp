// The eight-stage mono phaser: silent until its mix, the sine mix law, the
// pitch sweep held to its notes and frequencies, and one mono result.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/time/FirstOrderAllPass.h"
#include "effects/time/HvPhaser2.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

TEST(HvPhaser2, DefaultsAndSilenceUntilTheMix) {
  TestContext rig;
  HvPhaser2 phaser(1, &rig.context, nullptr);
  EXPECT_STREQ(phaser.getName(), "HvPhaser2");
  EXPECT_NEAR(phaser.getLfoRate(), 1.99942, 1e-5);
  EXPECT_NEAR(phaser.getCentreNote(), 62.1964, 1e-4);
  EXPECT_NEAR(phaser.getHalfRange() * 2.0f, 35.52, 1e-4);
  EXPECT_NEAR(phaser.getSweepCentre(), 62.1964 + 17.76, 1e-4);
  EXPECT_EQ(phaser.getParameter(0), 0.6299f);
  EXPECT_TRUE(phaser.getPropertyFlag());
  EXPECT_EQ(rig.regions.size(), 0u);
  Stereo audio(2000, 0.5f, 0.5f);
  runBlocks(phaser, rig.context, audio);
  for (long k = 0; k < audio.frames(); ++k) {
    ASSERT_EQ(audio.left[k], 0.0f) << k;
    ASSERT_EQ(audio.right[k], 0.0f) << k;
  }
}

TEST(HvPhaser2, MixFollowsTheSineLaw) {
  TestContext rig;
  HvPhaser2 phaser(1, &rig.context, nullptr);
  struct Case {
    float mix;
    float dry;
    float wet;
  };
  for (const Case& c :
       {Case{0.0f, 1.0f, 0.0f}, Case{1.0f, 0.70710677f, 0.70710677f},
        Case{0.5f, static_cast<float>(std::sin(0.75 * M_PI / 2)), static_cast<float>(std::sin(0.25 * M_PI / 2))},
        Case{5.0f, 0.70710677f, 0.70710677f}, Case{std::nanf(""), 1.0f, 0.0f}}) {
    phaser.setMix(c.mix);
    EXPECT_NEAR(phaser.getDryMixGain(), c.dry, 1e-6) << c.mix;
    EXPECT_NEAR(phaser.getWetMixGain(), c.wet, 1e-6) << c.mix;
  }
}

TEST(HvPhaser2, TheSweepIsHeldToItsNotesAndFrequencies) {
  struct Case {
    float color;
    float depth;
    float rate;
    float lowestNote;
    float highestNote;
  };
  // color 1 and depth 1 would reach note 142: it holds at 127.
  for (const Case& c : {Case{1.0f, 1.0f, 44100.0f, 82.0f, 127.0f}, Case{0.0f, 0.0f, 44100.0f, 46.0f, 58.0f},
                        Case{1.0f, 1.0f, 11050.0f, 82.0f, 127.0f}}) {
    TestContext rig(c.rate);
    HvPhaser2 phaser(1, &rig.context, nullptr);
    phaser.setParameter(0, 1.0f);  // 8 Hz
    phaser.setParameter(1, c.color);
    phaser.setParameter(2, c.depth);
    const float pi = phaser.getPiOverSampleRate();
    auto coefficientOf = [&](float note) {
      return allPassCoefficient(pi, std::clamp(rig.context.noteToFrequency(note), 1.0f, phaser.getNyquist()));
    };
    float lowest = 1.0f, highest = -1.0f;
    int atTop = 0;
    for (int step = 0; step < 2000; ++step) {
      phaser.smoothParameters();
      lowest = std::min(lowest, phaser.getUpperCoefficient());
      highest = std::max(highest, phaser.getUpperCoefficient());
      atTop += phaser.getUpperCoefficient() == coefficientOf(c.highestNote);
    }
    EXPECT_NEAR(lowest, coefficientOf(c.lowestNote), 2e-4) << c.color;
    EXPECT_NEAR(highest, coefficientOf(c.highestNote), 2e-4) << c.color;
    if (c.highestNote == 127.0f) {
      EXPECT_GT(atTop, 100) << "held at the top for part of the cycle";
    }
    // The lower group sits 3.50995 semitones below: its coefficient lies nearer −1.
    phaser.setParameter(0, 0.0f);
    phaser.smoothParameters();
    if (c.rate == 44100.0f) {
      EXPECT_LT(phaser.getLowerCoefficient(), phaser.getUpperCoefficient()) << c.color;
    }
  }
}

TEST(HvPhaser2, WritesOneMonoResultFromTheLeftInput) {
  TestContext rig;
  HvPhaser2 a(1, &rig.context, nullptr);
  HvPhaser2 b(2, &rig.context, nullptr);
  a.setMix(1.0f);
  b.setMix(1.0f);
  Stereo one(6000), two(6000);
  one.left = two.left = sine(500.0, 44100.0f, 6000);
  two.right = sine(90.0, 44100.0f, 6000, 0.9f);
  runBlocks(a, rig.context, one);
  runBlocks(b, rig.context, two);
  EXPECT_EQ(one.left, one.right);
  EXPECT_EQ(one.left, two.left);
  EXPECT_EQ(two.left, two.right);
  EXPECT_TRUE(allFinite(one.left));
  // Loud input: the fed-back signal is clipped, the output stays bounded.
  HvPhaser2 loud(3, &rig.context, nullptr);
  loud.setMix(1.0f);
  Stereo hot(20000);
  hot.left = sine(60.0, 44100.0f, 20000, 50.0f);
  runBlocks(loud, rig.context, hot);
  const float peak = *std::max_element(hot.left.begin(), hot.left.end());
  EXPECT_LT(peak, 200.0f);
}

}  // namespace
