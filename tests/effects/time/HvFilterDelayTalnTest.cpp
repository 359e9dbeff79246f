// The filter delay: the pass-through until setMix, the filtered delay and
// the mean, the feedback, the Size without and with a table, the tempo
// reaching the delay within a control period, the tone blend, the lines at
// a new rate, and a read position just below 0.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/time/HvFilterDelayTaln.h"
#include "foundation/NoteValueTables.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kFeedback = 1, kTone = 2, kResonance = 3 };

TEST(FilterDelay, StartsWithItsDefaultsAppliedAndItsStateListed) {
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  EXPECT_STREQ(delay.getName(), "filterdelay");
  const char* names[] = {"Size", "Feedback", "Tone", "Resonance"};
  const float defaults[] = {0.4799f, 0.6898f, 0.37f, 0.8398f};
  for (int i = 0; i < HvFilterDelayTaln::kParameterCount; ++i) {
    char text[kEffectNameSize] = {};
    delay.getParameterName(i, text);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ(delay.getValue(i), defaults[i]);
    EXPECT_EQ(delay.getParameter(i), 0.5f);  // the stored values keep 0.5
  }
  EXPECT_FLOAT_EQ(delay.getFeedback(), 0.62082f);
  EXPECT_EQ(delay.getDelayTarget(), 14700.0f);  // 2/3 of a beat without a table
  EXPECT_EQ(delay.getDelay(), 0.0f);
  EXPECT_EQ(delay.getLineLength(), 641456);
  EXPECT_EQ(delay.getLineLeft().capacity, 641457);
  EXPECT_FALSE(delay.getPropertyFlag());
  EXPECT_EQ(owner.regions.size(), 10u);  // two lines and eight state words
  EXPECT_EQ(owner.listeners.size(), 0u);
  {
    HvFilterDelayTaln other(2, &owner.context, nullptr);
    EXPECT_EQ(owner.regions.size(), 20u);
  }
  EXPECT_EQ(owner.regions.size(), 10u);
}

TEST(FilterDelay, TheMixPassesTheInputUntilSetThenFadesToTheFilteredDelay) {
  EffectOwner owner;
  HvFilterDelayTaln dry(1, &owner.context, nullptr);
  HvFilterDelayTaln wet(2, &owner.context, nullptr);
  HvFilterDelayTaln half(3, &owner.context, nullptr);
  wet.setMix(1.0f);
  half.setMix(0.5f);
  Stereo input = rampOf(40000, -0.3f, 2e-5f);
  Stereo a = input, b = input, c = input;
  owner.run(dry, a);
  owner.run(wet, b);
  owner.run(half, c);
  EXPECT_EQ(a.left, input.left);
  EXPECT_EQ(a.right, input.right);
  for (std::size_t n = 0; n < input.frames(); n += 97) {
    ASSERT_NEAR(c.left[n], 0.5f * (input.left[n] + b.left[n]), 1e-6f) << n;
  }
  // The wet output is the filtered delay: silent for the first 14,700 frames but for the filter's offsets.
  EXPECT_LT(std::fabs(b.left[1000]), 1e-12f);
  EXPECT_GT(std::fabs(b.left[30000]), 1e-3f);
}

TEST(FilterDelay, FeedbackTopsAt09) {
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  const float cases[][2] = {{1.0f, 0.9f}, {0.0f, 0.0f}, {2.0f, 0.9f}, {-1.0f, 0.0f}};
  for (const auto& c : cases) {
    delay.setParameter(kFeedback, c[0]);
    EXPECT_FLOAT_EQ(delay.getFeedback(), c[1]) << c[0];
  }
  delay.setParameter(kFeedback, std::nanf(""));
  EXPECT_EQ(delay.getFeedback(), 0.0f);
}

TEST(FilterDelay, SizeWithoutATableDividesFourBeats) {
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  struct Case {
    float value;
    float samples;
  };
  const Case cases[] = {{0.4799f, 14700.0f}, {0.0f, 352800.0f}, {1.0f, 689.0625f}, {2.0f, 689.0625f},
                        {-1.0f, 352800.0f},  {std::nanf(""), 352800.0f}};
  for (const Case& c : cases) {
    delay.setParameter(kSize, c.value);
    EXPECT_EQ(delay.getDelayTarget(), c.samples) << c.value;
  }
  char text[32] = "untouched";
  delay.getParameterDisplay(kSize, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "untouched");
  std::vector<std::string> names{"kept"};
  delay.getValueNames(kSize, names);
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
  EXPECT_EQ(delay.getInfo(0), 0.0f);
  delay.getParameterDisplay(kResonance, 0.25f, text, sizeof text);
  EXPECT_STREQ(text, "25.00 %");
  delay.getParameterDisplay(4, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "50.00 %");
  delay.getParameterDisplay(5, 0.75f, text, sizeof text);
  EXPECT_STREQ(text, "50.00 %");
}

