// The four-tap choruses: the tap sweep of both LFOs, the input gain, the
// mono-in twin's spread and narrowing, the stereo twin's separate channels,
// the wet amount, and taps that follow a new rate inside a shorter line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/time/HvChorusX.h"
#include "tests/effects/time/ModulationTestRig.h"

namespace {

using namespace modulation_tests;

TEST(FourTapSweep, DepthOneSwingsEachPairAroundItsCentre) {
  TestContext rig;
  HvChorusX chorus(1, &rig.context, nullptr);
  EXPECT_FLOAT_EQ(chorus.getSweep().rateA, 4.16f);
  EXPECT_FLOAT_EQ(chorus.getSweep().rateB, 3.365511f);
  EXPECT_NEAR(chorus.getInputGain(), 0.57735, 1e-5);
  std::array<float, 4> lowest{1e9f, 1e9f, 1e9f, 1e9f}, highest{};
  Stereo block(200);
  for (int step = 0; step < 2000; ++step) {
    runBlocks(chorus, rig.context, block);
    for (int j = 0; j < 4; ++j) {
      lowest[j] = std::min(lowest[j], chorus.getLaneTarget(j));
      highest[j] = std::max(highest[j], chorus.getLaneTarget(j));
    }
    // The two taps of a pair move in opposite directions around the centre.
    ASSERT_NEAR(chorus.getLaneTarget(0) + chorus.getLaneTarget(1), 2.0 * 185.22, 1e-3);
  }
  // The LFOs move once per block, so the peaks are met to within a few hundredths.
  for (int j : {0, 1}) {
    EXPECT_NEAR(lowest[j], 92.61, 0.2);
    EXPECT_NEAR(highest[j], 277.83, 0.2);
  }
  for (int j : {2, 3}) {
    EXPECT_NEAR(lowest[j], 110.30, 0.2);
    EXPECT_NEAR(highest[j], 330.91, 0.2);
  }
}

TEST(HvChorusX, ReadsTheLeftInputOnlyAndNarrowsBySter) {
  struct Case {
    float ster;
    bool equalOutputs;
  };
  for (const Case& c : {Case{0.0f, true}, Case{1.0f, false}}) {
    TestContext rig;
    HvChorusX chorus(1, &rig.context, nullptr);
    chorus.setParameter(2, c.ster);
    std::vector<float> tone = sine(330.0, 44100.0f, 4000);
    Stereo a(4000), b(4000);
    a.left = b.left = tone;
    a.right = std::vector<float>(4000, 0.9f);  // never read
    HvChorusX twin(2, &rig.context, nullptr);
    twin.setParameter(2, c.ster);
    runBlocks(chorus, rig.context, a);
    runBlocks(twin, rig.context, b);
    EXPECT_EQ(a.left, b.left) << c.ster;
    EXPECT_EQ(a.right, b.right) << c.ster;
    EXPECT_EQ(a.left == a.right, c.equalOutputs) << c.ster;
  }
}

TEST(HvChorusX, AtWetZeroTheInputPassesAsStereoWidthAllows) {
  struct Case {
    float ster;
    double gain;
  };
  for (const Case& c : {Case{1.0f, 1.0}, Case{0.0f, 1.414214}}) {
    TestContext rig;
    HvChorusX chorus(1, &rig.context, nullptr);
    chorus.setParameter(2, c.ster);
    chorus.setMix(0.0f);
    Stereo settle(400);
    runBlocks(chorus, rig.context, settle);  // the glides land
    std::vector<float> tone = sine(330.0, 44100.0f, 400);
    Stereo audio(400);
    audio.left = tone;
    runBlocks(chorus, rig.context, audio);
    for (std::size_t k = 0; k < tone.size(); ++k) {
      ASSERT_NEAR(audio.left[k], c.gain * tone[k], 1e-6) << c.ster;
      ASSERT_NEAR(audio.right[k], c.gain * tone[k], 1e-6) << c.ster;
    }
  }
}

TEST(HvChorusXStereo, KeepsTheChannelsApartAndPassesBothAtWetZero) {
  TestContext rig;
  HvChorusXStereo chorus(1, &rig.context, nullptr);
  EXPECT_STREQ(chorus.getName(), "HvChorusXStereo");
  EXPECT_EQ(chorus.getParameterCount(), 2);
  // Fully wet from construction: silence on the right stays silent on the right.
  Stereo audio(3000);
  audio.left = sine(440.0, 44100.0f, 3000);
  runBlocks(chorus, rig.context, audio);
  for (float x : audio.right) ASSERT_LT(std::fabs(x), 1e-15f);
  EXPECT_GT(*std::max_element(audio.left.begin(), audio.left.end()), 0.3f);

  chorus.setMix(0.0f);
  Stereo settle(400);
  runBlocks(chorus, rig.context, settle);
  Stereo pass(400);
  pass.left = sine(440.0, 44100.0f, 400);
  pass.right = sine(220.0, 44100.0f, 400);
  const Stereo input = pass;
  runBlocks(chorus, rig.context, pass);
  EXPECT_EQ(pass.left, input.left);
  EXPECT_EQ(pass.right, input.right);
}

TEST(HvChorusX, TapsFollowANewRateInsideTheShorterLine) {
  TestContext rig(196000.0f);
  HvChorusX chorus(1, &rig.context, nullptr);
  HvChorusXStereo stereo(1, &rig.context, nullptr);
  Stereo block(200);
  for (int i = 0; i < 50; ++i) {
    runBlocks(chorus, rig.context, block);
    runBlocks(stereo, rig.context, block);
  }
  EXPECT_GT(chorus.getLaneDelay(2), 600.0f);  // far past what 11,050 Hz lines hold
  rig.context.setSampleRate(11050.0f);
  for (HvEffect* effect : {static_cast<HvEffect*>(&chorus), static_cast<HvEffect*>(&stereo)}) {
    effect->reset();
    effect->sampleRateChanged(false);
    effect->start();
  }
  EXPECT_EQ(chorus.getLineLength(), 250);
  EXPECT_NEAR(chorus.getSweep().centreDelayA, 4.2 * 11.05, 1e-3);  // "depth" followed the rate
  EXPECT_NEAR(stereo.getSweep().centreDelayB, 4.2 * 1.190985 * 11.05, 1e-3);
  for (int i = 0; i < 20; ++i) {
    block.left = sine(300.0, 11050.0f, 200);
    block.right = block.left;
    runBlocks(chorus, rig.context, block);
    ASSERT_TRUE(allFinite(block.left));
    runBlocks(stereo, rig.context, block);
    ASSERT_TRUE(allFinite(block.left));
    ASSERT_LT(chorus.getWritePosition(), chorus.getLineLength());
  }
  for (int j = 0; j < 4; ++j) EXPECT_LE(chorus.getLaneDelay(j), 248.0f) << j;
}

TEST(HvChorusX, DisplaysTodoAndTakesStrayValues) {
  TestContext rig;
  HvChorusX chorus(1, &rig.context, nullptr);
  char text[16] = {};
  chorus.getParameterDisplay(1, 0.3f, text, sizeof text);
  EXPECT_STREQ(text, "todo");
  for (float value : {-1.0f, 2.0f, std::nanf(""), INFINITY}) {
    for (int i = 0; i < 3; ++i) chorus.setParameter(i, value);
    chorus.setMix(value);
    Stereo audio(2000);
    audio.left = sine(300.0, 44100.0f, 2000);
    runBlocks(chorus, rig.context, audio);
    ASSERT_TRUE(allFinite(audio.left) && allFinite(audio.right)) << value;
  }
}

}  // namespace
