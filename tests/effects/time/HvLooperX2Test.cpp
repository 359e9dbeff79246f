// The repeating segment looper: the factors per repeat, the phases of a
// repeat and the captures that enter them, the sound lengths, the reads past
// the recording, and the bar across rate and tempo changes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/time/HvLooperX2.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kEnv = 1, kSizeChange = 2, kPitchChange = 3, kGate = 4 };
using Phase = HvLooperX2::Phase;
constexpr uint32_t kBar = 88200;
constexpr uint32_t kEighth = 11025;

// The rate of each repeat that begins within `frames` frames, in order (the first one included).
std::vector<float> ratesOfRepeats(EffectOwner& owner, HvLooperX2& effect, std::size_t frames) {
  std::vector<float> rates{effect.getRate()};
  Phase last = effect.getPhase();
  Stereo block(1);
  for (std::size_t n = 0; n < frames; ++n) {
    owner.run(effect, block);
    if (effect.getPhase() == Phase::attack && last != Phase::attack) rates.push_back(effect.getRate());
    last = effect.getPhase();
  }
  return rates;
}

TEST(LooperX2, ChangeFactorsSnapToOneNearTheMiddle) {
  struct Case {
    float value;
    float size;
    float pitch;
  };
  const Case cases[] = {{0.5f, 1.0f, 1.0f},     {0.495f, 1.0f, 1.0f}, {0.5099f, 1.0f, 1.0f},
                        {0.48f, 0.98f, 0.994f}, {1.0f, 1.5f, 1.15f},  {0.0f, 0.5f, 0.85f}};
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  for (const Case& c : cases) {
    effect.setParameter(kSizeChange, c.value);
    effect.setParameter(kPitchChange, c.value);
    EXPECT_FLOAT_EQ(effect.getSizeChange(), c.size) << c.value;
    EXPECT_FLOAT_EQ(effect.getPitchChange(), c.pitch) << c.value;
  }
}

TEST(LooperX2, EachRepeatReadsFasterUpToFourTimes) {
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  effect.setParameter(kPitchChange, 1.0f);  // × 1.15 per repeat
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  const std::vector<float> rates = ratesOfRepeats(owner, effect, 14 * kEighth);
  ASSERT_GE(rates.size(), 13u);
  for (std::size_t k = 0; k < rates.size(); ++k) {
    const double expected = std::min(std::pow(1.15, static_cast<double>(k)), 4.0);
    EXPECT_NEAR(rates[k], expected, 1e-4 * expected) << "repeat " << k + 1;
  }
  EXPECT_EQ(rates[10], 4.0f);  // from the eleventh repeat on
}

TEST(LooperX2, SlowerRepeatsThatOutlastTheirLengthStillEnd) {
  // At P.Chng 0 each repeat sounds longer than it lasts: its rest begins past its end, and ends at once.
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  effect.setParameter(kPitchChange, 0.0f);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  const std::vector<float> rates = ratesOfRepeats(owner, effect, 8 * kEighth);
  ASSERT_GE(rates.size(), 4u);
  EXPECT_NEAR(rates[3], 0.85f * 0.85f * 0.85f, 1e-5f);
}

TEST(LooperX2, ACaptureFromIdleSoundsAtOnceAndOneInTheRestFadesIn) {
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  effect.setParameter(kEnv, 0.0f);
  effect.setMix(1.0f);
  // Not playing: the block passes and nothing is recorded.
  Stereo idle = rampOf(500, 0.2f, 1e-4f);
  const Stereo input = idle;
  owner.run(effect, idle);
  EXPECT_EQ(idle.left, input.left);
  EXPECT_EQ(effect.getLoopLeft().data[0], 0.0f);

  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getPhase(), Phase::sustain);  // full level, no fade-in
  EXPECT_EQ(effect.getSoundLength(), static_cast<uint32_t>((kEighth - 40) * (0.1f) + 40.0f));
  owner.runSilence(effect, 2000);
  EXPECT_EQ(effect.getPhase(), Phase::rest);
  effect.setParameter(kGate, 0.5f);
  EXPECT_EQ(effect.getPhase(), Phase::attack);
  EXPECT_EQ(effect.getPlayPosition(), 0.0f);

  // While sounding, a capture fades out first and then reads the new recording in step with it.
  owner.runSilence(effect, 20);
  ASSERT_EQ(effect.getPhase(), Phase::attack);
  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getPhase(), Phase::release);
  owner.runSilence(effect, 40);
  EXPECT_EQ(effect.getPhase(), Phase::attack);
  EXPECT_EQ(effect.getPlayPosition(), 40.0f);  // the 40 frames of the fade-out since the capture
}

