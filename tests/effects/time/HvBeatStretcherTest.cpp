// The beat stretcher: grain sizes and blend lengths, the stretched material
// at both ends of Amount, the loop back to the gate point, the gate's blend,
// the displays and the buffers across rate and tempo changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "effects/time/HvBeatStretcher.h"
#include "foundation/LibraryGlobals.h"
#include "tests/effects/time/GatedEffectOwner.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace gated_effects;

enum Parameter { kAmount = 0, kGrainsize = 1, kXFade = 2, kGate = 3 };
constexpr std::size_t kTick = 200;

// Runs `lead` frames of `input` with the gate shut, opens it, runs the rest; answers the output after the gate.
Stereo runThroughGate(EffectOwner& owner, HvBeatStretcher& effect, const Stereo& input, std::size_t lead) {
  Stereo before(lead), after(input.frames() - lead);
  std::copy(input.left.begin(), input.left.begin() + lead, before.left.begin());
  std::copy(input.right.begin(), input.right.begin() + lead, before.right.begin());
  std::copy(input.left.begin() + lead, input.left.end(), after.left.begin());
  std::copy(input.right.begin() + lead, input.right.end(), after.right.begin());
  owner.run(effect, before);
  effect.setParameter(kGate, 1.0f);
  owner.run(effect, after);
  return after;
}

TEST(BeatStretcher, GrainsizeAndXFadeSetTheGrainAndItsBlend) {
  struct Case {
    float grainsize;
    float xfade;
    int32_t grain;
    uint32_t fade;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1760, 1759}, {1.0f, 1.0f, 5512, 5511}, {1.0f, 0.0f, 5512, 553}, {0.5f, 0.2f, 3636, 1019}};
  for (const Case& c : cases) {
    EffectOwner owner;
    HvBeatStretcher effect(1, &owner.context, nullptr);
    effect.setParameter(kGrainsize, c.grainsize);
    effect.setParameter(kXFade, c.xfade);
    EXPECT_EQ(effect.getGrainSize(), c.grain) << c.grainsize;
    effect.setParameter(kGate, 1.0f);  // the player latches at its start
    EXPECT_EQ(effect.getPlayer().getGrainFrames(), static_cast<uint32_t>(c.grain));
    EXPECT_EQ(effect.getPlayer().getFadeFrames(), c.fade) << c.grainsize << ", " << c.xfade;
  }
  // Below about 14 kHz the shortest grain would not fit the ring: held to it.
  EffectOwner low(11050.0f);
  HvBeatStretcher effect(1, &low.context, nullptr);
  EXPECT_EQ(effect.getGrainMax(), 1381);
  for (float grainsize : {0.0f, 1.0f}) {
    effect.setParameter(kGrainsize, grainsize);
    EXPECT_EQ(effect.getGrainSize(), 1381);
  }
}

TEST(BeatStretcher, AtAmountOneTheOutputFollowsTheInputAtItsRecordedPace) {
  EffectOwner owner;
  HvBeatStretcher effect(1, &owner.context, nullptr);
  effect.setParameter(kAmount, 1.0f);
  effect.setMix(1.0f);
  const Stereo input = rampOf(60000, -0.3f, 1e-5f);
  const Stereo out = runThroughGate(owner, effect, input, 20000);
  // The first block glides the mix to 1; from then on the stretched signal alone.
  for (std::size_t n = kTick; n < out.frames(); ++n) {
    ASSERT_NEAR(out.left[n], input.left[20000 + n], 1e-6f) << n;
    ASSERT_NEAR(out.right[n], input.right[20000 + n], 1e-6f) << n;
  }
}

TEST(BeatStretcher, AtAmountZeroTheFirstGrainRepeats) {
  EffectOwner owner;
  HvBeatStretcher effect(1, &owner.context, nullptr);
  effect.setParameter(kAmount, 0.0f);
  effect.setParameter(kGrainsize, 0.0f);
  effect.setMix(1.0f);
  const std::size_t grain = 1760;
  const Stereo input = rampOf(30000, 0.1f, 1e-5f);
  const Stereo out = runThroughGate(owner, effect, input, 10000);
  for (std::size_t n = kTick; n + grain < out.frames(); ++n) ASSERT_EQ(out.left[n + grain], out.left[n]) << n;
  // Its start is the gate point; its end blends into the grain before the gate.
  EXPECT_NEAR(out.left[kTick], input.left[10000 + kTick], 1e-6f);
  EXPECT_NEAR(out.left[grain - 1], input.left[10000 - 1], 1e-4f);
}