TEST(FilterDelay, WithATableTheSizeIsANoteValueAtEveryControlStep) {
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, &barNoteTable());
  const NoteValueList& list = *barNoteTable().list(0);
  EXPECT_EQ(delay.getInfo(0), list.countFloat());
  std::vector<std::string> names;
  delay.getValueNames(kSize, names);
  ASSERT_EQ(static_cast<int>(names.size()), list.count());
  EXPECT_EQ(names[1], "4 bars");
  delay.setParameter(kSize, 5.0f / 15.0f);  // "bar"
  EXPECT_EQ(delay.getDelayTarget(), 88200.0f);
  char text[32] = {};
  delay.getValueDisplay(kSize, text, sizeof text);
  EXPECT_STREQ(text, "bar");
  owner.context.setTempo(60.0);
  owner.runSilence(delay, 200);
  EXPECT_EQ(delay.getDelayTarget(), 176400.0f);
}

TEST(FilterDelay, ATempoChangeReachesTheDelayWithinOneControlPeriod) {
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  delay.setMix(1.0f);
  owner.runSilence(delay, 200 * 3);
  EXPECT_NEAR(delay.getDelay(), 14700.0f, 0.01f);
  owner.context.setTempo(90.0);  // no listener: the control step reads the tempo
  owner.runSilence(delay, 200);
  EXPECT_EQ(delay.getDelayTarget(), 19600.0f);
  EXPECT_NEAR(delay.getDelay(), 19600.0f, 0.01f);
}

TEST(FilterDelay, ToneBlendsFromTheLowPassTowardsTheHighPass) {
  struct Case {
    float tone;
    float highShare;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 0.8f}, Case{0.5f, 0.1f}}) {
    EffectOwner owner;
    HvFilterDelayTaln delay(1, &owner.context, nullptr);
    delay.setParameter(kSize, 1.0f);  // 689 samples
    delay.setParameter(kTone, c.tone);
    EXPECT_FLOAT_EQ(delay.getGrid().toneAmount, c.highShare) << c.tone;
    Stereo signal = rampOf(3000, 0.4f, -2e-4f);
    owner.run(delay, signal);
    const double low = delay.getLowPassLeft();
    const double high = delay.getHighPassLeft();
    EXPECT_NEAR(delay.getFilteredLeft(), low + (high - low) * delay.getGrid().toneAmount, 1e-6) << c.tone;
  }
}

TEST(FilterDelay, ANewRateSizesTheLinesForTheSameTime) {
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  Stereo signal = rampOf(200000, 0.1f, 0.0f);
  owner.run(delay, signal);
  ASSERT_EQ(delay.getWriteIndex(), 200000);
  struct Case {
    float rate;
    int32_t length;
  };
  for (const Case& c : {Case{11050.0f, 160727}, Case{96000.0f, 1396366}, Case{48000.0f, 698183}}) {
    owner.changeRate(delay, c.rate);
    EXPECT_EQ(delay.getLineLength(), c.length) << c.rate;
    EXPECT_EQ(delay.getLineLengthDouble(), static_cast<double>(c.length)) << c.rate;
    EXPECT_LT(delay.getWriteIndex(), c.length) << c.rate;
    EXPECT_GT(delay.getLineLeft().capacity, c.length) << c.rate;
    // The tone column follows the rate at once.
    EXPECT_FLOAT_EQ(delay.getGrid().rateFactorLocal, c.rate * 2.2675737e-05f) << c.rate;
    owner.runSilence(delay, 2000);
  }
}

TEST(FilterDelay, AReadPositionJustBelowZeroReadsSampleZero) {
  // At 499 BPM a Size of 1 is 165.7 samples: the first frame's delay is
  // 0.83 of a sample with the write head at 0, so the read lands at −0.83.
  EffectOwner owner(44100.0f, 499.0);
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  delay.setParameter(kSize, 1.0f);
  delay.setParameter(kFeedback, 0.0f);
  Stereo signal(1, 0.5f);
  owner.run(delay, signal);
  ASSERT_GT(delay.getDelay(), 0.0f);
  ASSERT_LT(delay.getDelay(), 1.0f);
  EXPECT_EQ(delay.getLineOutLeft(), 0.5f);  // the sample just written, never an extrapolation
}

TEST(FilterDelay, AnAbruptToneAndResonanceChangeKeepsTheFilterStable) {
  // From the top damping row to the top of the grid at once: f follows at
  // once and q only at the next control step, a pair that would diverge.
  EffectOwner owner;
  HvFilterDelayTaln delay(1, &owner.context, nullptr);
  delay.setMix(1.0f);
  for (float value : {0.0f, 1.0f, 0.0f, 1.0f}) {
    for (int i = 0; i < HvFilterDelayTaln::kParameterCount; ++i) delay.setParameter(i, value);
    const float f = delay.getGrid().svfFrequency;
    const float q = delay.getGrid().svfDamping;
    EXPECT_LT(static_cast<double>(delay.getFilterFrequency()) * delay.getFilterFrequency() +
                  2.0 * delay.getFilterFrequency() * q,
              4.0)
        << value;
    EXPECT_LE(delay.getFilterFrequency(), f);
    Stereo signal = rampOf(8820, 0.0f, 0.0f);
    uint32_t state = 7;
    for (float& sample : signal.left) {
      state = state * 1664525u + 1013904223u;
      sample = 0.5f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    signal.right = signal.left;
    owner.run(delay, signal);
    float peak = 0.0f;
    for (float sample : signal.left) peak = std::max(peak, std::fabs(sample));
    EXPECT_LT(peak, 10.0f) << value;
    // Once q has followed, the filter runs on the grid's own f.
    EXPECT_EQ(delay.getFilterFrequency(), delay.getGrid().svfFrequency) << value;
  }
}

}  // namespace
