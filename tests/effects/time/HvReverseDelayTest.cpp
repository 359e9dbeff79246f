// The reverse delay: the segment and its toggle, the dip, the selector that
// brings the reversal in, the reversed segments themselves, the state after
// a reset, the reports and the stores across rate and tempo changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/base/SlowestTempo.h"
#include "effects/time/HvReverseDelay.h"
#include "tests/effects/time/GatedEffectOwner.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace gated_effects;

constexpr float kHalfBar = 44100.0f;  // two beats at 44.1 kHz and 120 BPM

// Runs `frames` frames of silence one at a time, collecting what `probe` reads after each.
template <typename Probe>
std::vector<float> probeFrames(EffectOwner& owner, HvReverseDelay& effect, int frames, Probe probe) {
  std::vector<float> seen;
  Stereo frame(1);
  for (int n = 0; n < frames; ++n) {
    owner.run(effect, frame);
    seen.push_back(probe(effect));
  }
  return seen;
}

TEST(ReverseDelay, TheSegmentIsAShareOfFourBeatsHeldInZeroToOne) {
  EffectOwner owner;
  HvReverseDelay effect(1, &owner.context);
  EXPECT_EQ(effect.getSegmentLength(), 4.0f * 22050.0f);  // the parameter copy starts at 1
  struct Case {
    float value;
    float length;
  };
  const Case cases[] = {{0.5f, kHalfBar}, {2.0f, 88200.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 22050.0f}};
  for (const Case& c : cases) {
    effect.setParameter(0, c.value);
    EXPECT_EQ(effect.getSegmentLength(), c.length) << c.value;
    if (!std::isnan(c.value)) {
      EXPECT_EQ(effect.getValue(0), c.value);  // stored as received
    }
  }
}

TEST(ReverseDelay, ASegmentOfNoneOrOneFrameFlipsTheToggleEveryFrame) {
  for (float value : {0.0f, 1.5f / 88200.0f}) {
    EffectOwner owner;
    HvReverseDelay effect(1, &owner.context);
    effect.setParameter(0, value);
    EXPECT_LE(effect.getSegmentLength(), 1.0f);
    const std::vector<float> toggles = probeFrames(owner, effect, 8, [](HvReverseDelay& e) { return e.getToggle(); });
    EXPECT_EQ(toggles, (std::vector<float>{1, 0, 1, 0, 1, 0, 1, 0})) << value;
  }
}

TEST(ReverseDelay, TheLast32FramesOfASegmentDipToHalfAndSegmentsBelow32HaveNoDip) {
  struct Case {
    float frames;
    float lowest;
    int dipped;
  };
  for (const Case& c : {Case{100.0f, 0.5f, 31}, Case{31.0f, 1.0f, 0}}) {
    EffectOwner owner;
    HvReverseDelay effect(1, &owner.context);
    effect.setParameter(0, (c.frames + 0.5f) / 88200.0f);
    ASSERT_EQ(effect.getSegmentLength(), c.frames);
    const std::vector<float> gains =
        probeFrames(owner, effect, 1000, [](HvReverseDelay& e) { return e.getFadeGain(); });
    EXPECT_EQ(*std::min_element(gains.begin() + 200, gains.end()), c.lowest) << c.frames;
    EXPECT_EQ(std::count_if(gains.begin() + 200, gains.begin() + 200 + static_cast<int>(c.frames),
                            [](float g) { return g < 1.0f; }),
              c.dipped)
        << c.frames;
  }
}

TEST(ReverseDelay, AfterTheSelectorRisesARampComesOutAsFallingRampsOneSegmentLate) {
  EffectOwner owner;
  HvReverseDelay effect(1, &owner.context);
  effect.setParameter(0, 0.5f);
  effect.setMix(0.5f);
  const std::vector<float> p =
      probeFrames(owner, effect, 4410, [](HvReverseDelay& e) { return e.getSelectorPosition(); });
  EXPECT_GT(p.back(), 0.999f);
  EXPECT_LT(p.front(), 0.01f);

  Stereo signal = rampOf(5 * 44100, 1e-6f, 1e-6f);
  const Stereo input = signal;
  owner.run(effect, signal);
  // Frame f of the run is frame 4410 + f of the effect; a segment starts where its counter is 0,
  // at effect frames 44,100 k − 1, and plays the one before it backwards from its newest frame.
  const float gain = std::sqrt(0.5f);
  for (int k = 2; k < 5; ++k) {
    const long start = 44100L * k - 1 - 4410;
    for (long j = 22050; j < 44100 - 40; j += 101) {
      const float expected = gain * input.left[static_cast<std::size_t>(start - j)] +
                             gain * input.left[static_cast<std::size_t>(start + j)];
      ASSERT_NEAR(signal.left[static_cast<std::size_t>(start + j)], expected, 2e-4f) << k << ", " << j;
      const float expectedRight = gain * input.right[static_cast<std::size_t>(start - j)] +
                                  gain * input.right[static_cast<std::size_t>(start + j)];
      ASSERT_NEAR(signal.right[static_cast<std::size_t>(start + j)], expectedRight, 2e-4f) << k << ", " << j;
    }
  }
}

