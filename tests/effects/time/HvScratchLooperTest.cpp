// The scratch looper: its span and steps, the head's wave from the newest
// frame, the blend of a change during play, the ring across tempo changes
// and blocks of any length, the displays and the fixed report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "effects/time/HvScratchLooper.h"
#include "foundation/LibraryGlobals.h"
#include "tests/effects/time/GatedEffectOwner.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kFwdSpin = 1, kFwdSlope = 2, kBwdSpin = 3, kBwdSlope = 4, kGate = 5 };
constexpr int32_t kTwoBeats = 44100;
constexpr float kHalfPi = 3.14159265f * 0.5f;

class ScratchLooper : public ::testing::Test {
 protected:
  EffectOwner owner;
  HvScratchLooper effect{1, &owner.context, nullptr};
};

TEST_F(ScratchLooper, SizeOneSpansTheTwoBeatRing) {
  EXPECT_EQ(effect.getRingLength(), kTwoBeats);
  EXPECT_EQ(effect.getPendingLoopLength(), kTwoBeats);
  EXPECT_FALSE(effect.isActive());  // Gate 0 at construction
  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getLoopLength(), kTwoBeats);
  EXPECT_EQ(effect.getPhase(), static_cast<double>(kHalfPi));
  effect.setParameter(kGate, 1.0f);  // the same value: nothing
  EXPECT_FALSE(effect.isRetriggerPending());
  EXPECT_FLOAT_EQ(triangleFromPhase(kHalfPi), 1.0f);
  EXPECT_FLOAT_EQ(triangleFromPhase(3.0f * kHalfPi), -1.0f);
  EXPECT_FLOAT_EQ(triangleFromPhase(0.0f), 0.0f);
}

TEST_F(ScratchLooper, AFastSpinCountsMoreFromIdleThanInPlay) {
  const float k = kHalfPi / static_cast<float>(kTwoBeats / 2);
  struct Case {
    float spin;
    float fromIdle;  // in units of k
    float inPlay;
  };
  const Case cases[] = {{0.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 1.0f}, {0.51f, 0.5f + 0.51f * 3.75f, 0.5f + 0.51f * 3.0f}};
  for (const Case& c : cases) {
    EffectOwner own;
    HvScratchLooper scratch(1, &own.context, nullptr);
    scratch.setParameter(kFwdSpin, c.spin);
    scratch.setParameter(kBwdSpin, c.spin);
    scratch.setMix(1.0f);
    scratch.setParameter(kGate, 1.0f);
    EXPECT_NEAR(scratch.getFwdStep(), c.fromIdle * k, 1e-9f) << c.spin;
    EXPECT_NEAR(scratch.getBwdStep(), c.fromIdle * k, 1e-9f) << c.spin;
    scratch.setParameter(kFwdSpin, 0.9f);  // a change taken over in play
    scratch.setParameter(kFwdSpin, c.spin);
    own.runSilence(scratch, 200);
    EXPECT_NEAR(scratch.getFwdStep(), c.inPlay * k, 1e-9f) << c.spin;
  }
}

TEST_F(ScratchLooper, TheHeadStartsAtTheNewestFrameAndRepeatsEvery88200Frames) {
  effect.setMix(1.0f);
  Stereo lead = rampOf(60000, 0.1f, 1e-6f);
  owner.run(effect, lead);
  effect.setParameter(kGate, 1.0f);
  Stereo out = owner.runSilence(effect, 3 * 88200);
  // The head moves back from the newest frame, one frame a frame at slope 0.5, over the newest
  // 800 frames that the capture fades out.
  for (std::size_t n : {300u, 400u, 700u}) {
    EXPECT_NEAR(out.left[n], lead.left[60000 - n] * static_cast<float>(n) / 800.0f, 2e-3f) << n;
  }
  EXPECT_NEAR(out.left[2000], lead.left[58000], 2e-3f);
  // At the default spins a quarter of the wave takes half the span: a whole one, 88,200 frames.
  for (std::size_t n = 200; n < 88200; n += 37) {
    ASSERT_NEAR(out.left[n + 88200], out.left[n], 2e-4f) << n;
    ASSERT_NEAR(out.right[n + 88200], out.right[n], 2e-4f) << n;
  }
}

