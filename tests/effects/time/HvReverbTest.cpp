// The comb and all-pass reverbs: their fresh state and lines, the tank's
// first echoes, the mapping and its stray values, the report of an unknown
// index, the mix-0 silencing pass of HvReverb, HvReverb2's glides and idle
// state, the cutoff at 0, reset and the displays.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/time/HvReverb.h"
#include "foundation/LibraryGlobals.h"
#include "tests/effects/time/GatedEffectOwner.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace gated_effects;

enum Parameter { kSize = 0, kStrength = 1, kDamp = 2, kWidth = 3, kCutoff = 4, kDry = 5 };

bool everyLineIsSilent(const CombAllPassTank& tank) {
  auto silent = [](const auto& bank) {
    for (const SampleBuffer& line : bank.buffers) {
      for (int i = 0; i < line.capacity; ++i) {
        if (line.data[i] != 0.0f) return false;
      }
    }
    return true;
  };
  return silent(tank.leftCombs) && silent(tank.rightCombs) && silent(tank.leftAllPasses) &&
         silent(tank.rightAllPasses);
}

TEST(CombAllPassReverbs, AFreshEffectKeepsTheConstructorsStateAndOnlyStoresTheDefaults) {
  EffectOwner owner;
  HvReverb first(1, &owner.context);
  HvReverb2 second(2, &owner.context);
  for (CombAllPassReverb* effect : {static_cast<CombAllPassReverb*>(&first), static_cast<CombAllPassReverb*>(&second)}) {
    EXPECT_STREQ(effect->getName(), "Reverb");
    EXPECT_EQ(effect->getRoomFeedback(), 0.84f);
    EXPECT_EQ(effect->getWet(), 1.0f / 3.0f);
    EXPECT_EQ(effect->getWet1(), 1.0f / 3.0f);
    EXPECT_EQ(effect->getWet2(), 0.0f);
    EXPECT_EQ(effect->getWidth(), 1.0f);
    EXPECT_EQ(effect->getDamp(), 0.0f);  // undamped until Damp is set ...
    EXPECT_EQ(effect->getParameter(kDamp), 0.5f);  // ... though the host is shown 0.5
    EXPECT_EQ(effect->getDamp2(), 1.0f);
    EXPECT_EQ(effect->getFilterLeft().getCoefficient(), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(effect->getFilterLeft().damping), 0.89f);
    EXPECT_EQ(effect->getFilterLeft().output, &effect->getFilterLeft().high);
    EXPECT_TRUE(effect->getPropertyFlag());
    EXPECT_EQ(effect->start(), 1);
    const float stored[] = {0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < effect->getParameterCount(); ++i) {
      EXPECT_EQ(effect->getParameter(i), stored[i]) << i;
      EXPECT_EQ(effect->getValue(i), 0.0f) << i;
    }
  }
  EXPECT_EQ(first.getParameterCount(), 5);
  EXPECT_EQ(second.getParameterCount(), 6);
  char name[kEffectNameSize];
  second.getParameterName(kDry, name);
  EXPECT_STREQ(name, "Dry");
}

TEST(CombAllPassReverbs, LinesAreEnteredInAllocationOrderThenTheFilterStates) {
  EffectOwner owner;
  auto effect = std::make_unique<HvReverb>(1, &owner.context);
  const std::vector<RegisteredBuffer>& entries = owner.regions.entries();
  const std::size_t leftCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const std::size_t leftAllPasses[] = {556, 441, 341, 225};
  std::vector<std::size_t> expected;
  for (std::size_t length : leftCombs) {
    expected.push_back((length + 23) * 4);  // right, then left
    expected.push_back(length * 4);
  }
  for (std::size_t length : leftAllPasses) {
    expected.push_back(length * 4);
    expected.push_back((length + 23) * 4);
  }
  for (int state = 0; state < 8; ++state) expected.push_back(8);
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(entries[i].bytes, expected[i]) << i;
  for (std::size_t i = 0; i + 8 < expected.size(); ++i) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(entries[i].start) % 16, 0u) << i;
  }
  EXPECT_EQ(entries[0].start, effect->getTank().rightCombs.buffers[0].data);
  EXPECT_EQ(entries[1].start, effect->getTank().leftCombs.buffers[0].data);
  effect.reset();
  EXPECT_EQ(owner.regions.size(), 0u);
}

