// The barber-pole phaser: its fixed all-pass coefficients at both ends of
// the rate range, the shift and its direction, the mix law, one mono result,
// and a spectrum whose strongest line lies one shift above or below the tone.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/time/HvShepherdPhaser.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

// The magnitude of `samples` at `frequency` (one DFT bin, any frequency).
double magnitudeAt(const std::vector<float>& samples, double frequency, double rate) {
  double re = 0.0, im = 0.0;
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const double w = 2.0 * M_PI * frequency * static_cast<double>(n) / rate;
    re += samples[n] * std::cos(w);
    im -= samples[n] * std::sin(w);
  }
  return std::hypot(re, im);
}

TEST(HvShepherdPhaser, CoefficientsStayInsideTheUnitRangeAtEveryRate) {
  TestContext rig;
  HvShepherdPhaser phaser(1, &rig.context, nullptr);
  EXPECT_STREQ(phaser.getName(), "HvShepherdPhaser_");
  EXPECT_NEAR(phaser.getChainBCoefficients()[5], 0.9534f, 1e-4);  // 41,551.7 Hz, unlimited
  EXPECT_NEAR(phaser.getChainACoefficients()[5], 0.0568f, 1e-4);  // 11,976.9 Hz
  EXPECT_NEAR(phaser.getFeedbackGain(), 0.98 / std::sqrt(2.0), 1e-6);
  EXPECT_EQ(rig.regions.size(), 0u);
  rig.context.setSampleRate(11050.0f);
  phaser.sampleRateChanged(false);
  for (float c : phaser.getChainACoefficients()) {
    EXPECT_GT(c, -1.0f);
    EXPECT_LT(c, 1.0f);
  }
  for (float c : phaser.getChainBCoefficients()) {
    EXPECT_GT(c, -1.0f);
    EXPECT_LT(c, 1.0f);
  }
  EXPECT_GT(phaser.getDispersionCoefficient(), -1.0f);
  EXPECT_LT(phaser.getDispersionCoefficient(), 1.0f);
}

TEST(HvShepherdPhaser, ShiftDirectionAndMix) {
  TestContext rig;
  HvShepherdPhaser phaser(1, &rig.context, nullptr);
  EXPECT_EQ(phaser.getShiftDirection(), 1);
  EXPECT_NEAR(phaser.getShiftIncrement() * 44100.0, 2.05, 1e-5);
  phaser.setParameter(0, 0.0f);
  EXPECT_NEAR(phaser.getShiftIncrement() * 44100.0, 0.05, 1e-6);
  phaser.setParameter(0, 1.0f);
  EXPECT_NEAR(phaser.getShiftIncrement() * 44100.0, 2.05, 1e-5);
  struct DirCase {
    float value;
    int direction;
  };
  for (const DirCase& c : {DirCase{0.49f, 0}, DirCase{0.5f, 1}, DirCase{0.0f, 0}, DirCase{1.0f, 1}, DirCase{-5.0f, 0},
                           DirCase{7.0f, 1}, DirCase{std::nanf(""), 0}}) {
    phaser.setParameter(1, c.value);
    EXPECT_EQ(phaser.getShiftDirection(), c.direction) << c.value;
  }
  EXPECT_EQ(phaser.getDryMixGain(), 0.0f);
  EXPECT_EQ(phaser.getWetMixGain(), 0.0f);
  phaser.setMix(1.0f);
  EXPECT_NEAR(phaser.getDryMixGain(), 0.70710677f, 1e-6);
  EXPECT_NEAR(phaser.getWetMixGain(), 0.70710677f, 1e-6);
  phaser.setMix(0.0f);
  EXPECT_EQ(phaser.getDryMixGain(), 1.0f);
  EXPECT_EQ(phaser.getWetMixGain(), 0.0f);
}

TEST(HvShepherdPhaser, SilentUntilTheMixThenOneMonoResult) {
  TestContext rig;
  HvShepherdPhaser a(1, &rig.context, nullptr);
  Stereo audio(1000, 0.3f, -0.6f);
  runBlocks(a, rig.context, audio);
  for (long k = 0; k < audio.frames(); ++k) ASSERT_EQ(audio.left[k], 0.0f);
  HvShepherdPhaser b(2, &rig.context, nullptr), c(3, &rig.context, nullptr);
  b.setMix(0.5f);
  c.setMix(0.5f);
  Stereo one(5000), two(5000);
  one.left = two.left = sine(800.0, 44100.0f, 5000);
  two.right = sine(50.0, 44100.0f, 5000);
  runBlocks(b, rig.context, one);
  runBlocks(c, rig.context, two);
  EXPECT_EQ(one.left, one.right);
  EXPECT_EQ(one.left, two.left);
}

TEST(HvShepherdPhaser, TheWetPartOfAToneLiesOneShiftAwayOnTheSideOfDir) {
  struct Case {
    float dir;
    double side;
  };
  // Subtracting the sine branch shifts up, adding it shifts down.
  for (const Case& c : {Case{0.0f, 1.0}, Case{1.0f, -1.0}}) {
    TestContext rig;
    HvShepherdPhaser phaser(1, &rig.context, nullptr);
    phaser.setParameter(1, c.dir);
    phaser.setMix(1.0f);
    const std::size_t frames = 44100 * 4;
    std::vector<float> tone = sine(1000.0, 44100.0f, frames);
    Stereo audio(frames);
    audio.left = tone;
    std::vector<float> wet(frames);
    // The wet part is the shifted signal of each frame.
    for (std::size_t start = 0; start < frames; start += 200) {
      phaser.process(audio.left.data() + start, audio.right.data() + start, 200);
      const float dry = phaser.getDryMixGain();
      const float gain = phaser.getWetMixGain();
      for (std::size_t k = start; k < start + 200; ++k) wet[k] = (audio.left[k] - dry * tone[k]) / gain;
    }
    const std::vector<float> settled(wet.begin() + 44100, wet.end());
    const double near = magnitudeAt(settled, 1000.0 + c.side * 2.05, 44100.0);
    const double far = magnitudeAt(settled, 1000.0 - c.side * 2.05, 44100.0);
    const double centre = magnitudeAt(settled, 1000.0, 44100.0);
    EXPECT_GT(near, 3.0 * far) << c.dir;
    EXPECT_GT(near, 3.0 * centre) << c.dir;
  }
}

}  // namespace