TEST(LooperX2, LaterRepeatsSoundAtLeastEightyFrames) {
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  effect.setParameter(kSize, 0.0f);  // "1\128T": 459 frames
  effect.setParameter(kEnv, 0.0f);
  effect.setParameter(kSizeChange, 0.0f);  // halves each repeat, down to 322 frames
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getRepeatLength(), 459u);
  EXPECT_EQ(effect.getSoundLength(), static_cast<uint32_t>((459 - 40) * 0.1 + 40.0));  // 81
  owner.runSilence(effect, 459);
  // Below 1,932 frames a repeat shrinks by 1 − (1 − 0.5)²: 459 × 0.75, held at 322.
  EXPECT_EQ(effect.getRepeatLength(), 344u);
  EXPECT_EQ(effect.getSoundLength(), static_cast<uint32_t>((343 - 40) * 0.1 + 80.0));
  owner.runSilence(effect, 400);
  EXPECT_EQ(effect.getRepeatLength(), 322u);
}

TEST(LooperX2, WithEnvOneTheRepeatsGoOnAndReadsPastTheRecordingAreSilent) {
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  effect.setParameter(kSize, 1.0f);  // a bar
  effect.setParameter(kPitchChange, 1.0f);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  Stereo signal = rampOf(kBar, 0.5f, -1e-6f);
  owner.run(effect, signal);
  EXPECT_FALSE(effect.isRecording());
  // At four times the rate a repeat reads past the bar it recorded: silence there, nothing outside.
  for (int repeat = 0; repeat < 15; ++repeat) {
    Stereo out = owner.runSilence(effect, kBar);
    float peak = 0.0f;
    for (float sample : out.left) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.1f) << repeat;
  }
  EXPECT_EQ(effect.getRate(), 4.0f);
  effect.setParameter(kGate, 0.0f);
  EXPECT_EQ(effect.getPhase(), Phase::idle);
}

TEST(LooperX2, TheBarFollowsRateAndTempoKeepingTheRecordingOnlyForATempo) {
  EffectOwner owner;
  HvLooperX2 effect(1, &owner.context, nullptr);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  Stereo signal(3000, 0.25f);
  owner.run(effect, signal);
  owner.changeTempo(60.0);
  EXPECT_EQ(effect.getBarLength(), 2 * kBar);
  EXPECT_EQ(effect.getLoopLeft().data[100], 0.25f);  // kept
  EXPECT_EQ(effect.getPendingLoopLength(), 2 * kEighth);
  owner.changeRate(effect, 48000.0f);
  EXPECT_EQ(effect.getBarLength(), 192000u);
  EXPECT_EQ(effect.getLoopLeft().data[100], 0.0f);  // a new rate loses it
  EXPECT_EQ(effect.getPendingLoopLength(), 24000u);
  for (float rate : {196000.0f, 11050.0f}) {
    owner.changeRate(effect, rate);
    for (double tempo : {45.0, 499.0}) {
      owner.changeTempo(tempo);
      EXPECT_EQ(effect.getBarLength(), static_cast<uint32_t>(owner.context.samplesPerBeat * 4.0f));
      EXPECT_LE(effect.getRepeatLength(), effect.getBarLength());
      effect.setParameter(kGate, static_cast<float>(tempo) / 1000.0f);
      Stereo run = rampOf(static_cast<std::size_t>(rate), 0.3f, -1e-6f);
      owner.run(effect, run);
      for (float sample : run.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

}  // namespace
