// The simple looper: its size modes and displays, the recording that feeds
// it, both captures, the loop's repeats, the de-click, and the bar across
// rate changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/base/SlowestTempo.h"
#include "effects/time/HvLoop.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kDirection = 1, kXFade = 2 };
constexpr int32_t kBar = 88200;  // 44.1 kHz, 120 BPM

class Loop : public ::testing::Test {
 protected:
  EffectOwner owner;
  HvLoop effect{1, &owner.context};
};

TEST_F(Loop, SizeFollowsItsModeAndSmallChangesKeepTheLength) {
  EXPECT_EQ(effect.getBarLength(), kBar);
  EXPECT_EQ(effect.getLoopLength(), 0);  // until the first Size
  char text[32];
  effect.setParameter(kSize, 0.5f);
  EXPECT_EQ(effect.getLoopLength(), 22050);
  effect.getParameterDisplay(kSize, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "50.00");
  // 0.5001 asks for 22,058 frames: within 32 of the loop in force.
  effect.setParameter(kSize, 0.5001f);
  EXPECT_EQ(effect.getLoopLength(), 22050);
  effect.setParameter(kSize, 0.51f);
  EXPECT_EQ(effect.getLoopLength(), 22941);

  effect.setOption(0, HvLoop::kSyncedSize);
  effect.setParameter(kSize, 0.5f);
  EXPECT_EQ(effect.getLoopLength(), 8268);
  EXPECT_EQ(effect.getSizeFade(), 1.0f);  // a note-length change starts the de-click
  effect.getParameterDisplay(kSize, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "1/8 T");
  effect.setParameter(kSize, 1.0f);  // four beats are a bar: one frame less
  EXPECT_EQ(effect.getLoopLength(), kBar - 1);

  effect.getParameterDisplay(kDirection, 0.75f, text, sizeof text);
  EXPECT_STREQ(text, "   50.00");
  effect.getParameterDisplay(kXFade, 0.25f, text, sizeof text);
  EXPECT_STREQ(text, "25.00");
  std::strcpy(text, "untouched");
  effect.getParameterDisplay(3, 0.25f, text, sizeof text);
  EXPECT_STREQ(text, "untouched");
  effect.reset();
  EXPECT_EQ(effect.getSizeMode(), HvLoop::kFreeSize);
  EXPECT_EQ(effect.getLoopLength(), kBar - 1);  // the length stays
}

TEST_F(Loop, PitchedSizesArePeriodsHeldInsideTheBar) {
  std::vector<float> frequencies(HvLoop::kFrequencyCount, 441.0f);
  frequencies[1] = 0.1f;  // a period longer than the bar
  frequencies[2] = 0.0f;  // none at all
  frequencies[128] = std::nanf("");
  HvLoop pitched(1, frequencies.data(), &owner.context);
  pitched.setOption(0, HvLoop::kPitchedSize);
  struct Case {
    float size;
    int32_t frames;
  };
  // Entry trunc(127 v + 1): 64 / 127 picks entry 65.
  const Case cases[] = {
      {64.0f / 127.0f, 100}, {0.0f, kBar - 1}, {1.0f / 127.0f, kBar - 1}, {1.0f, 1}, {65.0f / 127.0f, 100}};
  for (const Case& c : cases) {
    pitched.setParameter(kSize, c.size);  // every change applies, however small
    EXPECT_EQ(pitched.getLoopLength(), c.frames) << c.size;
  }
  char text[16];
  pitched.getParameterDisplay(kSize, 0.5f, text, sizeof text);  // note 63.5 × 127
  EXPECT_STREQ(text, "D#3");
  // Without a table the pitched mode takes the free rule.
  effect.setOption(0, HvLoop::kPitchedSize);
  effect.setParameter(kSize, 0.5f);
  EXPECT_EQ(effect.getLoopLength(), 22050);
}