TEST(ReverseDelay, AtWetGainZeroTheBlockIsUntouchedAndTheCounterStands) {
  EffectOwner owner;
  HvReverseDelay effect(1, &owner.context);
  effect.setMix(0.0f);
  Stereo signal = rampOf(1000, 0.3f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(effect.getSegmentCounter(), 0.0f);
  EXPECT_EQ(effect.getSelectorPosition(), 0.0f);
}

TEST(ReverseDelay, AfterResetAloneTheSegmentAndBothSmoothersAreZero) {
  EffectOwner owner;
  HvReverseDelay effect(1, &owner.context);
  EXPECT_NE(effect.getSelectorCoefficient(), 0.0f);
  effect.reset();
  EXPECT_EQ(effect.getSegmentLength(), 0.0f);
  EXPECT_EQ(effect.getSelectorCoefficient(), 0.0f);
  EXPECT_EQ(effect.getSelectorInputCoefficient(), 0.0f);
  EXPECT_EQ(effect.getToggleCoefficient(), 0.0f);
  EXPECT_EQ(effect.getToggleInputCoefficient(), 0.0f);
  EXPECT_TRUE(effect.getLeftStoreA().hasFlags(HvReverseDelay::kStoreFlags));
  EXPECT_EQ(effect.getLeftStoreA().min, -1.0f);
  // Without coefficients the selector stays at the dry input: the output is the input × (wet + dry).
  Stereo signal = rampOf(500, 0.2f, 1e-4f);
  const Stereo input = signal;
  owner.run(effect, signal);
  for (std::size_t n = 0; n < signal.frames(); ++n) {
    ASSERT_NEAR(signal.left[n], input.left[n] * 2.0f * std::sqrt(0.5f), 1e-6f) << n;
  }
}

TEST(ReverseDelay, KeepsTheBasesNamesAndReportsOnlyIndicesPastFour) {
  testing_support::ScriptedInteraction interaction;
  EffectOwner owner;
  HvReverseDelay effect(1, &owner.context);
  EXPECT_STREQ(effect.getName(), "HvEffect unspecified");
  char text[32];
  effect.getParameterName(0, text);
  EXPECT_STREQ(text, "no name set");
  for (int index : {1, 2, 3, 4}) effect.setParameter(index, 0.3f);
  EXPECT_TRUE(interaction.boxes.empty());
  EXPECT_EQ(effect.getSegmentLength(), 88200.0f);
  effect.setParameter(5, 0.3f);
  effect.setParameter(-1, 0.3f);
  ASSERT_EQ(interaction.boxes.size(), 2u);
  EXPECT_EQ(interaction.boxes[0].text, "unknown parameter called in HvEffect unspecified");
  EXPECT_FALSE(effect.getPropertyFlag());
  Stereo signal = rampOf(300, 0.2f, 1e-4f);
  const Stereo input = signal;
  effect.processWet(signal.left.data(), signal.right.data(), 300);
  EXPECT_EQ(signal.left, input.left);
}

TEST(ReverseDelay, AFourBeatSegmentAt45BpmFitsItsStores) {
  EffectOwner owner(44100.0f, 45.0);
  HvReverseDelay effect(1, &owner.context);
  EXPECT_EQ(effect.getLeftStoreA().getCount(), 235201);
  EXPECT_EQ(effect.getSegmentLength(), 235200.0f);
  effect.setMix(1.0f);
  owner.runSilence(effect, 5000);
  const long lead = 5000;
  Stereo signal = rampOf(3 * 235200, 1e-7f, 1e-7f);
  const Stereo input = signal;
  owner.run(effect, signal);
  // The second segment plays the first backwards, its oldest frame included (once the toggle's
  // crossfade has settled).
  const long start = 2 * 235200L - 1 - lead;
  for (long j = 5000; j < 235200 - 40; j += 997) {
    ASSERT_NEAR(signal.left[static_cast<std::size_t>(start + j)], input.left[static_cast<std::size_t>(start - j)],
                1e-5f)
        << j;
  }
}

TEST(ReverseDelay, CoefficientsAndStoresFollowRateAndTempo) {
  EffectOwner owner;
  HvReverseDelay effect(1, &owner.context);
  effect.setMix(0.5f);
  for (float rate : {196000.0f, 11050.0f, 48000.0f}) {
    owner.changeRate(effect, rate);
    EXPECT_EQ(effect.getLeftStoreA().getCount(), slowestTempoFrames(rate, 4.0) + 1);
    // The smoother's corner is 24 Hz at every rate: its coefficient follows the rate.
    const float w = 3.14159f / rate * 24.0f;
    EXPECT_NEAR(effect.getSelectorInputCoefficient(), w / (1.0f + w), 1e-6f);
    for (double tempo : {45.0, 499.0}) {
      owner.changeTempo(tempo);
      EXPECT_EQ(effect.getSegmentLength(), std::trunc(owner.context.samplesPerBeat * 4.0f));
      Stereo signal = rampOf(static_cast<std::size_t>(rate / 2), 0.3f, -1e-6f);
      owner.run(effect, signal);
      for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

}  // namespace
