// The six delays through rate and tempo changes with echoes and glides
// under way, with values outside 0..1 and NaN among them: every output stays
// finite (the sanitizer build also sees every line access), and after each
// real rate change the delay times in samples are the new rate's. The two
// saturating loops stay finite at full feedback with a hot constant input.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "effects/time/HvDelay.h"
#include "effects/time/HvDoubleDelay.h"
#include "effects/time/HvFilterDelayTaln.h"
#include "effects/time/HvLevelDelay.h"
#include "effects/time/HvPitchDelay.h"
#include "effects/time/HvTonalDelay.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

struct DelayCase {
  std::string name;
  std::function<std::unique_ptr<HvEffect>(HvSystemInfo*)> create;
  /** Puts the times the check below reads in place (as a user would), before any rate change. */
  std::function<void(HvEffect&)> setTimes;
  /** Whether the effect's delay times, in samples, are those of the context's rate and tempo; "" when they are. */
  std::function<std::string(HvEffect&, const HvSystemInfo&)> timesOf;
};

std::string differs(double actual, double expected, const char* what) {
  if (actual == expected) return "";
  return std::string(what) + " " + std::to_string(actual) + ", expected " + std::to_string(expected);
}

std::vector<DelayCase> delayCases() {
  return {
      {"HvDelay", [](HvSystemInfo* c) { return std::make_unique<HvDelay>(1, c); },
       [](HvEffect& e) {
         e.setOption(-1, 0);
         e.setParameter(0, 0.5f);
         e.setParameter(1, 0.6f);
       },
       [](HvEffect& e, const HvSystemInfo& c) {
         const auto& d = static_cast<HvDelay&>(e);
         const uint32_t bar = static_cast<uint32_t>(4.0 * c.samplesPerBeat);
         return differs(d.getLineLength(), bar, "bar") +
                differs(d.getDelay(), static_cast<int32_t>((bar - 1) * 0.5), "delay");
       }},
      {"HvTonalDelay", [](HvSystemInfo* c) { return std::make_unique<HvTonalDelay>(1, c); },
       [](HvEffect& e) { e.setParameter(0, 0.0f); },
       [](HvEffect& e, const HvSystemInfo& c) {
         const double period = std::trunc(static_cast<double>(c.sampleRate) / c.noteFrequency[36].value);
         return differs(static_cast<HvTonalDelay&>(e).getDelay(), std::min(period, 21575.0), "delay");
       }},
      {"HvDoubleDelay", [](HvSystemInfo* c) { return std::make_unique<HvDoubleDelay>(1, c, nullptr); },
       [](HvEffect&) {},
       [](HvEffect& e, const HvSystemInfo& c) {
         const auto& d = static_cast<HvDoubleDelay&>(e);
         return differs(d.getRightTime().target, static_cast<float>(c.samplesPerBeat / 16.0), "right") +
                differs(d.getLeftTime().target, static_cast<float>(c.samplesPerBeat / 8.0) + 32.0f, "left") +
                differs(d.getLineLength(), static_cast<int32_t>(static_cast<double>(c.rateRatio) * 250000.0), "line");
       }},
      {"HvLevelDelay", [](HvSystemInfo* c) { return std::make_unique<HvLevelDelay>(1, c, nullptr); },
       [](HvEffect&) {},
       [](HvEffect& e, const HvSystemInfo& c) {
         const auto& d = static_cast<HvLevelDelay&>(e);
         return differs(d.getLeftTime().target, static_cast<float>(c.samplesPerBeat / 0.25), "left") +
                differs(d.getRightTime().target, d.getLeftTime().target + d.getWidthOffset(), "right") +
                differs(d.getLineLength(), static_cast<int32_t>(c.samplesPerBeat * 4.0 + 65.0), "line");
       }},
      {"HvPitchDelay", [](HvSystemInfo* c) { return std::make_unique<HvPitchDelay>(1, c, nullptr); },
       [](HvEffect&) {},
       [](HvEffect& e, const HvSystemInfo& c) {
         const auto& d = static_cast<HvPitchDelay&>(e);
         const auto grain = static_cast<int32_t>(c.samplesPerBeat * 0.125);
         return differs(d.getGrainLength(), grain, "grain") + differs(d.getGrainDelayA(), grain - 1.0f, "grain A");
       }},
      {"HvFilterDelayTaln", [](HvSystemInfo* c) { return std::make_unique<HvFilterDelayTaln>(1, c, nullptr); },
       [](HvEffect& e) { e.setParameter(0, 0.4799f); },
       [](HvEffect& e, const HvSystemInfo& c) {
         const auto& d = static_cast<HvFilterDelayTaln&>(e);
         // The target follows at the next control step, within a tick.
         Stereo tick(static_cast<std::size_t>(c.tickLength));
         e.process(tick.left.data(), tick.right.data(), c.tickLength);
         return differs(d.getDelayTarget(), static_cast<float>(c.samplesPerBeat * 4.0 / 6.0), "target") +
                differs(d.getLineLength(), static_cast<int32_t>(static_cast<double>(c.rateRatio) * 641456.0), "line");
       }},
  };
}