TEST_F(ScratchLooper, AChangeDuringPlayComesInWithTheBlend) {
  effect.setMix(1.0f);
  Stereo lead = rampOf(50000, 0.2f, 1e-6f);
  owner.run(effect, lead);
  effect.setParameter(kGate, 1.0f);
  owner.runSilence(effect, 400);
  effect.setParameter(kBwdSlope, 1.0f);
  EXPECT_TRUE(effect.isRetriggerPending());
  owner.runSilence(effect, 200);
  EXPECT_FALSE(effect.isRetriggerPending());
  EXPECT_EQ(effect.getBlendFrames(), 1024 - 200);
  // A change while the blend runs waits for the next block that finds it over.
  effect.setParameter(kBwdSpin, 0.7f);
  owner.runSilence(effect, 800);
  EXPECT_TRUE(effect.isRetriggerPending());
  owner.runSilence(effect, 200);  // the blend ends inside this block
  EXPECT_TRUE(effect.isRetriggerPending());
  EXPECT_EQ(effect.getBlendFrames(), 0);
  owner.runSilence(effect, 200);
  EXPECT_FALSE(effect.isRetriggerPending());
  // A new gate while active refills the capture and takes the set over with the blend.
  effect.setParameter(kGate, 0.5f);
  EXPECT_TRUE(effect.isRetriggerPending());
  EXPECT_EQ(effect.getPhase(), static_cast<double>(kHalfPi));
}

TEST_F(ScratchLooper, TheSpanStaysInsideAShorterRingAndAnyBlockLengthIsRecorded) {
  HvScratchLooper slow(2, &owner.context, nullptr);
  owner.changeTempo(45.0);
  EXPECT_EQ(slow.getRingLength(), 117600);
  slow.setMix(1.0f);
  slow.setParameter(kGate, 1.0f);
  EXPECT_EQ(slow.getLoopLength(), 117600);
  owner.changeTempo(499.0);  // the ring shrinks under the span in force
  EXPECT_EQ(slow.getRingLength(), static_cast<int32_t>(owner.context.samplesPerBeat * 2.0f));
  EXPECT_LE(slow.getLoopLength(), slow.getRingLength());
  // A block longer than the ring (the runner would split it) wraps as often as it needs.
  Stereo block = rampOf(25000, 0.4f, -1e-5f);
  slow.process(block.left.data(), block.right.data(), 25000);
  EXPECT_EQ(slow.getRingWrite(), 25000 % slow.getRingLength());
  for (float sample : block.left) ASSERT_TRUE(std::isfinite(sample));
  for (float rate : {196000.0f, 11050.0f, 48000.0f}) {
    owner.changeRate(slow, rate);
    EXPECT_EQ(slow.getRingLength(), static_cast<int32_t>(owner.context.samplesPerBeat * 2.0f));
    EXPECT_EQ(slow.getStatus(), kStatusReady);
    slow.setParameter(kGate, rate / 1e6f);
    Stereo signal = rampOf(static_cast<std::size_t>(rate), 0.3f, -1e-6f);
    owner.run(slow, signal);
    for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
  }
}

TEST_F(ScratchLooper, DisplaysAndTheFixedReport) {
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  testing_support::ScriptedInteraction interaction;
  char text[32];
  effect.getParameterDisplay(kSize, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "1\\2");
  effect.getParameterDisplay(kFwdSpin, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "0.00 %");
  effect.getParameterDisplay(kBwdSlope, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "100 %");
  effect.getParameterDisplay(kGate, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "TODO");
  std::strcpy(text, "untouched");
  effect.getParameterDisplay(6, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "untouched");
  effect.setParameter(6, 0.5f);
  ASSERT_EQ(interaction.boxes.size(), 1u);
  EXPECT_EQ(interaction.boxes[0].text, "unknown parameter called in HvScratchLooper::setParameter");
  EXPECT_EQ(interaction.boxes[0].title, "Pelkor");
  EXPECT_EQ(effect.getInfo(0), 10.0f);
  EXPECT_TRUE(effect.hasFeature(1));
  EXPECT_TRUE(effect.hasFeature(3));
  EXPECT_FALSE(effect.hasFeature(2));
}

}  // namespace
