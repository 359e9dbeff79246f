// The tempo-synced looper: its lengths, the loop's repeats through the
// playback filter, the decay, the gate's capture and re-capture, the live
// recording, and the buffers across rate and tempo changes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/base/SlowestTempo.h"
#include "effects/time/HvLooperX.h"
#include "foundation/NoteValueTables.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kDirection = 1, kXFade = 2, kDecay = 3, kGate = 4 };
constexpr int32_t kBar = 88200;
constexpr int32_t kEighth = 11025;

class LooperX : public ::testing::Test {
 protected:
  EffectOwner owner;
  HvLooperX effect{1, &owner.context, nullptr};
};

TEST_F(LooperX, SizeIsANoteValueLongestFirstAndSmallChangesAreIgnored) {
  EXPECT_EQ(effect.getPendingLoopLength(), kEighth);  // the default 0.6
  char text[32];
  effect.getParameterDisplay(kSize, 0.6f, text, sizeof text);
  EXPECT_STREQ(text, "1\\8");
  std::vector<std::string> names{"kept"};
  effect.getValueNames(kSize, names);
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names[1], "1\\128T");
  EXPECT_EQ(names[16], "bar");
  EXPECT_EQ(effect.getInfo(0), 16.0f);
  effect.getParameterDisplay(kDirection, 0.75f, text, sizeof text);
  EXPECT_STREQ(text, "50.00 %");
  effect.getParameterDisplay(kXFade, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "100 %");

  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getLoopLength(), kEighth);
  // "1\8T" (7,349 frames) is a change; "1\8" again lies within 32 frames of the length in force.
  effect.setParameter(kSize, 1.0f - 7.0f / 15.0f);
  EXPECT_EQ(effect.getPendingLoopLength(), 7349);
  effect.setParameter(kSize, 0.6f);
  EXPECT_EQ(effect.getPendingLoopLength(), 7349);
  EXPECT_FLOAT_EQ(effect.getDecayTime(), 0.515f);  // as if Decay 0.5 had been applied
}

TEST_F(LooperX, LengthsStayInsideTheBar) {
  HvLooperX bars(2, &owner.context, &barNoteTable());
  bars.setParameter(kSize, 14.0f / 15.0f);  // "4 bars"
  EXPECT_EQ(bars.getPendingLoopLength(), kBar);
  bars.setMix(1.0f);
  bars.setParameter(kGate, 1.0f);
  EXPECT_EQ(bars.getLoopLength(), kBar);
  bars.setParameter(kSize, 1.0f);  // "Off", no length at all
  EXPECT_EQ(bars.getPendingLoopLength(), 1);
  Stereo signal = rampOf(kBar + 5000, 0.5f, -1e-6f);
  owner.run(bars, signal);
  EXPECT_EQ(bars.getLoopLength(), 1);
  for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
}

TEST_F(LooperX, WithTheMixAtOneTheLoopRepeatsEveryLoopLength) {
  effect.setParameter(kXFade, 0.0f);
  effect.setParameter(kDecay, 1.0f);
  effect.setMix(1.0f);
  Stereo lead = rampOf(20000, 0.2f, 1e-5f);
  owner.run(effect, lead);
  effect.setParameter(kGate, 1.0f);
  Stereo signal(5 * kEighth);
  fillWithSines(signal);
  owner.run(effect, signal);
  for (std::size_t n = kEighth; n + kEighth < signal.frames(); ++n) {
    ASSERT_NEAR(signal.left[n + kEighth], signal.left[n], 1e-5f) << n;
    ASSERT_NEAR(signal.right[n + kEighth], signal.right[n], 1e-5f) << n;
  }
}

