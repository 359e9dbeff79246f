// "Reverb HQ" and its gated twin: the mappings and their figures, the
// displays, the room-size glide rebuilding the network, the lines' reads
// and the all-pass loop, stop, the mix glide; the mended first build,
// damping limit and rate changes; the twin's blend table and input gate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/time/RevOstroweEco.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

enum Parameter { kRoomSize = 0, kReverbTime = 1, kReflectivity = 2, kInput = 3 };

float peakOf(const Stereo& signal) {
  float peak = 0.0f;
  for (std::size_t n = 0; n < signal.frames(); ++n) {
    peak = std::max({peak, std::fabs(signal.left[n]), std::fabs(signal.right[n])});
  }
  return peak;
}

bool linesAreSilent(const ReverbNetwork& network) {
  for (const BankLines* bank : {&network.getBank1(), &network.getBank2()}) {
    for (const LaneLines* group : {&bank->shortLines, &bank->longLines}) {
      for (const SampleBuffer& line : group->lines) {
        for (int i = 0; i < line.capacity; ++i) {
          if (line.data[i] != 0.0f) return false;
        }
      }
    }
  }
  return true;
}

// Runs blocks of silence until every read delay sits on its target.
template <class Effect>
void settle(EffectOwner& owner, Effect& effect) {
  for (int block = 0; block < 60; ++block) owner.runSilence(effect, 200);
  for (const BankLines* bank : {&effect.getNetwork().getBank1(), &effect.getNetwork().getBank2()}) {
    ASSERT_EQ(bank->longCurrent, bank->longTarget);
    ASSERT_EQ(bank->shortCurrent, bank->shortTarget);
    ASSERT_EQ(bank->longStep, (LaneVector{}));
  }
}

TEST(ReverbHq, ReflectivityIsQuantisedOneStepLowAndSetsTheDampingFactor) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  struct Case {
    float value;
    float reflectivity;
    float ratio;
    float dampingFactor;
  };
  // The default becomes 0.548; values beyond 0..1 are held (a ratio below 0 would have no root).
  const Case cases[] = {{0.5489f, 0.548f, 0.58868f, -0.4022f},  {0.5f, 0.499f, 0.54409f, -0.4824f},
                        {1.0f, 0.999f, 0.99909f, -0.000524f},   {0.0f, 0.0f, 0.09f, -5.82f},
                        {1.7f, 0.999f, 0.99909f, -0.000524f},   {-0.3f, 0.0f, 0.09f, -5.82f},
                        {std::nanf(""), 0.0f, 0.09f, -5.82f}};
  for (const Case& c : cases) {
    effect.setParameter(kReflectivity, c.value);
    const ReverbNetwork& network = effect.getNetwork();
    EXPECT_FLOAT_EQ(network.getReflectivity(), c.reflectivity) << c.value;
    EXPECT_FLOAT_EQ(network.getReflectivityRatio(), c.ratio) << c.value;
    EXPECT_NEAR(network.getDampingFactor(), c.dampingFactor, std::fabs(c.dampingFactor) * 1e-3f) << c.value;
  }
}

TEST(ReverbHq, RoomSizeAndReverbTimeGiveTheCrossingAndDecayTimes) {
  struct Case {
    float roomSize;
    float reverbTime;
    float crossingSeconds;
    float decaySeconds;
  };
  const Case cases[] = {{0.61f, 0.5f, 0.0611f, 2.45f}, {0.0f, 0.0f, 0.0150f, 0.30f}, {1.0f, 1.0f, 0.1501f, 12.0f}};
  for (const Case& c : cases) {
    EffectOwner owner;
    RevOstroweEco effect(1, &owner.context, nullptr);
    effect.setParameter(kRoomSize, c.roomSize);
    effect.setParameter(kReverbTime, c.reverbTime);
    for (int call = 0; call < 8; ++call) effect.smoothParameters();
    const ReverbNetwork& network = effect.getNetwork();
    ASSERT_EQ(network.getRoomSize(), c.roomSize);
    EXPECT_NEAR(network.getCrossingTime(), c.crossingSeconds, 1e-4f) << c.roomSize;
    EXPECT_NEAR(network.getDecayTime(), c.decaySeconds, 0.01f) << c.roomSize;
  }
}

