// The two reversers: the ring, the reversed segments, their window and
// level, the trigger, the displays and the rate and tempo changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/time/HvReverserX.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/NoteValueTables.h"
#include "tests/effects/time/GatedEffectOwner.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kXFade = 1, kDecay = 2, kTrigger = 3 };

// Size values of the default list, longest first: "bar", ..., "1\4" at index 4.
constexpr float kSizeBar = 1.0f;
constexpr float kSizeQuarter = 1.0f - 4.0f / 15.0f;
constexpr float kSizeEighth = 1.0f - 6.0f / 15.0f;
constexpr std::size_t kBar = 88200;  // frames at 44.1 kHz and 120 BPM
constexpr std::size_t kQuarter = 22050;
constexpr std::size_t kTick = 200;

struct Variant {
  const char* name;
  bool firstSegmentHeard;
};

std::unique_ptr<HvReverserX> build(const Variant& variant, EffectOwner& owner, const NoteValueSplit* table = nullptr) {
  if (variant.firstSegmentHeard) return std::make_unique<HvReverserX>(1, &owner.context, table);
  return std::make_unique<HvReverserX2>(1, &owner.context, table);
}

// Flat window, no decay, the mix at 1 from the first block on.
void setPlain(HvReverserX& effect, float size) {
  effect.setParameter(kSize, size);
  effect.setParameter(kXFade, 0.0f);
  effect.setParameter(kDecay, 1.0f);
  effect.setMix(1.0f);
}

class Reversers : public ::testing::TestWithParam<Variant> {
 protected:
  EffectOwner owner;
};

TEST_P(Reversers, IdleOutputIsTheInputWhateverTheMix) {
  for (float mix : {0.0f, 0.5f, 1.0f}) {
    std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
    setPlain(*effect, kSizeQuarter);
    effect->setMix(mix);
    Stereo signal = rampOf(30000, 0.25f, -1e-5f);
    const Stereo input = signal;
    owner.run(*effect, signal);
    EXPECT_EQ(signal.left, input.left) << mix;
    EXPECT_EQ(signal.right, input.right) << mix;
  }
}

