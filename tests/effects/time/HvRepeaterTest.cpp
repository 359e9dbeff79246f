// The repeater: idle pass-through, the capture under the dry-scaled input,
// the gate's changes, the passes with their count and levels, and the slice
// length held to its buffers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects/time/HvRepeater.h"
#include "foundation/NoteValueTables.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kRepeats = 1, kFeedback = 2, kDry = 3, kGate = 4 };

// "1\32" of the sixteen values: 2,756 frames at 120 BPM.
constexpr float kSize32nd = 10.0f / 15.0f;
constexpr uint32_t kSlice = 2756;
constexpr std::size_t kTick = 200;

class Repeater : public ::testing::Test {
 protected:
  EffectOwner owner;
  HvRepeater effect{1, &owner.context, nullptr};
};

TEST_F(Repeater, IdleBlocksPassUnchanged) {
  Stereo signal = rampOf(3000, 0.1f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
  EXPECT_EQ(effect.getDryLevel(), 1.0f);  // a fresh effect keeps the input at full level
  EXPECT_EQ(effect.getRepeatsLeft(), 0u);
}

TEST_F(Repeater, TheGateRecordsOneSliceUnderTheDryScaledInput) {
  effect.setParameter(kSize, kSize32nd);
  effect.setParameter(kDry, 0.5f);
  effect.setParameter(kGate, 1.0f);
  ASSERT_TRUE(effect.isCapturing());
  EXPECT_EQ(effect.getLoopLength(), kSlice);
  Stereo signal = rampOf(3000, 0.1f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_FALSE(effect.isCapturing());
  // The capture ends inside a block: the rest of it is only scaled, the passes start with the next.
  for (std::size_t n = 0; n < 2800; ++n) ASSERT_EQ(signal.left[n], 0.5f * input.left[n]) << n;
  for (uint32_t n = 0; n < kSlice; ++n) ASSERT_EQ(effect.getLoopLeft().data[n], input.left[n]) << n;
  EXPECT_EQ(effect.getLoopLeft().data[kSlice], 0.0f);
  EXPECT_EQ(signal.left[2800], 0.5f * input.left[2800] + input.left[0]);
}

TEST_F(Repeater, GateChangesRestoreTheLevelOrStop) {
  effect.setParameter(kSize, kSize32nd);
  effect.setParameter(kFeedback, 0.5f);
  effect.setParameter(kGate, 1.0f);
  owner.runSilence(effect, 3 * kSlice + 600);
  EXPECT_LT(effect.getPassLevel(), 1.0f);
  const uint32_t repeats = effect.getRepeatsLeft();
  effect.setParameter(kGate, 0.5f);  // only the level comes back
  EXPECT_EQ(effect.getPassLevel(), 1.0f);
  EXPECT_FALSE(effect.isCapturing());
  EXPECT_EQ(effect.getRepeatsLeft(), repeats);
  effect.setParameter(kGate, 0.5f);  // the same value: nothing
  effect.setParameter(kGate, 0.0f);
  Stereo signal = rampOf(kTick, 0.3f, 1e-3f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
}

TEST_F(Repeater, RepeatsSetTheNumberOfPassesEachAtTheLastLevelTimesFeedback) {
  struct Case {
    float repeats;
    uint32_t passes;
  };
  for (const Case& c : {Case{1.0f, 16}, Case{0.5f, 9}, Case{0.0f, 1}}) {
    EffectOwner own;
    HvRepeater repeater(1, &own.context, nullptr);
    repeater.setParameter(kSize, kSize32nd);
    repeater.setParameter(kRepeats, c.repeats);
    repeater.setParameter(kFeedback, 0.5f);
    repeater.setParameter(kDry, 0.0f);
    repeater.setParameter(kGate, 1.0f);
    Stereo slice(kSlice + 44, 1.0f);  // a capture of ones, ending inside the 14th block
    own.run(repeater, slice);
    ASSERT_EQ(repeater.getRepeatsLeft(), c.passes) << c.repeats;
    Stereo out = own.runSilence(repeater, (c.passes + 1) * kSlice);
    // Each block keeps the level of its start: a pass that ends inside one goes on at that level.
    float level = 1.0f;
    for (uint32_t pass = 0; pass < c.passes; ++pass) {
      const std::size_t first = pass * kSlice;
      const std::size_t blockStart = first - first % kTick;
      const float expected = pass > 0 && first != blockStart ? level / 0.5f : level;
      EXPECT_EQ(out.left[first], expected) << c.repeats << ", pass " << pass;
      EXPECT_EQ(out.left[blockStart + kTick], level) << c.repeats << ", pass " << pass;
      level *= 0.5f;
    }
    EXPECT_EQ(repeater.getRepeatsLeft(), 0u);
    EXPECT_EQ(repeater.getPassLevel(), level);
    EXPECT_EQ(out.left[c.passes * kSlice], 0.0f) << c.repeats;  // the passes are over: the dry share, 0
  }
}

TEST_F(Repeater, TheSliceIsHeldToItsBuffers) {
  // The bar list's "Off" has no length: one frame is captured. Its "4 bars" fit even at 45 BPM.
  EffectOwner slow(44100.0f, 45.0);
  HvRepeater repeater(1, &slow.context, &barNoteTable());
  repeater.setParameter(kSize, 0.0f);
  repeater.setParameter(kGate, 1.0f);
  EXPECT_EQ(repeater.getLoopLength(), 1u);
  slow.runSilence(repeater, 1000);
  repeater.setParameter(kGate, 0.0f);
  repeater.setParameter(kSize, 1.0f / 15.0f);
  repeater.setParameter(kGate, 1.0f);
  EXPECT_EQ(repeater.getLoopLength(), 16u * 58800u);
  EXPECT_GE(static_cast<uint32_t>(repeater.getLoopLeft().capacity), repeater.getLoopLength());
}

TEST_F(Repeater, BuffersFollowRateAndTempoAndTheSliceKeepsItsLength) {
  effect.setParameter(kSize, kSize32nd);
  effect.setParameter(kGate, 1.0f);
  owner.runSilence(effect, 1000);
  for (float rate : {196000.0f, 11050.0f, 48000.0f}) {
    owner.changeRate(effect, rate);
    for (double tempo : {45.0, 499.0}) {
      owner.changeTempo(tempo);
      EXPECT_EQ(effect.getLoopLeft().size, static_cast<int>(owner.context.samplesPerBeat * 4.0f));
      EXPECT_EQ(effect.getLoopLength(), kSlice);
      Stereo signal = rampOf(30000, 0.4f, -2e-5f);
      owner.run(effect, signal);
      for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
  EXPECT_EQ(effect.getLoopLeft().capacity, 1045333);  // a bar at 45 BPM and 196 kHz; it never shrinks
}

}  // namespace
