// The stereo delay: its times in the three modes, the displays, the history
// resampled by a gliding note change, width, feedback and cutoff, start,
// the bar following the tempo, and the parameters applied again after a new
// sample rate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/time/HvDelay.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kDelay = 0, kFeedback = 1, kWidth = 2, kCutoff = 3 };

class StereoDelay : public ::testing::Test {
 protected:
  /** Settles the read head on the delay: blocks of silence until the controller leaves it. */
  void settle(int blocks = 400) { owner.runSilence(effect, static_cast<std::size_t>(blocks) * 200); }

  EffectOwner owner;  // 44.1 kHz, 120 BPM: a bar of 88,200 samples
  HvDelay effect{1, &owner.context};
};

TEST_F(StereoDelay, StartsNamedWithStoredHalvesAndNothingApplied) {
  EXPECT_STREQ(effect.getName(), "Delay");
  const char* names[] = {"Delay", "Feedback", "Width", "Cutoff"};
  for (int i = 0; i < HvDelay::kParameterCount; ++i) {
    char text[kEffectNameSize] = {};
    effect.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ(effect.getParameter(i), 0.5f);
    EXPECT_EQ(effect.getValue(i), 0.0f);
  }
  EXPECT_EQ(effect.getLineLength(), 88200u);
  EXPECT_EQ(effect.getDelay(), 0);
  EXPECT_EQ(effect.getFeedback(), 0.5f);
  EXPECT_EQ(effect.getReadIncrement(), 1.0f);
  EXPECT_EQ(effect.getAllocatedLength(), 0u);
  EXPECT_EQ(owner.listeners.size(), 1u);
  // Two lines and the filters' four states each.
  EXPECT_EQ(owner.regions.size(), 10u);
}

TEST_F(StereoDelay, DelayTimesInTheThreeModes) {
  struct Case {
    int mode;
    float value;
    int32_t samples;
  };
  const Case cases[] = {
      {HvDelay::kFreeTime, 0.0f, 128},    {HvDelay::kFreeTime, 1.0f, 88199},
      {HvDelay::kFreeTime, 0.5f, 44099},  {HvDelay::kFreeTime, 0.001f, 128},
      {7, 1.0f, 88199},                   // any other mode acts as free
      {HvDelay::kNoteTime, 0.0f, 689},    // 1/128: 0.03125 beats
      {HvDelay::kNoteTime, 8.0f / 14.0f, 11025},
      {HvDelay::kNoteTime, 10.0f / 14.0f, 22050},
      {HvDelay::kNoteTime, 1.0f, 88199},  // a whole bar is one sample too long
      {HvDelay::kPitchTime, 60.0f / 126.0f, 163},  // MIDI note 60.5: 269.4 Hz
      {HvDelay::kPitchTime, 0.0f, 5238},  // note 0.5: 8.42 Hz
      // Values outside 0..1 are held.
      {HvDelay::kFreeTime, 2.0f, 88199},  {HvDelay::kFreeTime, -1.0f, 128},
      {HvDelay::kNoteTime, 2.0f, 88199},  {HvDelay::kPitchTime, -5.0f, 5238},
  };
  effect.setOption(-1, 0);
  for (const Case& c : cases) {
    effect.setOption(0, c.mode);
    effect.setParameter(kDelay, c.value);
    EXPECT_EQ(effect.getDelay(), c.samples) << "mode " << c.mode << ", " << c.value;
    EXPECT_EQ(effect.getInfo(0), c.mode == HvDelay::kPitchTime ? 127.0f : 0.0f);
    EXPECT_EQ(effect.getInfo(1), 0.0f);
  }
  // Odd note steps are 1.5 times the even step below them.
  effect.setOption(0, HvDelay::kNoteTime);
  for (int step = 1; step < 14; step += 2) {
    const uint32_t even = effect.noteDelaySamples(static_cast<float>(step - 1) / 14.0f);
    EXPECT_EQ(effect.noteDelaySamples(static_cast<float>(step) / 14.0f), static_cast<uint32_t>(even * 1.5)) << step;
  }
  EXPECT_EQ(effect.getParameter(kDelay), 0.5f);  // values are never stored as shown
}