TEST(ReverbHq, DisplaysEightWideHundredthsForItsThreeParameters) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  RevOstroweEcoShot shot(2, &owner.context, nullptr);
  struct Case {
    int index;
    float value;
    const char* text;
  };
  const Case cases[] = {{0, 0.61f, "   61.00"}, {1, 1.0f, "  100.00"}, {2, 0.0f, "    0.00"},
                        {3, 1.0f, "unchanged"}, {-1, 0.5f, "unchanged"}};
  for (HvEffect* reverb : {static_cast<HvEffect*>(&effect), static_cast<HvEffect*>(&shot)}) {
    for (const Case& c : cases) {
      char text[32] = "unchanged";
      reverb->getParameterDisplay(c.index, c.value, text, sizeof text);
      EXPECT_STREQ(text, c.text) << c.index;
    }
  }
}

TEST(ReverbHq, AFreshEffectHoldsItsDefaultsAndLinesAndPassesItsInputUntilTheMixIsSet) {
  EffectOwner owner;
  auto effect = std::make_unique<RevOstroweEco>(1, &owner.context, nullptr);
  EXPECT_STREQ(effect->getName(), "Reverb HQ");
  EXPECT_EQ(reinterpret_cast<uintptr_t>(effect.get()) % 32, 0u);
  const float defaults[] = {0.61f, 0.5f, 0.5489f};
  for (int i = 0; i < RevOstroweEco::kParameterCount; ++i) {
    EXPECT_EQ(effect->getParameter(i), defaults[i]);
    EXPECT_EQ(effect->getValue(i), defaults[i]);
  }
  EXPECT_TRUE(effect->getPropertyFlag());
  // Sixteen lines in group order: bank 1 short, bank 1 long, bank 2 short, bank 2 long.
  const std::vector<RegisteredBuffer>& entries = owner.regions.entries();
  ASSERT_EQ(entries.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(entries[i].bytes, (i / 4) % 2 == 0 ? 3500u * 4 : 8900u * 4) << i;
  }
  EXPECT_EQ(entries[0].start, effect->getNetwork().getBank1().shortLines.lines[0].data);
  EXPECT_EQ(entries[15].start, effect->getNetwork().getBank2().longLines.lines[3].data);

  const Stereo input = seededNoise(4000, 1);
  Stereo signal = input;
  owner.run(*effect, signal);
  EXPECT_EQ(signal.left, input.left);
  EXPECT_EQ(signal.right, input.right);

  // After setMix(1) a block of n frames moves the wet share by n × the smoothing rate of what is left.
  effect->setMix(1.0f);
  Stereo block = seededNoise(100, 2);
  owner.run(*effect, block);
  EXPECT_NEAR(effect->getMixGlide().current, 0.5, 1e-7);
  owner.run(*effect, block);
  EXPECT_NEAR(effect->getMixGlide().current, 0.75, 1e-7);
  effect.reset();
  EXPECT_EQ(owner.regions.size(), 0u);
}

TEST(ReverbHq, ARoomSizeChangeRebuildsTheNetworkAtEachOfItsEightCallsAndLandsOnItsTarget) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  settle(owner, effect);
  const ReverbNetwork& network = effect.getNetwork();
  const float before = network.getCrossingTime();
  const LaneVector lengthsBefore = network.getUpperLong().snapped.finalLengths;
  effect.setParameter(kRoomSize, 0.3f);
  EXPECT_EQ(network.getCrossingTime(), before);  // nothing moves until the block's smoothing
  // ceil(0.2205 × 35) = 8 calls at 44.1 kHz with a tick of 200.
  float crossing = before;
  for (int call = 1; call <= 8; ++call) {
    effect.smoothParameters();
    EXPECT_LT(network.getCrossingTime(), crossing) << call;
    crossing = network.getCrossingTime();
    EXPECT_EQ(network.getRoomSize() == 0.3f, call == 8) << call;
  }
  effect.smoothParameters();
  EXPECT_EQ(network.getCrossingTime(), crossing);
  EXPECT_NE(network.getUpperLong().snapped.finalLengths, lengthsBefore);
}

TEST(ReverbHq, ReverbTimeAndReflectivityActAtOnce) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  settle(owner, effect);
  const ReverbNetwork& network = effect.getNetwork();
  const LaneVector gains = network.getGains1().loopGains;
  const float decay = network.getDecayTime();
  effect.setParameter(kReverbTime, 1.0f);
  EXPECT_NEAR(network.getDecayTime(), 2.0f * decay, 1e-3f);
  const LaneVector longer = network.getGains1().loopGains;
  for (int i = 0; i < 4; ++i) EXPECT_GT(longer[i], gains[i]) << i;
  effect.setParameter(kReflectivity, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_LT(network.getGains1().loopGains[i], longer[i]) << i;
}

