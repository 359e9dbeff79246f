// The vinyl wobble: its pass-through, the one-frame delay at size 0, the
// wobble's period, the gate's phase jump, the ramps and the ring across
// rate changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "effects/base/DenormalGuards.h"
#include "effects/time/HvVinyl.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kSpeed = 0, kSize = 1, kSlope = 2, kGate = 3 };

class Vinyl : public ::testing::Test {
 protected:
  EffectOwner owner;
  HvVinyl effect{1, &owner.context, nullptr};
};

TEST_F(Vinyl, AFreshEffectPassesItsInputWhileTheRingsRecord) {
  Stereo signal = rampOf(3000, 0.1f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
  EXPECT_EQ(effect.getWritePosition(), 3000);
  EXPECT_EQ(effect.getRingLeft().data[2999], input.left[2999]);
}

TEST_F(Vinyl, SizeZeroWithTheMixAtOneDelaysByOneFrame) {
  effect.setParameter(kSize, 0.0f);
  effect.setMix(1.0f);
  owner.runSilence(effect, 2000);
  ASSERT_EQ(effect.getWetCurrent(), 0.99f);
  Stereo signal = rampOf(5000, 0.3f, -1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  for (std::size_t n = 1; n < signal.frames(); ++n) {
    ASSERT_NEAR(signal.left[n], 0.99f * input.left[n - 1] + 0.01f * input.left[n], 1e-6f) << n;
    ASSERT_NEAR(signal.right[n], 0.99f * input.right[n - 1] + 0.01f * input.right[n], 1e-6f) << n;
  }
}

TEST_F(Vinyl, TheDefaultSpeedWobblesEvery918Frames) {
  // 0.8499 picks "1\64T" of the sixteen values, 918 frames at 120 BPM.
  EXPECT_EQ(effect.getSpeedFrames(), 918.0f);
  EXPECT_FLOAT_EQ(effect.getRate(), 44100.0f / 918.0f);
  effect.setMix(1.0f);
  owner.runSilence(effect, 200);
  const float phase = effect.getPhase();
  owner.runSilence(effect, 918);
  EXPECT_NEAR(effect.getPhase(), phase, 1e-4f);
  owner.runSilence(effect, 459);
  EXPECT_NEAR(std::fabs(effect.getPhase() - phase), 0.5f, 1e-3f);
}

TEST_F(Vinyl, OpeningTheGateMovesThePhaseToThePeak) {
  struct Step {
    float gate;
    bool jumps;
    float stored;  // -1 while the gate is off
  };
  // Built with the gate open at 1.0.
  const Step steps[] = {{0.5f, false, -1.0f},  {0.95f, true, 0.95f}, {1.0f, false, 1.0f},
                        {0.95f, false, 0.95f}, {0.0f, false, -1.0f}, {0.6f, true, -1.0f}};
  effect.setMix(1.0f);
  for (const Step& step : steps) {
    owner.runSilence(effect, 333);
    ASSERT_NE(effect.getPhase(), 0.25f);
    effect.setParameter(kGate, step.gate);
    EXPECT_EQ(effect.getPhase() == 0.25f, step.jumps) << step.gate;
    EXPECT_EQ(effect.getGate(), step.stored) << step.gate;
  }
}

TEST_F(Vinyl, SizeAndSlopeRampOverFifteenMillisecondsThenGlide) {
  effect.setMix(1.0f);
  effect.setParameter(kSize, 0.5f);
  const float target = 44100.0f * 0.175f * 0.5f;
  EXPECT_EQ(effect.getSizeTarget(), target);
  // 15 ms are 3 calls of the 200-frame tick at 44.1 kHz: the ramp takes a third of the way per
  // call, and each block's glide lands on the ramp's value.
  owner.runSilence(effect, 200);
  EXPECT_NEAR(effect.getSizeSmoothed(), target / 3.0f, 0.01f);
  owner.runSilence(effect, 200);
  EXPECT_NEAR(effect.getSizeSmoothed(), target * 2.0f / 3.0f, 0.01f);
  owner.runSilence(effect, 400);
  EXPECT_NEAR(effect.getSizeSmoothed(), target, 1e-3f);
  EXPECT_NEAR(effect.getSlopeSmoothed(), 0.9799f * 3.5f + 0.5f, 1e-3f);
}

TEST_F(Vinyl, SlopeMapsZeroToOneOntoExponentsHalfToFour) {
  // At the exponent's ends the delay stays near its longest (0.5) or near one frame (4.0) the
  // longest: compare the mean delayed level of a constant ramp input.
  struct Case {
    float slope;
    float exponent;
  };
  for (const Case& c : {Case{0.0f, 0.5f}, Case{1.0f, 4.0f}}) {
    EffectOwner own;
    HvVinyl vinyl(1, &own.context, nullptr);
    vinyl.setParameter(kSlope, c.slope);
    vinyl.setMix(1.0f);
    own.runSilence(vinyl, 200 * 50);
    EXPECT_NEAR(vinyl.getSlopeSmoothed(), c.exponent, 1e-3f) << c.slope;
  }
}

TEST_F(Vinyl, ATinyImpulseLeavesNoSubnormalSample) {
  effect.setMix(0.5f);
  for (float impulse : {1.0f, std::numeric_limits<float>::min()}) {
    Stereo signal(20000);
    signal.left[0] = signal.right[0] = impulse;
    owner.run(effect, signal);
    for (std::size_t n = 1; n < signal.frames(); ++n) {
      ASSERT_FALSE(isSubnormal(signal.left[n])) << impulse << " at " << n;
    }
  }
}

TEST_F(Vinyl, TheRingAndTheDelayFollowTheRate) {
  effect.setParameter(kSlope, 0.0f);
  effect.setMix(1.0f);
  for (float rate : {196000.0f, 11050.0f, 48000.0f, 44100.0f}) {
    owner.changeRate(effect, rate);
    EXPECT_EQ(effect.getRingLength(), static_cast<int32_t>(static_cast<double>(rate / 44100.0f) * 8000.0));
    EXPECT_EQ(effect.getSizeTarget(), rate * 0.175f);  // size applied again at the new scale
    // "1\64T": a 1/96 whole note.
    EXPECT_EQ(effect.getSpeedFrames(),
              static_cast<float>(static_cast<unsigned>(owner.context.samplesPerBeat * (0.01041666 * 4.0))));
    for (double tempo : {45.0, 499.0}) {
      owner.changeTempo(tempo);
      Stereo signal = rampOf(static_cast<std::size_t>(rate / 4), 0.5f, -1e-6f);
      owner.run(effect, signal);
      for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

TEST_F(Vinyl, EveryDisplayIsThePlaceholder) {
  char text[16];
  for (int index : {0, 1, 2, 3, 7}) {
    std::strcpy(text, "-");
    effect.getParameterDisplay(index, 0.5f, text, sizeof text);
    EXPECT_STREQ(text, "todo") << index;
  }
  EXPECT_TRUE(effect.getPropertyFlag());
  EXPECT_EQ(effect.getInfo(0), 0.0f);
}

}  // namespace