TEST(CombAllPassReverbs, TheTanksFirstEchoComesBackAfterTheShortestCombOfEachChannel) {
  EffectOwner owner;
  HvReverb effect(1, &owner.context);
  // Undamped, an impulse leaves the combs unchanged on its first pass, and
  // four all-passes that each turn it over give it back as it went in.
  std::vector<float> left, right;
  for (int n = 0; n < 1200; ++n) {
    left.push_back(effect.tankLeft(n == 0 ? 1.0f : 0.0f));
    right.push_back(effect.tankRight(n == 0 ? 1.0f : 0.0f));
  }
  for (int n = 0; n < 1116; ++n) ASSERT_EQ(left[static_cast<std::size_t>(n)], 0.0f) << n;
  EXPECT_EQ(left[1116], 1.0f);
  for (int n = 0; n < 1139; ++n) ASSERT_EQ(right[static_cast<std::size_t>(n)], 0.0f) << n;
  EXPECT_EQ(right[1139], 1.0f);
}

TEST(CombAllPassReverbs, TheMappingHoldsWhatFeedsTheLoopAndKeepsAnOverlargeCutoffOut) {
  EffectOwner owner;
  HvReverb effect(1, &owner.context);
  struct Case {
    float value;
    float feedback;
    float damp;
    float wet;
  };
  const Case cases[] = {{0.0f, 0.7f, 0.0f, 0.0f},
                        {1.0f, 0.98f, 0.4f, 3.0f},
                        {0.5f, 0.84f, 0.2f, 1.5f},
                        {2.0f, 0.98f, 0.4f, 6.0f},
                        {-1.0f, 0.7f, 0.0f, -3.0f},
                        {std::nanf(""), 0.7f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    effect.setParameter(kSize, c.value);
    effect.setParameter(kDamp, c.value);
    effect.setParameter(kStrength, c.value);
    EXPECT_FLOAT_EQ(effect.getRoomFeedback(), c.feedback) << c.value;
    EXPECT_FLOAT_EQ(effect.getDamp(), c.damp) << c.value;
    EXPECT_FLOAT_EQ(effect.getDamp2(), 1.0f - c.damp) << c.value;
    EXPECT_FLOAT_EQ(effect.getWet(), c.wet) << c.value;
    if (!std::isnan(c.value)) {
      EXPECT_EQ(effect.getValue(kSize), c.value);  // stored as received
    }
  }
  effect.setParameter(kWidth, 0.25f);
  effect.setParameter(kStrength, 0.5f);
  EXPECT_FLOAT_EQ(effect.getWet1(), (0.25f * 0.5f + 0.5f) * 1.5f);
  EXPECT_FLOAT_EQ(effect.getWet2(), 0.75f * 0.5f * 1.5f);

  effect.setParameter(kCutoff, 0.5f);
  EXPECT_EQ(effect.getFilterLeft().getCoefficient(), 0.0625f);
  EXPECT_EQ(effect.getFilterRight().getCoefficient(), 0.0625f);
  for (float ignored : {1.2f, std::nanf("")}) {
    effect.setParameter(kCutoff, ignored);
    EXPECT_EQ(effect.getFilterLeft().getCoefficient(), 0.0625f) << ignored;
  }
  effect.setParameter(kCutoff, -1.0f);
  EXPECT_EQ(effect.getFilterLeft().getCoefficient(), 1.0f);
}

TEST(CombAllPassReverbs, SyncModeReappliesTheZeroValuesOfAFreshEffect) {
  EffectOwner owner;
  HvReverb effect(1, &owner.context);
  effect.setSyncMode(1);
  EXPECT_FLOAT_EQ(effect.getRoomFeedback(), 0.7f);
  EXPECT_EQ(effect.getWet(), 0.0f);
  EXPECT_EQ(effect.getDamp(), 0.0f);
  EXPECT_EQ(effect.getWidth(), 0.0f);
  EXPECT_EQ(effect.getFilterLeft().getCoefficient(), 0.0f);
}

TEST(CombAllPassReverbs, AnUnknownIndexShowsTheFixedBoxAndStoresNothing) {
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  testing_support::ScriptedInteraction interaction;
  EffectOwner owner;
  HvReverb first(1, &owner.context);
  HvReverb2 second(2, &owner.context);
  first.setParameter(5, 0.5f);
  first.setParameter(-1, 0.5f);
  second.setParameter(6, 0.5f);
  ASSERT_EQ(interaction.boxes.size(), 3u);
  for (const auto& box : interaction.boxes) {
    EXPECT_EQ(box.text, "unknown parameter called in HvBreverb");
    EXPECT_EQ(box.title, "Pelkor");
  }
  for (int i = 0; i < HvReverb2::kParameterCount; ++i) {
    EXPECT_EQ(first.getValue(i), 0.0f);
    EXPECT_EQ(second.getValue(i), 0.0f);
  }
  EXPECT_EQ(first.getRoomFeedback(), 0.84f);
}

TEST(CombAllPassReverbs, DisplaysPercentForTheFirstFiveAndLeaveDryAlone) {
  EffectOwner owner;
  HvReverb2 effect(1, &owner.context);
  for (int index = 0; index < 5; ++index) {
    char text[32] = "unchanged";
    effect.getParameterDisplay(index, 0.456f, text, sizeof text);
    EXPECT_STREQ(text, "45.60 %") << index;
  }
  for (int index : {5, -1}) {
    char text[32] = "unchanged";
    effect.getParameterDisplay(index, 0.456f, text, sizeof text);
    EXPECT_STREQ(text, "unchanged") << index;
  }
}

TEST(CombAllPassReverbs, ResetTurnsTheCutoffOffAndClearsTheLines) {
  EffectOwner owner;
  HvReverb effect(1, &owner.context);
  effect.setParameter(kCutoff, 0.6f);
  effect.setMix(0.5f);
  Stereo signal = seededNoise(2000, 3);
  owner.run(effect, signal);
  ASSERT_NE(effect.getFilterLeft().band, 0.0);
  effect.reset();
  for (const StateVariableFilter* filter : {&effect.getFilterLeft(), &effect.getFilterRight()}) {
    EXPECT_EQ(filter->f, 0.0);
    EXPECT_EQ(filter->low, 0.0);
    EXPECT_EQ(filter->band, 0.0);
    EXPECT_EQ(filter->high, 0.0);
    EXPECT_EQ(filter->spareState, 0.0);
  }
  EXPECT_EQ(effect.getValue(kCutoff), 0.6f);
  EXPECT_TRUE(everyLineIsSilent(effect.getTank()));
  EXPECT_EQ(effect.getTank().leftCombs.positions[3], 0);
  EXPECT_EQ(effect.getTank().rightCombs.stores[3], 0.0f);
  EXPECT_EQ(effect.getWetGain(), 0.5f);
}

TEST(CombAllPassReverbs, WithTheCutoffAtZeroTheReverbReachesTheMixUnfiltered) {
  EffectOwner owner;
  HvReverb full(1, &owner.context);
  HvReverb wet(2, &owner.context);
  for (HvReverb* effect : {&full, &wet}) {
    effect->setParameter(kDamp, 0.3f);
    effect->setParameter(kWidth, 0.6f);
    effect->setMix(0.3f);
  }
  const Stereo input = seededNoise(3000, 5);
  Stereo mixedSignal = input;
  Stereo wetSignal = input;
  full.process(mixedSignal.left.data(), mixedSignal.right.data(), 3000);
  wet.processWet(wetSignal.left.data(), wetSignal.right.data(), 3000);
  for (std::size_t n = 0; n < input.frames(); ++n) {
    const float left = static_cast<float>(static_cast<double>(wetSignal.left[n]) * full.getWetGain() +
                                          static_cast<double>(input.left[n]) * full.getDryGain());
    ASSERT_EQ(mixedSignal.left[n], left) << n;
  }
  EXPECT_EQ(full.getFilterLeft().low, 0.0);
  EXPECT_NE(wetSignal.left[2999], 0.0f);
}

TEST(CombAllPassReverbs, TheFrameFormAddsTheReverbToTheUnscaledInput) {
  EffectOwner owner;
  HvReverb effect(1, &owner.context);
  effect.setMix(0.0f);  // a wet gain of 0: the dry input stays as it is
  const Stereo input = seededNoise(300, 7);
  Stereo signal = input;
  for (std::size_t n = 0; n < signal.frames(); ++n) effect.processFrame(&signal.left[n], &signal.right[n]);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);

  // Each comb is read before its write and moves on after it: an impulse
  // is back after exactly the comb's length, left first (wet2 is 0 at width 1).
  HvReverb fresh(2, &owner.context);
  fresh.setMix(1.0f);
  Stereo impulse(1200);
  impulse.left[0] = impulse.right[0] = 1.0f;
  for (std::size_t n = 0; n < impulse.frames(); ++n) fresh.processFrame(&impulse.left[n], &impulse.right[n]);
  EXPECT_EQ(impulse.left[0], 1.0f);
  for (std::size_t n = 1; n < 1116; ++n) ASSERT_EQ(impulse.left[n], 0.0f) << n;
  EXPECT_FLOAT_EQ(impulse.left[1116], 0.03f / 3.0f);
  for (std::size_t n = 1; n < 1139; ++n) ASSERT_EQ(impulse.right[n], 0.0f) << n;
  EXPECT_FLOAT_EQ(impulse.right[1139], 0.03f / 3.0f);
}