TEST(ReverbHq, ALongLineOfPrimeLengthReadsThatManyFramesBackOrOneLessWhileItsIndexIsBelow) {
  // At 11,050 Hz and Room Size 0 the lines are short enough for the read
  // delay P − the sample period to be a float below P (from 512 samples on
  // it rounds to P itself, and the read is P frames back throughout).
  EffectOwner owner(11050.0f);
  RevOstroweEco effect(1, &owner.context, nullptr);
  effect.setParameter(kRoomSize, 0.0f);
  for (int call = 0; call < 4; ++call) effect.smoothParameters();
  owner.changeRate(effect, 11050.0f);  // every read delay on its target
  const ReverbNetwork& network = effect.getNetwork();
  const BankLines& bank = network.getBank1();
  // Lane 0 of bank 1 is step 4, the first of the upper set.
  const float prime = network.getUpperLong().snapped.finalLengths[0];
  ASSERT_EQ(prime, std::floor(prime));
  ASSERT_EQ(bank.longCurrent[0], prime - network.getSamplePeriod());
  ASSERT_LT(bank.longCurrent[0], prime);
  const int p = static_cast<int>(prime);
  const int length = bank.longLines.length;
  const Stereo input = seededNoise(static_cast<std::size_t>(2 * length), 3);
  std::vector<float> written;
  int checkedBelow = 0;
  int checkedAbove = 0;
  for (std::size_t n = 0; n < input.frames(); ++n) {
    const int writeIndex = bank.longLines.writeIndex;
    float left = input.left[n];
    float right = input.right[n];
    effect.process(&left, &right, 1);
    written.push_back(bank.allPassOutputs[0]);
    const int back = writeIndex >= p ? p : p - 1;
    if (static_cast<int>(n) >= p) {
      ASSERT_EQ(bank.longReads[0], written[n - static_cast<std::size_t>(back)]) << n;
      ++(writeIndex >= p ? checkedAbove : checkedBelow);
    }
  }
  EXPECT_GT(checkedBelow, p / 2);
  EXPECT_GT(checkedAbove, p);
}

TEST(ReverbHq, EachAllPassLoopIsTwoFramesLongerThanItsReadDelay) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  settle(owner, effect);
  const ReverbNetwork& network = effect.getNetwork();
  const BankLines& bank = network.getBank1();
  const int q = static_cast<int>(network.getUpperShort().snapped.finalLengths[0]);
  const int writeIndex = bank.shortLines.writeIndex;
  // No wrap and no feedback from the long lines before the impulse comes round.
  ASSERT_GE(writeIndex, q);
  ASSERT_LT(writeIndex + q + 2, bank.shortLines.length);
  ASSERT_LT(q + 2, static_cast<int>(network.getLowerLong().snapped.finalLengths[0]));
  float left = 1.0f;
  float right = 0.0f;
  effect.process(&left, &right, 1);
  const float intoLine = bank.shortLines.lines[0].data[writeIndex];
  ASSERT_GT(std::fabs(intoLine), 0.1f);
  for (int n = 1; n <= q + 2; ++n) {
    left = right = 0.0f;
    effect.process(&left, &right, 1);
    if (n < q + 2) {
      ASSERT_LT(std::fabs(bank.allPassOutputs[0]), 1e-9f) << n;
    } else {
      EXPECT_FLOAT_EQ(bank.allPassOutputs[0], intoLine);
    }
  }
}

TEST(ReverbHq, StopSilencesTheLinesAtOnce) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  effect.setMix(1.0f);
  Stereo burst = seededNoise(20000, 4);
  owner.run(effect, burst);
  ASSERT_FALSE(linesAreSilent(effect.getNetwork()));
  effect.stop();
  EXPECT_TRUE(linesAreSilent(effect.getNetwork()));
  EXPECT_EQ(effect.getNetwork().getBank1().historyOneAgo, (LaneVector{}));
  EXPECT_EQ(effect.getNetwork().getBank2().historyOneAgo, (LaneVector{}));
}