TEST_P(Reversers, EachWholeBarSegmentPlaysTheNewestInputBackwards) {
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
  setPlain(*effect, kSizeBar);
  // More than a bar of ramp before the trigger, then three segments; the ring wraps on the way.
  const std::size_t trigger = 100000;
  Stereo signal = rampOf(trigger + 3 * kBar, 1e-6f, 1e-6f);
  const Stereo input = signal;
  Stereo before(trigger), after(3 * kBar);
  std::copy(signal.left.begin(), signal.left.begin() + trigger, before.left.begin());
  std::copy(signal.right.begin(), signal.right.begin() + trigger, before.right.begin());
  std::copy(signal.left.begin() + trigger, signal.left.end(), after.left.begin());
  std::copy(signal.right.begin() + trigger, signal.right.end(), after.right.begin());
  owner.run(*effect, before);
  effect->setParameter(kTrigger, 1.0f);
  owner.run(*effect, after);

  // The first block glides the mix to 1; from then on the output is the reversed signal alone.
  long mismatches = 0;
  for (std::size_t n = kTick; n < after.frames(); ++n) {
    const std::size_t segment = n / kBar;
    const std::size_t start = trigger + segment * kBar;
    const std::size_t j = n % kBar;
    const bool heard = segment > 0 || GetParam().firstSegmentHeard;
    const float expectedLeft = heard ? input.left[start - 2 - j] : 0.0f;
    const float expectedRight = heard ? input.right[start - 2 - j] : 0.0f;
    if (after.left[n] != expectedLeft || after.right[n] != expectedRight) {
      if (++mismatches <= 3) ADD_FAILURE() << "frame " << n << ": " << after.left[n] << " for " << expectedLeft;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_P(Reversers, TheWindowShapesEachSegment) {
  struct Case {
    float xfade;
    float (*window)(std::size_t position);
  };
  const Case cases[] = {
      {0.0f, [](std::size_t) { return 1.0f; }},
      // XFade 1: a triangle, in over the first half and out over the second.
      {1.0f,
       [](std::size_t position) {
         const float half = static_cast<float>(kQuarter / 2);
         const float p = static_cast<float>(position);
         return position < kQuarter / 2 ? p * (1.0f / half) : 1.0f - (p - half) * (1.0f / half);
       }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
    setPlain(*effect, kSizeQuarter);
    effect->setParameter(kXFade, c.xfade);
    Stereo lead(2 * kQuarter, 0.5f);
    owner.run(*effect, lead);
    effect->setParameter(kTrigger, 1.0f);
    Stereo signal(3 * kQuarter, 0.5f);
    owner.run(*effect, signal);
    const std::size_t firstHeard = GetParam().firstSegmentHeard ? kTick : kQuarter;
    for (std::size_t n = firstHeard; n < signal.frames(); n += 97) {
      EXPECT_NEAR(signal.left[n], 0.5f * c.window(n % kQuarter), 1e-6f) << c.xfade << " at " << n;
    }
  }
}

TEST_P(Reversers, DecayZeroReachesLevelZeroAfter45MsAndKeepsRunning) {
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
  setPlain(*effect, kSizeBar);
  effect->setParameter(kDecay, 0.0f);
  effect->setParameter(kTrigger, 1.0f);
  owner.runSilence(*effect, 1984);  // 45 ms are 1984.5 frames
  EXPECT_GT(effect->getGain(), 0.0f);
  EXPECT_LT(effect->getGain(), 1e-3f);
  owner.runSilence(*effect, 1);
  EXPECT_EQ(effect->getGain(), 0.0f);
  owner.runSilence(*effect, 10000);
  EXPECT_TRUE(effect->isActive());
  EXPECT_EQ(effect->getGain(), 0.0f);
}

TEST_P(Reversers, TheTriggerActsOnChanges) {
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
  setPlain(*effect, kSizeQuarter);
  effect->setParameter(kDecay, 0.5f);  // about 0.77 s from full level to silence
  effect->setParameter(kTrigger, 1.0f);
  owner.runSilence(*effect, 10000);
  const float falling = effect->getGain();
  EXPECT_LT(falling, 0.75f);
  effect->setParameter(kTrigger, 1.0f);  // the same value: nothing
  effect->setParameter(kTrigger, 0.5f);  // re-armed: full level at the next segment boundary, not before
  owner.runSilence(*effect, kQuarter - 10000 - 1);
  EXPECT_LT(effect->getGain(), falling);
  owner.runSilence(*effect, 1);
  EXPECT_GT(effect->getGain(), 0.999f);
  // Without a re-arm HvReverserX falls on across the next boundary; HvReverserX2 starts every segment at full level.
  owner.runSilence(*effect, kQuarter);
  if (GetParam().firstSegmentHeard) {
    EXPECT_LT(effect->getGain(), 0.5f);
  } else {
    EXPECT_GT(effect->getGain(), 0.999f);
  }

  // 0 stops at once: the next block passes unchanged; a new value starts from full level.
  effect->setParameter(kTrigger, 0.0f);
  EXPECT_FALSE(effect->isActive());
  Stereo signal = rampOf(kTick, 0.1f, 1e-4f);
  const Stereo input = signal;
  owner.run(*effect, signal);
  EXPECT_EQ(signal.left, input.left);
  owner.runSilence(*effect, 5000);
  effect->setParameter(kTrigger, 1.0f);
  EXPECT_TRUE(effect->isActive());
  EXPECT_EQ(effect->getGain(), 1.0f);
}

TEST_P(Reversers, ASizeChangeBackToTheLengthInForceStaysPending) {
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
  setPlain(*effect, kSizeQuarter);
  effect->setParameter(kTrigger, 1.0f);
  owner.runSilence(*effect, 1000);
  effect->setParameter(kSize, kSizeEighth);
  effect->setParameter(kSize, kSizeQuarter);  // equals the length in force: the eighth stays pending
  EXPECT_TRUE(effect->isLengthPending());
  EXPECT_EQ(effect->getSegmentLength(), kQuarter);
  owner.runSilence(*effect, kQuarter - 1000);
  EXPECT_FALSE(effect->isLengthPending());
  EXPECT_EQ(effect->getSegmentLength(), kQuarter / 2);
}

TEST_P(Reversers, ASegmentOfNoFramesCountsAsOne) {
  // The bar list's first entry, "Off", has no length.
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner, &barNoteTable());
  setPlain(*effect, 1.0f);
  effect->setParameter(kTrigger, 1.0f);
  Stereo signal = rampOf(2000, 0.5f, -1e-4f);
  owner.run(*effect, signal);
  EXPECT_EQ(effect->getSegmentLength(), 1u);
  for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
}

TEST_P(Reversers, ABlockEndingAtTheRingsEndWrapsTheNextOne) {
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
  const int32_t ring = effect->getRingLength();
  // Two bars and one block of the tick.
  EXPECT_EQ(ring, static_cast<int32_t>(kBar * 2 + kTick));
  owner.runSilence(*effect, static_cast<std::size_t>(ring));
  EXPECT_EQ(effect->getWritePosition(), ring);
  Stereo signal = rampOf(kTick, 0.5f, 1e-3f);
  owner.run(*effect, signal);
  EXPECT_EQ(effect->getWritePosition(), static_cast<int32_t>(kTick));
  EXPECT_EQ(effect->getRingLeft().data[0], 0.5f);
}

TEST_P(Reversers, RingAndPositionsFollowRateAndTempoWhilePlaying) {
  std::unique_ptr<HvReverserX> effect = build(GetParam(), owner);
  setPlain(*effect, kSizeBar);
  effect->setParameter(kTrigger, 1.0f);
  struct Step {
    float rate;
    double tempo;
  };
  const Step steps[] = {{44100.0f, 120.0}, {196000.0f, 120.0}, {11050.0f, 120.0}, {48000.0f, 120.0},
                        {48000.0f, 45.0},  {48000.0f, 499.0},  {48000.0f, 45.0},  {44100.0f, 499.0}};
  for (const Step& step : steps) {
    if (step.rate != owner.context.sampleRate) owner.changeRate(*effect, step.rate);
    if (step.tempo != owner.context.tempo) owner.changeTempo(step.tempo);
    const int32_t expected = static_cast<int32_t>(owner.context.samplesPerBeat * 8.0 + 1.0) - 1 + 200;
    EXPECT_EQ(effect->getRingLength(), expected) << step.rate << " Hz, " << step.tempo << " BPM";
    EXPECT_LE(effect->getRingLength() + 1, effect->getRingLeft().capacity);
    // Size follows the new bar length at once; the segment playing keeps its own until it ends.
    const uint32_t bar = static_cast<uint32_t>(owner.context.samplesPerBeat * 4.0f);
    EXPECT_TRUE(effect->getPendingLength() == bar || effect->getSegmentLength() == bar);
    Stereo signal = rampOf(20000, -0.5f, 5e-5f);
    owner.run(*effect, signal);
    EXPECT_LT(effect->getReadPosition(), effect->getRingLength());
    EXPECT_LE(effect->getWritePosition(), effect->getRingLength());
    for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
  }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, Reversers,
                         ::testing::Values(Variant{"HvReverserX", true}, Variant{"HvReverserX2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reverser, DisplaysNamesAndInformation) {
  EffectOwner owner;
  HvReverserX effect(1, &owner.context, nullptr);
  char text[32] = "untouched";
  effect.getParameterDisplay(kSize, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "bar");
  effect.getParameterDisplay(kXFade, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "50.00 %");
  std::strcpy(text, "untouched");
  effect.getParameterDisplay(kDecay, 0.5f, text, sizeof text);
  effect.getParameterDisplay(kTrigger, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "untouched");
  EXPECT_EQ(effect.getInfo(0), 16.0f);
  EXPECT_EQ(effect.getInfo(1), 0.0f);
  std::vector<std::string> names = {"kept"};
  effect.getValueNames(1, names);
  effect.getValueNames(0, names);
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names[0], "kept");
  EXPECT_EQ(names[1], "1\\128T");
  EXPECT_EQ(names[16], "bar");
  EXPECT_TRUE(effect.getPropertyFlag());
  EXPECT_STREQ(effect.getName(), "Reverser");
}

TEST(Reverser, BothReportAnUnknownParameterInTheirFixedBox) {
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  testing_support::ScriptedInteraction interaction;
  EffectOwner owner;
  HvReverserX first(1, &owner.context, nullptr);
  HvReverserX2 second(2, &owner.context, nullptr);
  first.setParameter(4, 0.5f);
  second.setParameter(-1, 0.5f);
  ASSERT_EQ(interaction.boxes.size(), 2u);
  for (const auto& box : interaction.boxes) {
    EXPECT_EQ(box.text, "unknown parameter called in HvReverserX");
    EXPECT_EQ(box.title, "Pelkor");
  }
  for (int i = 0; i < HvReverserX::kParameterCount; ++i) EXPECT_EQ(first.getValue(i), 0.0f);
}

}  // namespace