TEST_F(StereoDelay, DisplaysFollowTheTimeMode) {
  struct Case {
    int mode;
    int index;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {HvDelay::kNoteTime, kDelay, 10.0f / 14.0f, "1/4"}, {HvDelay::kNoteTime, kDelay, 1.0f, "1/1"},
      {HvDelay::kPitchTime, kDelay, 0.4762f, "C3"},      {HvDelay::kFreeTime, kDelay, 0.5f, "50.00 %"},
      {HvDelay::kPitchTime, kFeedback, 0.25f, "25.00 %"}, {HvDelay::kNoteTime, kCutoff, 1.0f, "100.00 %"},
      {HvDelay::kFreeTime, 4, 0.5f, "untouched"},        {HvDelay::kFreeTime, -1, 0.5f, "untouched"},
  };
  for (const Case& c : cases) {
    effect.setOption(0, c.mode);
    char text[32] = "untouched";
    effect.getParameterDisplay(c.index, c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.mode << "/" << c.index;
  }
}

TEST_F(StereoDelay, AGlidingNoteChangeStretchesTheHistoryAJumpLeavesIt) {
  for (int glide : {1, 0}) {
    EffectOwner own;
    HvDelay delay(1, &own.context);
    delay.setOption(0, HvDelay::kNoteTime);
    delay.setOption(-1, glide);
    delay.setParameter(kDelay, 8.0f / 14.0f);  // 1/8: 11,025 samples
    ASSERT_EQ(delay.getDelay(), 11025);
    Stereo signal = rampOf(30000, 0.0f, 1e-5f);
    own.run(delay, signal);
    const uint32_t write = delay.getWriteIndex();
    const std::vector<float> before(delay.getLineLeft().data, delay.getLineLeft().data + delay.getLineLength());

    delay.setParameter(kDelay, 10.0f / 14.0f);  // 1/4: 22,050 samples
    ASSERT_EQ(delay.getDelay(), 22050);
    EXPECT_EQ(delay.getReadIncrement(), 1.0f);
    EXPECT_EQ(delay.getReadPosition(), static_cast<float>(write - 22050));
    const float* after = delay.getLineLeft().data;
    if (glide == 1) {
      // The last 11,025 samples now fill the last 22,050, each one twice.
      for (uint32_t k = 0; k < 22050; ++k) {
        ASSERT_EQ(after[write - 22050 + k], before[write - 11025 + k / 2]) << k;
      }
    } else {
      EXPECT_EQ(std::memcmp(after, before.data(), before.size() * sizeof(float)), 0);
    }
    // Back to the shorter step: the doubled span is compressed into the old one again.
    delay.setParameter(kDelay, 8.0f / 14.0f);
    EXPECT_EQ(delay.getReadPosition(), static_cast<float>(write - 11025));
    for (uint32_t k = 1; k <= 11025; ++k) ASSERT_EQ(after[write - k], before[write - k]) << k;
  }
}

TEST_F(StereoDelay, WidthCrossFeedsTheDelayedChannels) {
  struct Case {
    float width;
    float fromLeft;   // share of the left delayed sample in the left output
    float fromRight;  // share of the right delayed sample in the left output
  };
  const Case cases[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, {0.25f, 0.75f, 0.25f}};
  for (const Case& c : cases) {
    EffectOwner own;
    HvDelay delay(1, &own.context);
    delay.setOption(-1, 0);
    delay.setParameter(kDelay, 0.0f);  // 128 samples
    delay.setParameter(kFeedback, 0.0f);
    delay.setParameter(kWidth, c.width);
    Stereo signal(400);
    signal.left[10] = 1.0f;
    signal.right[10] = 0.5f;
    delay.processWet(signal.left.data(), signal.right.data(), 200);
    delay.processWet(signal.left.data() + 200, signal.right.data() + 200, 200);
    EXPECT_NEAR(signal.left[138], c.fromLeft * 1.0f + c.fromRight * 0.5f, 1e-7f) << c.width;
    EXPECT_NEAR(signal.right[138], c.fromLeft * 0.5f + c.fromRight * 1.0f, 1e-7f) << c.width;
    EXPECT_EQ(delay.getStraightGain(), 1.0f - c.width);
  }
}

TEST_F(StereoDelay, FeedbackTopsAt098AndRepeatsEveryDelay) {
  const float cases[][2] = {{1.0f, 0.98f}, {0.5f, 0.49f}, {0.0f, 0.0f}, {2.0f, 0.98f}, {-1.0f, 0.0f}};
  for (const auto& c : cases) {
    effect.setParameter(kFeedback, c[0]);
    EXPECT_FLOAT_EQ(effect.getFeedback(), c[1]) << c[0];
  }
  effect.setParameter(kFeedback, std::nanf(""));
  EXPECT_EQ(effect.getFeedback(), 0.0f);
  effect.setFeedback(1.0f);
  EXPECT_EQ(effect.getFeedback(), static_cast<float>(static_cast<double>(0.98f)));

  // Unfiltered and dry-free, each repeat is the last times 0.98.
  effect.setOption(-1, 0);
  effect.setParameter(kDelay, 0.0f);
  effect.setMix(1.0f);
  Stereo signal(1000);
  signal.left[0] = 0.5f;
  owner.run(effect, signal);
  EXPECT_FLOAT_EQ(signal.left[128], 0.5f);
  EXPECT_FLOAT_EQ(signal.left[256], 0.49f);
  EXPECT_FLOAT_EQ(signal.left[384], 0.4802f);
}

TEST_F(StereoDelay, CutoffZeroLeavesTheDelayExactlyUnfiltered) {
  struct Case {
    float cutoff;
    bool unfiltered;
  };
  for (const Case& c : {Case{0.0f, true}, Case{0.5f, false}, Case{std::nanf(""), true}}) {
    EffectOwner own;
    HvDelay delay(1, &own.context);
    delay.setOption(-1, 0);
    delay.setParameter(kDelay, 0.0f);
    delay.setParameter(kFeedback, 0.0f);
    delay.setParameter(kCutoff, 0.3f);
    delay.setParameter(kCutoff, c.cutoff);
    delay.setMix(1.0f);
    Stereo signal = rampOf(600, 0.25f, 1e-3f);
    const Stereo input = signal;
    own.run(delay, signal);
    bool same = true;
    for (int n = 128; n < 600; ++n) {
      // What the line holds: the input and the older designs' offset.
      const float expected = static_cast<float>(static_cast<double>(input.left[n - 128]) + static_cast<double>(1e-10f));
      same = same && signal.left[n] == expected;
    }
    EXPECT_EQ(same, c.unfiltered) << c.cutoff;
  }
  // Cutoff 1 gives the coefficient 1; a value whose fourth power exceeds 1 keeps the old one.
  effect.setParameter(kCutoff, 1.0f);
  EXPECT_EQ(effect.getFilterLeft().f, 1.0);
  effect.setParameter(kCutoff, 0.5f);
  effect.setParameter(kCutoff, 1.01f);
  EXPECT_EQ(effect.getFilterLeft().f, 0.0625);
}

TEST_F(StereoDelay, StartWithDelayZeroClearsNothing) {
  Stereo signal = rampOf(500, 0.5f, 0.0f);
  owner.run(effect, signal);
  EXPECT_EQ(effect.start(), 1);
  EXPECT_EQ(effect.getWriteIndex(), 0u);
  EXPECT_EQ(effect.getReadPosition(), 0.0f);
  EXPECT_EQ(effect.getLineLeft().data[0], static_cast<float>(0.5 + static_cast<double>(1e-10f)));

  // With a delay the first `delay` samples go and the write head leads by it.
  effect.setOption(-1, 0);
  effect.setParameter(kDelay, 0.0f);  // 128
  effect.start();
  EXPECT_EQ(effect.getWriteIndex(), 128u);
  EXPECT_EQ(effect.getLineLeft().data[127], 0.0f);
  EXPECT_NE(effect.getLineLeft().data[128], 0.0f);
  EXPECT_EQ(effect.getReadIncrement(), 1.0f);
}

TEST_F(StereoDelay, OptionsAnswerTheirValueAndNoteModeReadsAtOneSamplePerSample) {
  effect.setParameter(kDelay, 0.5f);  // gliding from a full bar: the increment moves
  ASSERT_NE(effect.getReadIncrement(), 1.0f);
  EXPECT_EQ(effect.applyOption(-1, 1), 1);
  EXPECT_NE(effect.getReadIncrement(), 1.0f);
  EXPECT_EQ(effect.applyOption(0, HvDelay::kNoteTime), HvDelay::kNoteTime);
  EXPECT_EQ(effect.getTimeMode(), HvDelay::kNoteTime);
  EXPECT_EQ(effect.getReadIncrement(), 1.0f);
  EXPECT_EQ(effect.applyOption(5, 42), 42);
  EXPECT_EQ(effect.getTimeMode(), HvDelay::kNoteTime);
}

TEST_F(StereoDelay, TheGlideControllerBringsTheHeadsToTheDelay) {
  struct Case {
    float from;
    float to;
  };
  for (const Case& c : {Case{0.5f, 0.1f}, Case{0.1f, 0.5f}, Case{0.3f, 0.301f}}) {
    EffectOwner own;
    HvDelay delay(1, &own.context);
    delay.setOption(-1, 0);
    delay.setParameter(kDelay, c.from);
    delay.setOption(-1, 1);
    delay.setParameter(kDelay, c.to);
    const int32_t target = delay.getDelay();
    own.runSilence(delay, 200);
    // Shrinking, the read head runs faster than the write head; growing,
    // slower, with the squared increment while far short of the delay.
    const float increment = delay.getReadIncrement();
    EXPECT_EQ(increment > 1.0f, c.to < c.from) << increment;
    own.runSilence(delay, 200 * 2000);
    double distance = static_cast<double>(delay.getWriteIndex()) - delay.getReadPosition();
    if (distance < 0) distance += delay.getLineLength();
    // The float read position drops increments within a few thousandths of
    // 1 where its steps are coarse, so the heads settle close to the delay
    // rather than on it.
    EXPECT_NEAR(distance, target, 30.0) << c.from << " to " << c.to;
  }
}

TEST_F(StereoDelay, TheBarFollowsTheTempoAndClearsOnlyWhereItOutgrowsTheLargest) {
  effect.setOption(-1, 0);
  effect.setParameter(kDelay, 0.0f);
  Stereo signal = rampOf(1000, 0.5f, 0.0f);
  owner.run(effect, signal);
  const float* line = effect.getLineLeft().data;

  // The same bar changes nothing, not even the delay.
  effect.setParameter(kDelay, 0.2f);
  const int32_t delay = effect.getDelay();
  const uint32_t write = effect.getWriteIndex();
  const float position = effect.getReadPosition();
  // A current value the delay has not applied: re-applying it would show.
  effect.HvEffect::setParameter(kDelay, 0.7f);
  effect.sampleRateChanged(true);
  EXPECT_EQ(effect.getDelay(), delay);
  EXPECT_EQ(effect.getReadPosition(), position);
  EXPECT_EQ(effect.getWriteIndex(), write);

  struct Step {
    double tempo;
    uint32_t bar;
    bool keepsEchoes;
  };
  const Step steps[] = {
      {130.0, 81415, true},    // the first change of bar: the largest so far is none
      {140.0, 75600, true},    // shorter
      {125.0, 84672, false},   // longer than every bar before
      {130.0, 81415, true},
      {125.0, 84672, true},    // as long as the largest: kept
  };
  bool first = true;
  uint32_t largest = 0;
  for (const Step& step : steps) {
    Stereo more = rampOf(300, 0.5f, 0.0f);
    owner.run(effect, more);
    owner.changeTempo(step.tempo);
    EXPECT_EQ(effect.getLineLength(), step.bar) << step.tempo;
    EXPECT_LT(effect.getWriteIndex(), step.bar);
    // The first change clears (the lines were never sized for a bar), as does a longer one.
    const bool kept = line[(effect.getWriteIndex() + step.bar - 1) % step.bar] != 0.0f;
    EXPECT_EQ(kept, step.keepsEchoes && !first) << step.tempo;
    first = false;
    largest = std::max(largest, step.bar);
    EXPECT_EQ(effect.getAllocatedLength(), largest);
  }
  EXPECT_EQ(effect.getLineLeft().data, line);  // a tempo change never allocates
}

TEST_F(StereoDelay, ANewRateAppliesEveryReceivedValueAgain) {
  effect.setParameter(kDelay, 0.5f);
  effect.setParameter(kFeedback, 0.2f);
  effect.setParameter(kWidth, 0.25f);
  effect.setParameter(kCutoff, 0.5f);
  owner.runSilence(effect, 1000);
  EXPECT_FLOAT_EQ(effect.getFeedback(), 0.196f);
  owner.changeRate(effect, 48000.0f);
  EXPECT_EQ(effect.getLineLength(), 96000u);
  EXPECT_FLOAT_EQ(effect.getFeedback(), 0.196f);
  EXPECT_EQ(effect.getDelay(), 47999);  // half the new bar, less a half sample
  EXPECT_EQ(effect.getWidth(), 0.25f);
  EXPECT_EQ(effect.getFilterLeft().f, 0.0625);
  EXPECT_EQ(effect.getWriteIndex(), 0u);

  // A delay never given a parameter keeps the reset state.
  HvDelay fresh(2, &owner.context);
  owner.changeRate(fresh, 96000.0f);
  EXPECT_EQ(fresh.getFeedback(), 0.5f);
  EXPECT_EQ(fresh.getDelay(), 0);
  EXPECT_EQ(fresh.getWidth(), 0.0f);
  EXPECT_EQ(fresh.getFilterLeft().f, 0.0);
  EXPECT_EQ(fresh.getLineLength(), 192000u);
}

}  // namespace