TEST(HvReverbSilencing, MixZeroPassesTheInputClearsEveryLineOnceAndThenReturnsAtOnce) {
  EffectOwner owner;
  HvReverb effect(1, &owner.context);
  effect.setMix(0.5f);
  Stereo burst = seededNoise(8000, 9);
  owner.run(effect, burst, 32);
  ASSERT_FALSE(everyLineIsSilent(effect.getTank()));

  effect.setMix(0.0f);
  int clearing = 0;
  while (effect.getIdleCountdown() >= 0) {
    Stereo block = seededNoise(32, static_cast<uint32_t>(100 + clearing));
    const Stereo input = block;
    owner.run(effect, block, 32);
    ASSERT_EQ(block.left, input.left);
    ASSERT_EQ(block.right, input.right);
    ASSERT_LT(++clearing, 100);
  }
  // 52 blocks of 32 frames: every comb of either channel, the longest
  // (1,640) included, has been cleared end to end.
  EXPECT_EQ(clearing, 52);
  EXPECT_TRUE(everyLineIsSilent(effect.getTank()));
  const int32_t position = effect.getTank().leftCombs.positions[0];
  Stereo block = seededNoise(32, 7);
  owner.run(effect, block, 32);
  EXPECT_EQ(effect.getTank().leftCombs.positions[0], position);  // idle: nothing moves

  // A block with mix above 0 restarts the reverb, and the next mix 0 the pass.
  effect.setMix(0.25f);
  Stereo on = seededNoise(64, 11);
  owner.run(effect, on, 64);
  EXPECT_EQ(effect.getIdleCountdown(), 0);
  effect.setMix(0.0f);
  Stereo first = seededNoise(2000, 12);
  owner.run(effect, first, 2000);  // one block longer than every line clears them all at once
  EXPECT_EQ(effect.getIdleCountdown(), -1);
  EXPECT_TRUE(everyLineIsSilent(effect.getTank()));
}