Stereo noiseOf(std::size_t frames, uint32_t seed, float level) {
  Stereo noise(frames);
  uint32_t state = seed * 2654435761u + 1u;
  for (std::size_t n = 0; n < frames; ++n) {
    state = state * 1664525u + 1013904223u;
    noise.left[n] = level * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    noise.right[n] = -noise.left[n];
  }
  return noise;
}

bool allFinite(const Stereo& signal) {
  for (std::size_t n = 0; n < signal.frames(); ++n) {
    if (!std::isfinite(signal.left[n]) || !std::isfinite(signal.right[n])) return false;
  }
  return true;
}

class DelayRatesAndTempos : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayRatesAndTempos, StayInsideTheirLinesAndFollowEachNewRate) {
  const DelayCase& c = GetParam();
  EffectOwner owner;
  std::unique_ptr<HvEffect> effect = c.create(&owner.context);
  c.setTimes(*effect);
  effect->setMix(1.0f);
  const int count = effect->getParameterCount();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t seed = 1;
  bool first = true;
  for (float rate : {44100.0f, 196000.0f, 11050.0f, 48000.0f}) {
    if (!first) {
      // As a host sets a rate up, alternately with and without the reset around it.
      owner.context.setSampleRate(rate);
      if (seed % 2 == 0) effect->reset();
      effect->sampleRateChanged(false);
      if (seed % 2 == 0) effect->start();
      EXPECT_EQ(c.timesOf(*effect, owner.context), "") << c.name << " at " << rate << " Hz";
    }
    first = false;
    for (double tempo : {45.0, 499.0, 45.0, 120.0}) {
      // Echoes in the lines, then a time change whose glide is under way when the tempo moves.
      Stereo echoes = noiseOf(static_cast<std::size_t>(rate * 0.05), ++seed, 0.5f);
      owner.run(*effect, echoes);
      for (int i = 0; i < count; ++i) effect->setParameter(i, static_cast<float>((seed * (i + 3)) % 11) / 10.0f);
      owner.runSilence(*effect, 200);
      owner.changeTempo(tempo);
      Stereo after = noiseOf(static_cast<std::size_t>(rate * 0.05), ++seed, 0.5f);
      owner.run(*effect, after);
      ASSERT_TRUE(allFinite(after)) << c.name << " at " << rate << " Hz, " << tempo << " BPM";
      for (float stray : {-1.0f, 2.0f, nan, 1e30f, -1e30f}) {
        for (int i = 0; i < count; ++i) effect->setParameter(i, stray);
        effect->setMix(stray);
        owner.changeTempo(tempo == 45.0 ? 499.0 : 45.0);
        Stereo wild = noiseOf(2000, ++seed, 1.0f);
        owner.run(*effect, wild);
        ASSERT_TRUE(allFinite(wild)) << c.name << " at " << rate << " Hz with " << stray;
      }
      owner.changeTempo(tempo);
      effect->setMix(1.0f);
    }
    // The defaults and the times back for the next rate's check.
    for (int i = 0; i < count; ++i) effect->setParameter(i, effect->getParameter(i));
    c.setTimes(*effect);
    owner.changeTempo(120.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayRatesAndTempos, ::testing::ValuesIn(delayCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SaturatingDelays, StayFiniteAtFullFeedbackWithAHotConstantInput) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<HvEffect>(HvSystemInfo*)> create;
    std::vector<std::pair<int, float>> settings;
  };
  const Case cases[] = {
      {"HvLevelDelay", [](HvSystemInfo* c) { return std::make_unique<HvLevelDelay>(1, c, nullptr); },
       {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {4, 1.0f}}},
      {"HvPitchDelay", [](HvSystemInfo* c) { return std::make_unique<HvPitchDelay>(1, c, nullptr); },
       {{0, 1.0f}, {2, 1.0f}}},
  };
  for (const Case& c : cases) {
    EffectOwner owner;
    std::unique_ptr<HvEffect> effect = c.create(&owner.context);
    for (const auto& [index, value] : c.settings) effect->setParameter(index, value);
    effect->setMix(1.0f);
    float peak = 0.0f;
    for (int second = 0; second < 10; ++second) {
      Stereo hot(44100, 10.0f);
      owner.run(*effect, hot);
      ASSERT_TRUE(allFinite(hot)) << c.name << " after " << second << " s";
      for (float sample : hot.left) peak = std::max(peak, std::fabs(sample));
    }
    // The loop input is held where the saturation is bounded: the lines hold at most 1.
    EXPECT_LT(peak, 20.0f) << c.name;
  }
}

}  // namespace
