// The spring reverb: construction at several rates, the value mappings and
// their figures, the mono output, the plain delay's truncating read, the
// four-frame block against one frame at a time, and the rate change that
// carries the delays to the new rate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "effects/springreverb/HvSpringTime.h"
#include "effects/time/PrimeTables.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kDecay = 0, kLen = 1, kLoCut = 2, kHiCut = 3, kMix = 4 };

bool allFinite(const std::vector<float>& samples) {
  for (float x : samples) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

TEST(SpringConstruction, NamesDefaultsLinesAndRegionsAtEachRate) {
  struct Case {
    float rate;
    int lineSamples;
  };
  for (const Case& c : {Case{44100.0f, 44100}, Case{48000.0f, 48000}, Case{32000.0f, 31999}}) {
    SCOPED_TRACE(c.rate);
    EffectOwner owner(c.rate);
    auto effect = std::make_unique<HvSpringTime>(1, &owner.context, nullptr);
    EXPECT_STREQ(effect->getName(), "springtime");
    const char* names[] = {"decay", "Len", "LoCut", "HiCut", "unused"};
    const float stored[] = {0.8499f, 0.0f, 0.8999f, 0.9099f, 0.0f};
    for (int i = 0; i <= HvSpringTime::kParameterCount; ++i) {
      char name[kEffectNameSize] = {};
      effect->getParameterName(i, name);
      EXPECT_STREQ(name, names[i]);
      EXPECT_EQ(effect->getParameter(i), stored[i]);
      char text[16] = "x";
      effect->getParameterDisplay(i, 0.5f, text, sizeof text);
      EXPECT_STREQ(text, "todo");
    }
    EXPECT_TRUE(effect->getPropertyFlag());
    // Four one-second lines, entered in line order, each as long as its buffer.
    const std::vector<RegisteredBuffer>& entries = owner.regions.entries();
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const SpringLine& line = i < 3 ? effect->getSection(i).line : effect->getPlainLine();
      EXPECT_EQ(entries[static_cast<std::size_t>(i)].start, line.buffer.data);
      EXPECT_EQ(entries[static_cast<std::size_t>(i)].bytes, static_cast<std::size_t>(c.lineSamples) * 4);
      EXPECT_EQ(line.length, c.lineSamples);
      EXPECT_EQ(line.buffer.size, c.lineSamples);
      EXPECT_EQ(line.position, 0);
    }
    // Its own tables hold the shared ones' values at every rate.
    EXPECT_EQ(0, std::memcmp(effect->getPrimeTable().data(), sharedPrimeTables().primeTable.data(),
                             sizeof(float) * PrimeTables::kPrimeCount));
    EXPECT_EQ(0, std::memcmp(effect->getPrimeIndexTable().data(), sharedPrimeTables().primeIndexTable.data(),
                             sizeof(float) * PrimeTables::kIndexCount));
    // Fresh, it is silent: the mix's levels are not set yet.
    Stereo signal = seededNoise(3000, 3);
    owner.run(*effect, signal);
    EXPECT_EQ(signal.left, std::vector<float>(3000, 0.0f));
    EXPECT_EQ(signal.right, std::vector<float>(3000, 0.0f));
    effect.reset();
    EXPECT_EQ(owner.regions.size(), 0u);
  }
}

TEST(SpringValues, TheLadderLoopGainDispersionAndDecayAt44100) {
  EffectOwner owner;
  HvSpringTime effect(1, &owner.context, nullptr);
  EXPECT_FLOAT_EQ(effect.getLengthSamples(), 1107.7418f);
  EXPECT_EQ(effect.getBaseDelay(), 1103.0f);
  EXPECT_EQ(effect.getDelay1(), 577.0f);
  EXPECT_EQ(effect.getDelay2(), 409.0f);
  EXPECT_FLOAT_EQ(effect.getDelay3(), 687.8385f);
  EXPECT_FLOAT_EQ(effect.getLoopGain(), 0.92211926f);
  EXPECT_FLOAT_EQ(effect.getDispersionCoefficient(), -0.73254609f);
  effect.setParameter(kDecay, 0.0f);
  EXPECT_NEAR(effect.getDecayTime(), 0.316228, 1e-6);
  effect.setParameter(kDecay, 1.0f);
  EXPECT_NEAR(effect.getDecayTime(), 2.98538, 1e-5);
  EXPECT_LT(effect.getLoopGain(), 1.0f);

  struct MixCase {
    float mix;
    double dry, wet;
  };
  const double halfPi = static_cast<double>(1.570796f);
  for (const MixCase& c : {MixCase{0.0f, std::sin(halfPi), 0.0}, MixCase{0.5f, std::sin(halfPi / 2), std::sin(halfPi / 2)},
                           MixCase{1.0f, 0.0, std::sin(halfPi)}}) {
    effect.setParameter(kMix, c.mix);
    EXPECT_FLOAT_EQ(effect.getDryLevel(), static_cast<float>(c.dry)) << c.mix;
    EXPECT_FLOAT_EQ(effect.getWetLevel(), static_cast<float>(c.wet)) << c.mix;
    EXPECT_EQ(effect.getValue(kMix), 0.0f);
  }
}