TEST_F(LooperX, DecayZeroFadesTheLoopOutIn45Ms) {
  effect.setParameter(kDecay, 0.0f);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getEnvelope(), 1.0f);
  owner.runSilence(effect, 1984);  // 45 ms are 1984.5 frames
  EXPECT_GT(effect.getEnvelope(), 0.0f);
  owner.runSilence(effect, 1);
  EXPECT_EQ(effect.getEnvelope(), 0.0f);
  // From about 0.9897 on it never fades.
  effect.setParameter(kDecay, 0.99f);
  effect.setParameter(kGate, 0.0f);
  effect.setParameter(kGate, 1.0f);
  owner.runSilence(effect, 100000);
  EXPECT_EQ(effect.getEnvelope(), 1.0f);
}

TEST_F(LooperX, ANewGateValueWhilePlayingRecapturesWithTheBlend) {
  effect.setParameter(kDecay, 0.5f);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  owner.runSilence(effect, 20000);
  const float faded = effect.getEnvelope();
  EXPECT_LT(faded, 0.9f);
  effect.setParameter(kGate, 0.5f);
  EXPECT_EQ(effect.getRestartFade(), 64.0f);
  EXPECT_EQ(effect.getPlayPosition(), 0.0f);
  EXPECT_EQ(effect.getLoopWrite(), 0);
  owner.runSilence(effect, 10);
  effect.setParameter(kGate, 0.5f);  // the same value: captured once
  EXPECT_EQ(effect.getRestartFade(), 54.0f);
  owner.runSilence(effect, 54);
  EXPECT_EQ(effect.getRestartFade(), 0.0f);
  // The blend raised the level by 1/64 a frame up to full, the decay taking its share each frame.
  const float decayPerFrame = 1.0f / (44.1f * 0.515f * 1500.0f);
  EXPECT_NEAR(effect.getEnvelope(), 1.0f - decayPerFrame, 1e-5f);
  effect.setParameter(kGate, 0.0f);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(LooperX, TheHistoryRecordsAlwaysAndTheLoopUntilItIsFull) {
  Stereo lead = rampOf(3000, 0.1f, 1e-4f);
  const Stereo input = lead;
  owner.run(effect, lead);
  EXPECT_EQ(lead.left, input.left);  // idle: unchanged
  effect.setParameter(kGate, 1.0f);
  EXPECT_EQ(effect.getPreRollLeft().data[kBar - 1], input.left[2999]);  // the pre-roll ends with the newest frame
  effect.setParameter(kGate, 0.0f);                                     // playback stops; the loop's recording goes on
  owner.runSilence(effect, 2 * kBar);
  EXPECT_FALSE(effect.isRecording());
  EXPECT_EQ(effect.getLoopWrite(), 2 * kBar - 2);
}

TEST_F(LooperX, DirectionZeroFreezesThePosition) {
  effect.setParameter(kDirection, 0.0f);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  owner.runSilence(effect, 5000);
  EXPECT_EQ(effect.getPlayPosition(), 0.0f);
}

TEST_F(LooperX, BuffersAndLengthsFollowRateAndTempoWhilePlaying) {
  effect.setParameter(kSize, 1.0f);  // a bar
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  for (float rate : {196000.0f, 11050.0f, 48000.0f}) {
    owner.changeRate(effect, rate);
    EXPECT_GE(effect.getLoopLeft().capacity, 2 * slowestTempoFrames(rate, 4.0));
    for (double tempo : {45.0, 499.0}) {
      owner.changeTempo(tempo);
      const int32_t bar = static_cast<int32_t>(owner.context.samplesPerBeat * 4.0f);
      EXPECT_EQ(effect.getBarLength(), bar) << rate << " Hz, " << tempo << " BPM";
      EXPECT_EQ(effect.getPendingLoopLength(), bar);
      EXPECT_LE(effect.getLoopLength(), bar);
      effect.setParameter(kGate, static_cast<float>(tempo) / 1000.0f);  // captured again
      Stereo signal = rampOf(static_cast<std::size_t>(rate), 0.3f, -1e-6f);
      owner.run(effect, signal);
      for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

}  // namespace