TEST(ReverbHqMended, ARoomSizeOfZeroBeforeTheFirstBlockBuildsADecayingNetwork) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  effect.setParameter(kRoomSize, 0.0f);
  effect.setMix(1.0f);
  Stereo burst = seededNoise(22050, 5);
  owner.run(effect, burst);
  const ReverbNetwork& network = effect.getNetwork();
  EXPECT_EQ(network.getRoomSize(), 0.0f);
  EXPECT_NEAR(network.getCrossingTime(), 0.0150f, 1e-4f);
  for (float length : network.getLowerLong().snapped.finalLengths) EXPECT_GT(length, 600.0f);
  for (float gain : network.getGains1().loopGains) {
    EXPECT_GT(gain, 0.0f);
    EXPECT_LT(gain, 1.0f);
  }
  EXPECT_GT(peakOf(owner.runSilence(effect, 4410)), 1e-3f);
  owner.runSilence(effect, 44100 * 3);
  EXPECT_LT(peakOf(owner.runSilence(effect, 4410)), 1e-6f);
}

TEST(ReverbHqMended, ALaneDampedToTheLimitHoldsItsFilterAtZeroSoTheTailDies) {
  EffectOwner owner;
  RevOstroweEco effect(1, &owner.context, nullptr);
  effect.setParameter(kReflectivity, 1.0f);
  effect.setMix(1.0f);
  Stereo burst = seededNoise(44100, 6);
  owner.run(effect, burst);
  effect.setParameter(kRoomSize, 0.0f);
  effect.setParameter(kReflectivity, 0.0f);
  effect.setParameter(kReverbTime, 0.0f);
  owner.runSilence(effect, 200);
  const ReverbNetwork& network = effect.getNetwork();
  // Step 7 (bank 2, lane 1) is damped beyond 1 at every room size.
  EXPECT_GT(network.getGains2().rawDamping[1], 1.1f);
  EXPECT_EQ(network.getGains2().damping[1], 1.0f);
  EXPECT_EQ(network.getGains2().loopGains[1], 0.0f);
  EXPECT_EQ(network.getGains2().filterState[1], 0.0f);
  owner.runSilence(effect, 2 * 44100 - 200);
  EXPECT_LT(peakOf(owner.runSilence(effect, 4410)), 1e-6f);
}

TEST(ReverbHqMended, RateChangesInATailKeepEveryReadInsideItsLineAndRebuildTheLengths) {
  EffectOwner owner(96000.0f);
  RevOstroweEco effect(1, &owner.context, nullptr);
  effect.setParameter(kRoomSize, 1.0f);
  effect.setParameter(kReverbTime, 1.0f);
  effect.setMix(1.0f);
  Stereo burst = seededNoise(48000, 7);
  owner.run(effect, burst);
  for (float rate : {44100.0f, 11050.0f}) {
    owner.changeRate(effect, rate);
    const ReverbNetwork& network = effect.getNetwork();
    for (const BankLines* bank : {&network.getBank1(), &network.getBank2()}) {
      EXPECT_EQ(bank->longLines.length, static_cast<int32_t>(static_cast<double>(owner.context.rateRatio) * 8900.0));
      EXPECT_EQ(bank->shortLines.length, static_cast<int32_t>(static_cast<double>(owner.context.rateRatio) * 3500.0));
      EXPECT_EQ(bank->longCurrent, bank->longTarget);
      for (int i = 0; i < 4; ++i) {
        EXPECT_LE(bank->longCurrent[i], static_cast<float>(bank->longLines.length - 2)) << rate;
        EXPECT_LE(bank->shortCurrent[i], static_cast<float>(bank->shortLines.length - 2)) << rate;
      }
    }
    // The longest lane, step 7, about 0.198 s at size 1, now in samples of the new rate.
    const float longest = network.getUpperLong().snapped.finalLengths[3];
    EXPECT_NEAR(longest, std::min(0.198f * rate, static_cast<float>(network.getBank2().longLines.length)),
                0.02f * rate);
    Stereo tail = owner.runSilence(effect, static_cast<std::size_t>(rate));
    for (float sample : tail.left) ASSERT_TRUE(std::isfinite(sample));
  }
}