TEST(BeatStretcher, AtTheEndOfTheMaterialThePlayerGoesBackToTheGatePoint) {
  EffectOwner owner(44100.0f, 480.0);  // two bars of 44,100 frames
  HvBeatStretcher effect(1, &owner.context, nullptr);
  ASSERT_EQ(effect.getTwoBars(), 44100);
  effect.setParameter(kAmount, 1.0f);
  effect.setMix(1.0f);
  const Stereo input = rampOf(10000 + 50000, 0.5f, -1e-5f);
  const Stereo out = runThroughGate(owner, effect, input, 10000);
  EXPECT_FALSE(effect.isCapturing());
  EXPECT_EQ(effect.getCapturePosition(), static_cast<uint32_t>(44100 + effect.getGrainMax()));
  // The capture's last frame is material too.
  EXPECT_NEAR(out.left[44099], input.left[10000 + 44099], 1e-6f);
  for (std::size_t n = 44100; n < 44100 + 3000; ++n) ASSERT_NEAR(out.left[n], input.left[10000 + n - 44100], 1e-6f);
}

TEST(BeatStretcher, ANewGateWhileOpenBlendsAndZeroPasses) {
  EffectOwner owner;
  HvBeatStretcher effect(1, &owner.context, nullptr);
  effect.setParameter(kAmount, 1.0f);
  effect.setMix(1.0f);
  const Stereo input = rampOf(20000, 0.2f, 1e-5f);
  Stereo out = runThroughGate(owner, effect, input, 10000);
  const float held = out.left.back();
  effect.setParameter(kGate, 0.5f);  // restarts the capture from here, blending from the held frame
  EXPECT_TRUE(effect.isCapturing());
  Stereo next(kTick, 0.0f);
  owner.run(effect, next);
  // Silence after the gate point, so the blend alone: held × (99 − n) / 100.
  for (std::size_t n = 0; n < 100; ++n) {
    ASSERT_NEAR(next.left[n], held * static_cast<float>(99 - n) / 100.0f, 1e-6f) << n;
  }
  effect.setParameter(kGate, 0.0f);
  Stereo signal = rampOf(kTick, 0.3f, 1e-3f);
  const Stereo passed = signal;
  owner.run(effect, signal);
  EXPECT_EQ(signal.left, passed.left);
  EXPECT_FALSE(effect.isActive());
}

TEST(BeatStretcher, ALongBlockIsSplitIntoTicks) {
  EffectOwner owner;
  HvBeatStretcher whole(1, &owner.context, nullptr), split(2, &owner.context, nullptr);
  for (HvBeatStretcher* effect : {&whole, &split}) {
    effect->setParameter(kAmount, 0.3f);
    effect->setMix(1.0f);
    effect->smoothParameters();
    effect->setParameter(kGate, 1.0f);
  }
  Stereo a = rampOf(1000, 0.1f, 1e-4f), b = a;
  whole.process(a.left.data(), a.right.data(), 1000);
  for (std::size_t done = 0; done < 1000; done += kTick) {
    split.process(b.left.data() + done, b.right.data() + done, kTick);
  }
  EXPECT_EQ(a.left, b.left);
}

TEST(BeatStretcher, LengthsFollowRateAndTempo) {
  EffectOwner owner;
  HvBeatStretcher effect(1, &owner.context, nullptr);
  effect.setParameter(kGrainsize, 1.0f);
  effect.setMix(1.0f);
  effect.setParameter(kGate, 1.0f);
  for (float rate : {196000.0f, 11050.0f, 48000.0f}) {
    owner.changeRate(effect, rate);
    EXPECT_EQ(effect.getGrainMax(), static_cast<int32_t>(static_cast<double>(rate / 44100.0f) * 5512.0));
    EXPECT_EQ(effect.getGrainSize(), effect.getGrainMax());  // Grainsize applied again
    for (double tempo : {45.0, 499.0}) {
      owner.changeTempo(tempo);
      EXPECT_EQ(effect.getTwoBars(), static_cast<int32_t>(owner.context.samplesPerBeat * 8.0f));
      EXPECT_EQ(effect.getPlayer().getLength(), static_cast<uint32_t>(effect.getTwoBars()));
      effect.setParameter(kGate, 0.5f - static_cast<float>(tempo) / 1000.0f);  // a new capture each time
      Stereo signal = rampOf(40000, 0.4f, -1e-5f);
      owner.run(effect, signal);
      for (float sample : signal.left) ASSERT_TRUE(std::isfinite(sample));
    }
  }
}

TEST(BeatStretcher, DisplaysAndTheUnknownParameterReport) {
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  testing_support::ScriptedInteraction interaction;
  EffectOwner owner;
  HvBeatStretcher effect(1, &owner.context, nullptr);
  char text[32];
  effect.getParameterDisplay(kGrainsize, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "0.00 %");
  effect.getParameterDisplay(kAmount, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "100 %");
  effect.getParameterDisplay(kXFade, 0.5f, text, sizeof text);
  EXPECT_STREQ(text, "50.00 %");
  std::strcpy(text, "untouched");
  effect.getParameterDisplay(kGate, 1.0f, text, sizeof text);
  EXPECT_STREQ(text, "untouched");
  effect.setParameter(4, 0.5f);
  ASSERT_EQ(interaction.boxes.size(), 1u);
  EXPECT_EQ(interaction.boxes[0].text, "unknown parameter called in HvBeatStretcher");
  EXPECT_EQ(interaction.boxes[0].title, "Pelkor");
  EXPECT_STREQ(effect.getName(), "Stretcher");
}

}  // namespace