TEST_F(Loop, AtWetGainZeroThePositionStandsWhileTheInputIsRecorded) {
  effect.setParameter(kSize, 0.5f);
  effect.setParameter(kDirection, 1.0f);
  effect.setMix(0.0f);
  Stereo signal = rampOf(5000, 0.1f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_EQ(effect.getPlayPosition(), 0.0f);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(effect.getShortHistoryWrite(), 5000);
  EXPECT_EQ(effect.getShortHistoryLeft()[4999], input.left[4999]);
}

TEST_F(Loop, AForwardStartPutsTheBarBeforeItIntoThePreRollOldestFirst) {
  effect.setParameter(kSize, 0.5f);
  effect.setParameter(kDirection, 1.0f);
  effect.setParameter(kXFade, 0.0f);
  effect.setMix(1.0f);
  const std::size_t lead = 44100 + 3 * kBar / 2;  // the one-bar ring has wrapped
  Stereo before = rampOf(lead, 1e-6f, 1e-6f);
  const Stereo input = before;
  owner.run(effect, before);
  effect.start();
  EXPECT_EQ(effect.getCaptureDirection(), 1);
  EXPECT_EQ(effect.getSpeed(), 1.0f);
  for (int32_t k = 0; k < kBar; k += 997) {
    ASSERT_EQ(effect.getPreRollLeft()[k], input.left[lead - kBar + k]) << k;
  }
  EXPECT_EQ(effect.getPreRollLeft()[kBar - 1], input.left[lead - 1]);

  // The loop fills with what follows the start; from the second pass on the output repeats it.
  const int32_t n = effect.getLoopLength();
  Stereo after = rampOf(3 * static_cast<std::size_t>(n), 0.5f, -1e-6f);
  const Stereo following = after;
  owner.run(effect, after);
  for (int32_t k = 0; k < 2 * n; ++k) {
    ASSERT_EQ(after.left[static_cast<std::size_t>(n + k)], following.left[static_cast<std::size_t>(k % n)]) << k;
    ASSERT_EQ(after.right[static_cast<std::size_t>(n + k)], following.right[static_cast<std::size_t>(k % n)]) << k;
  }
}

TEST_F(Loop, ABackwardStartLoopsTheTwoBarsBeforeIt) {
  effect.setParameter(kSize, 0.3f);
  effect.setParameter(kDirection, 0.25f);
  effect.setMix(1.0f);
  const std::size_t lead = 2 * kBar + 5000;
  Stereo before = rampOf(lead, 1e-6f, 1e-6f);
  const Stereo input = before;
  owner.run(effect, before);
  effect.start();
  EXPECT_EQ(effect.getCaptureDirection(), -1);
  EXPECT_EQ(effect.getSpeed(), 0.5f);
  for (int32_t k = 0; k < 2 * kBar; k += 1009) {
    ASSERT_EQ(effect.getLoopLeft()[k], input.left[lead - 2 * kBar + k]) << k;
  }
  // After a backward start the lower half of Direction plays forward, the upper half backward.
  effect.setParameter(kDirection, 0.0f);
  EXPECT_EQ(effect.getSpeed(), 1.0f);
  effect.setParameter(kDirection, 1.0f);
  EXPECT_EQ(effect.getSpeed(), -1.0f);
  effect.setParameter(kDirection, 0.5f);  // stands still
  const float position = effect.getPlayPosition();
  owner.runSilence(effect, 1000);
  EXPECT_EQ(effect.getPlayPosition(), position);
}

TEST_F(Loop, ASyncedSizeChangeFadesFromTheLastOutputOverAHundredFrames) {
  effect.setOption(0, HvLoop::kSyncedSize);
  effect.setParameter(kSize, 0.5f);  // 8,268 frames
  effect.setParameter(kDirection, 1.0f);
  effect.setMix(1.0f);
  Stereo lead = rampOf(100000, 0.1f, 1e-6f);
  owner.run(effect, lead);
  effect.start();
  const Stereo fill = rampOf(20000, 0.5f, 1e-6f);
  Stereo played = fill;
  owner.run(effect, played);
  const float last = played.left.back();
  ASSERT_EQ(last, fill.left[19999 % 8268]);
  effect.setParameter(kSize, 0.3f);  // 2,756 frames: the position goes back to 0
  ASSERT_EQ(effect.getLoopLength(), 2756);
  Stereo out = owner.runSilence(effect, 200);
  const float fade = 1.0f - 0.01f;
  EXPECT_NEAR(out.left[0], fill.left[0] * (1.0f - fade) + last * fade, 1e-6f);
  EXPECT_GT(std::fabs(out.left[5] - fill.left[5]), 1e-3f);  // still blending from the held frame
  EXPECT_LE(effect.getSizeFade(), 0.0f);
  for (std::size_t k = 101; k < 200; ++k) ASSERT_EQ(out.left[k], fill.left[k]) << k;
}

TEST_F(Loop, TheBarFollowsTheRateWithArraysForTheSlowestTempo) {
  effect.setParameter(kSize, 1.0f);
  effect.setParameter(kDirection, 1.0f);
  effect.setMix(1.0f);
  for (float rate : {196000.0f, 11050.0f, 48000.0f}) {
    for (double tempo : {45.0, 499.0, 120.0}) {
      owner.context.setTempo(tempo);
      owner.changeRate(effect, rate);
      const int32_t bar = static_cast<int32_t>(owner.context.samplesPerBeat * 4.0f);
      EXPECT_EQ(effect.getBarLength(), bar) << rate << " Hz, " << tempo << " BPM";
      EXPECT_EQ(effect.getArrayBar(), slowestTempoFrames(rate, 4.0));
      EXPECT_EQ(effect.getLoopLength(), static_cast<int32_t>((bar - 2.0) * 1.0 * 1.0) + 1);  // Size again
      EXPECT_EQ(effect.getStatus(), kStatusReady);
      effect.start();
      Stereo signal = rampOf(static_cast<std::size_t>(rate / 2), 0.3f, -1e-6f);
      owner.run(effect, signal);
      for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

}  // namespace