TEST(ReverbHqShot, IsSilentUntilItsMixIsSetThenBlendsDryAndWetAtOnce) {
  EffectOwner owner;
  RevOstroweEcoShot effect(1, &owner.context, nullptr);
  RevOstroweEcoShot wetOnly(2, &owner.context, nullptr);
  EXPECT_EQ(effect.getParameter(kInput), 1.0f);
  Stereo signal = seededNoise(3000, 8);
  owner.run(effect, signal);
  EXPECT_EQ(peakOf(signal), 0.0f);

  struct Case {
    float mix;
    int32_t index;
    float blend;
  };
  const Case cases[] = {{0.0f, 0, 0.0f}, {0.25f, 0, 0.25f}, {1.0f, 1, 0.0f}, {1.5f, 1, 0.0f}, {std::nanf(""), 0, 0.0f}};
  for (const Case& c : cases) {
    effect.setMix(c.mix);
    EXPECT_EQ(effect.getMixIndex(), c.index) << c.mix;
    EXPECT_EQ(effect.getBlend(), c.blend) << c.mix;
  }
  // Two twins fed alike: one wet only, one at 0.25, from the same block on.
  effect.setMix(0.25f);
  wetOnly.setMix(1.0f);
  Stereo sameHistory = seededNoise(3000, 8);  // what `effect` heard before its mix was set
  owner.run(wetOnly, sameHistory);
  const Stereo input = seededNoise(2000, 9);
  Stereo quarter = input;
  Stereo wet = input;
  owner.run(effect, quarter);
  owner.run(wetOnly, wet);
  for (std::size_t n = 0; n < input.frames(); ++n) {
    const double expected = static_cast<double>(input.left[n]) +
                            (static_cast<double>(wet.left[n]) - static_cast<double>(input.left[n])) * 0.25;
    ASSERT_EQ(quarter.left[n], static_cast<float>(expected)) << n;
  }
  effect.setMix(0.0f);
  Stereo dry = seededNoise(500, 10);
  const Stereo dryInput = dry;
  owner.run(effect, dry);
  EXPECT_EQ(dry.left, dryInput.left);
  EXPECT_EQ(dry.right, dryInput.right);
}

TEST(ReverbHqShot, AClosedInputLetsTheTailRingWhileTheDryPathCarriesTheInput) {
  EffectOwner owner;
  RevOstroweEcoShot effect(1, &owner.context, nullptr);
  effect.setMix(1.0f);
  Stereo burst = seededNoise(22050, 11);
  owner.run(effect, burst);
  effect.setParameter(kInput, 0.5f);  // exactly 0.5 closes it
  EXPECT_EQ(effect.getValue(kInput), 0.5f);
  // Closed: the tail rings on, and a second effect that heard only the
  // burst gives the same output whatever comes in now.
  RevOstroweEcoShot reference(2, &owner.context, nullptr);
  reference.setMix(1.0f);
  Stereo again = seededNoise(22050, 11);
  owner.run(reference, again);
  reference.setParameter(kInput, 0.0f);
  Stereo loud = seededNoise(4410, 12);
  Stereo quiet(4410);
  owner.run(effect, loud);
  owner.run(reference, quiet);
  EXPECT_EQ(loud.left, quiet.left);
  EXPECT_GT(peakOf(loud), 1e-3f);
  // At mix 0.5 the ungated input still reaches the output.
  effect.setMix(0.5f);
  reference.setMix(0.5f);
  Stereo input = seededNoise(441, 13);
  Stereo withInput = input;
  Stereo silence(441);
  owner.run(effect, withInput);
  owner.run(reference, silence);
  for (std::size_t n = 0; n < input.frames(); ++n) {
    ASSERT_NEAR(withInput.left[n] - silence.left[n], 0.5f * input.left[n], 1e-6f) << n;
  }
}

TEST(ReverbHqShot, ARateChangeClearsTheLinesAndReappliesTheValues) {
  EffectOwner owner;
  RevOstroweEcoShot effect(1, &owner.context, nullptr);
  effect.setMix(0.5f);
  effect.setParameter(kRoomSize, 0.2f);
  Stereo burst = seededNoise(22050, 14);
  owner.run(effect, burst);
  ASSERT_FALSE(linesAreSilent(effect.getNetwork()));
  owner.changeRate(effect, 48000.0f);
  EXPECT_TRUE(linesAreSilent(effect.getNetwork()));
  EXPECT_EQ(effect.getNetwork().getRoomSizeTarget(), 0.2f);
  EXPECT_NEAR(effect.getNetwork().getSamplePeriod(), 1.0f / 48000.0f, 1e-12f);
}

}  // namespace