TEST(SpringProcess, MonoOutIgnoresTheRightInputAndBlocksEqualFramesOneByOne) {
  EffectOwner owner;
  HvSpringTime blocks(1, &owner.context, nullptr);
  HvSpringTime frames(2, &owner.context, nullptr);
  for (HvSpringTime* effect : {&blocks, &frames}) effect->setMix(0.5f);
  Stereo input = seededNoise(9001, 7);
  input.left[0] = 1.0f;
  Stereo inBlocks = input;
  owner.run(blocks, inBlocks, 200);
  // The other one's right input differs and it runs one frame per call.
  Stereo inFrames = input;
  for (float& x : inFrames.right) x = -3.0f * x + 0.25f;
  owner.run(frames, inFrames, 1);
  EXPECT_EQ(inBlocks.left, inFrames.left);
  EXPECT_EQ(inBlocks.right, std::vector<float>(input.frames(), 0.0f));
  EXPECT_EQ(inFrames.right, std::vector<float>(input.frames(), 0.0f));
  EXPECT_NE(inBlocks.left, input.left);
  EXPECT_TRUE(allFinite(inBlocks.left));
}

TEST(SpringProcess, ThePlainDelayReadsItsTruncatedDelayBackOrOneLessBelowIt) {
  EffectOwner owner;
  HvSpringTime effect(1, &owner.context, nullptr);
  effect.setMix(1.0f);
  ASSERT_FLOAT_EQ(effect.getDelay3(), 687.8385f);
  const SpringLine& line = effect.getPlainLine();
  const int length = line.length;
  const std::size_t total = static_cast<std::size_t>(length) + 2000;
  const Stereo input = seededNoise(total, 11);
  std::vector<float> written(total);
  int checkedAbove = 0;
  int checkedBelow = 0;
  for (std::size_t t = 0; t < total; ++t) {
    const int position = line.position;
    float left = input.left[t];
    float right = 0.0f;
    effect.process(&left, &right, 1);
    written[t] = line.buffer.data[position];
    if (position >= 688) {
      ASSERT_EQ(effect.getPlainOutput(), written[t - 688]) << t;
      ++checkedAbove;
    } else if (t >= static_cast<std::size_t>(length)) {
      ASSERT_EQ(effect.getPlainOutput(), written[t - 687]) << t;
      ++checkedBelow;
    }
  }
  EXPECT_GT(checkedAbove, 40000);
  EXPECT_EQ(checkedBelow, 688);
}

TEST(SpringMended, ARateChangeCarriesTheDelaysLoopGainAndCutsToTheNewRate) {
  EffectOwner owner;
  HvSpringTime effect(1, &owner.context, nullptr);
  const float lowCut = effect.getLowCutCoefficient();
  owner.changeRate(effect, 48000.0f);
  EXPECT_EQ(effect.getBaseDelay(), 1201.0f);
  EXPECT_EQ(effect.getDelay1(), 619.0f);
  EXPECT_EQ(effect.getDelay2(), 449.0f);
  EXPECT_FLOAT_EQ(effect.getLoopGain(), 0.92209089f);
  EXPECT_NE(effect.getLowCutCoefficient(), lowCut);
  EXPECT_EQ(effect.getPlainLine().length, 48000);

  // Len 1 at the highest rate, then the lowest: every read stays inside the
  // shorter lines (the sanitizers watch), the delays follow.
  effect.setMix(0.5f);
  owner.changeRate(effect, 196000.0f);
  effect.setParameter(kLen, 1.0f);
  Stereo burst = seededNoise(20000, 5);
  owner.run(effect, burst);
  const float highRateDelay = effect.getBaseDelay();
  owner.changeRate(effect, 11050.0f);
  EXPECT_LT(effect.getBaseDelay(), highRateDelay / 10.0f);
  for (int i = 0; i < 3; ++i) EXPECT_LT(effect.getSection(i).line.length, 11051);
  Stereo tail(20000);
  owner.run(effect, tail);
  EXPECT_TRUE(allFinite(tail.left));
}

TEST(SpringMended, OutOfRangeValuesStayInsideTheTablesAndTheLines) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int index;
    float value;
  };
  for (float rate : {11050.0f, 196000.0f}) {
    for (const Case& c : {Case{kLen, 4.0f}, Case{kLen, 1e9f}, Case{kLen, inf}, Case{kLen, nan}, Case{kLen, -50.0f},
                          Case{kHiCut, 2.0f}, Case{kLoCut, -3.0f}, Case{kHiCut, nan}, Case{kDecay, nan},
                          Case{kDecay, 1e9f}, Case{kMix, nan}}) {
      SCOPED_TRACE(testing::Message() << rate << " " << c.index << " " << c.value);
      EffectOwner owner(rate);
      HvSpringTime effect(1, &owner.context, nullptr);
      effect.setMix(1.0f);
      effect.setParameter(c.index, c.value);
      if (c.index < kMix) {
        EXPECT_TRUE(std::isnan(c.value) ? std::isnan(effect.getValue(c.index)) : effect.getValue(c.index) == c.value);
      }
      EXPECT_GE(effect.getBaseDelay(), 2.0f);
      EXPECT_LE(effect.getBaseDelay(), 44089.0f);
      EXPECT_LT(effect.getLoopGain(), 1.0f);
      for (float coefficient : {effect.getLowCutCoefficient(), effect.getHighCutCoefficient()}) {
        EXPECT_GE(coefficient, 0.0f);
        EXPECT_LE(coefficient, 1.0f);
      }
      Stereo signal = seededNoise(4000, 9);
      owner.run(effect, signal);
      EXPECT_TRUE(allFinite(signal.left));
    }
  }
}

}  // namespace