TEST(HvReverb2Glides, AFreshEffectIsDryInItsReverbPathAndGlidesItsDryGainTowardTheBases) {
  EffectOwner owner;
  HvReverb2 effect(1, &owner.context);
  EXPECT_EQ(effect.getWetGain(), 0.0f);
  EXPECT_EQ(effect.getWidthCurrent(), 0.0f);
  EXPECT_FLOAT_EQ(effect.getWidthStep(), 0.005f);
  EXPECT_EQ(effect.getDryCurrent(), 1.0f);
  EXPECT_FLOAT_EQ(effect.getDryStep(), (0.70710677f - 1.0f) * 0.005f);
  const Stereo input = seededNoise(200, 13);
  Stereo signal = input;
  effect.process(signal.left.data(), signal.right.data(), 200);
  float previous = 1.0f;
  for (std::size_t n = 0; n < input.frames(); ++n) {
    const float gain = signal.left[n] / input.left[n];
    ASSERT_LT(gain, previous) << n;
    ASSERT_GE(gain, 0.70710677f - 1e-6f) << n;
    previous = gain;
  }
  EXPECT_NEAR(previous, 0.70710677f, 1e-6f);
}

TEST(HvReverb2Glides, NoGlidePassesItsTargetInALongBlock) {
  EffectOwner owner;
  HvReverb2 effect(1, &owner.context);
  effect.setParameter(kWidth, 0.3f);
  effect.setParameter(kDry, 0.2f);
  effect.setMix(0.8f);
  effect.smoothParameters();
  // One call of 1,000 frames: five times the tick's worth of steps.
  Stereo signal = seededNoise(1000, 14);
  effect.process(signal.left.data(), signal.right.data(), 1000);
  EXPECT_EQ(effect.getWetCurrent(), 0.8f);
  EXPECT_EQ(effect.getWidthCurrent(), 0.3f);
  EXPECT_EQ(effect.getDryCurrent(), 0.2f);
  for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
}

TEST(HvReverb2Glides, MixZeroWithDryOneSettledClearsOnceAndIdles) {
  EffectOwner owner;
  HvReverb2 effect(1, &owner.context);
  effect.setParameter(kDry, 1.0f);
  effect.setMix(0.7f);
  Stereo burst = seededNoise(20000, 15);
  owner.run(effect, burst);
  ASSERT_FALSE(everyLineIsSilent(effect.getTank()));
  effect.setMix(0.0f);
  for (int block = 0; block < 2000 && !effect.isIdle(); ++block) owner.runSilence(effect, 200);
  ASSERT_TRUE(effect.isIdle());
  EXPECT_EQ(effect.getWetCurrent(), 0.0f);
  EXPECT_EQ(effect.getDryCurrent(), 1.0f);
  EXPECT_TRUE(everyLineIsSilent(effect.getTank()));
  const Stereo input = seededNoise(600, 16);
  Stereo signal = input;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);
  EXPECT_TRUE(everyLineIsSilent(effect.getTank()));

  // Dry 0 at mix 0 is no idle state: the tanks run on (fed only the tiny
  // offset of their input, the wet gain being 0).
  effect.setParameter(kDry, 0.0f);
  owner.run(effect, signal);
  EXPECT_FALSE(effect.isIdle());
  EXPECT_FALSE(everyLineIsSilent(effect.getTank()));
}

}  // namespace
