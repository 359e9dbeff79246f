// Every entry, at its defaults and with its active recipe, through the rates,
// block lengths, rate changes, tempo changes and stray values an owner may
// hand it: no output sample may be NaN, infinite or subnormal.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "effects/base/HvEffect.h"
#include "tests/effects/catalog/CatalogRuns.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using namespace catalog_runs;

// About a second of noise, then as much silence.
long secondsOf(float rate, double seconds) { return static_cast<long>(rate * seconds); }

class Sweep : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
 protected:
  const EffectEntry& entry() const { return entryOf(std::get<0>(GetParam())); }
  RunOptions options() const { return optionsFor(entry(), std::get<1>(GetParam())); }

  void expectClean(const SignalCheck& check, const std::string& what) {
    EXPECT_TRUE(check.clean()) << what << ": " << check.describe();
  }

  testing_support::ScriptedInteraction interaction;
};

TEST_P(Sweep, AtEveryRateInTickChunks) {
  for (float rate : {11050.0f, 44100.0f, 96000.0f, 196000.0f}) {
    std::unique_ptr<EffectRig> rig = startedRig(entry(), rate, options());
    ASSERT_NE(rig, nullptr);
    SignalCheck check;
    runNoiseThenSilence(*rig, secondsOf(rate, 1.0), secondsOf(rate, 1.0), 11, check);
    expectClean(check, std::to_string(rate) + " Hz");
  }
}

TEST_P(Sweep, InBuffersOfAnyLengthTheRunnerSplits) {
  for (int block : {1, 7, 32, 64, 1024}) {
    RunOptions run = options();
    run.blockFrames = block;
    std::unique_ptr<EffectRig> rig = startedRig(entry(), 44100.0f, run);
    ASSERT_NE(rig, nullptr);
    SignalCheck check;
    runNoiseThenSilence(*rig, 44100, 44100, 12, check);
    expectClean(check, std::to_string(block) + "-frame buffers");
  }
}

TEST_P(Sweep, ThroughARateChangeDownAndBack) {
  std::unique_ptr<EffectRig> rig = startedRig(entry(), 44100.0f, options());
  ASSERT_NE(rig, nullptr);
  SignalCheck check;
  runNoiseThenSilence(*rig, 11025, 0, 13, check);
  for (float rate : {11050.0f, 44100.0f}) {
    rig->context().setSampleRate(rate);
    rig->effect().reset();
    rig->effect().sampleRateChanged(false);
    rig->effect().start();
    runNoiseThenSilence(*rig, secondsOf(rate, 0.5), secondsOf(rate, 0.5), 14, check);
  }
  expectClean(check, "rate change");
}

TEST_P(Sweep, ThroughTempoChangesWithStrayValues) {
  std::unique_ptr<EffectRig> rig = startedRig(entry(), 44100.0f, options());
  ASSERT_NE(rig, nullptr);
  HvEffect& effect = rig->effect();
  SignalCheck check;
  for (double tempo : {120.0, 45.0, 499.0, 120.0}) {
    rig->context().setTempo(tempo);
    rig->listeners().notifyAll();
    for (float value : {-1.0f, 2.0f, std::nanf("")}) {
      for (int i = 0; i < effect.getParameterCount(); ++i) effect.setParameter(i, value);
      effect.setMix(value);
      runNoiseThenSilence(*rig, 4410, 4410, 15, check);
    }
    expectClean(check, "tempo " + std::to_string(tempo));
  }
  // Back on sound values, the effect still runs clean through its tail.
  for (int i = 0; i < effect.getParameterCount(); ++i) effect.setParameter(i, effect.getParameter(i));
  rig->applyStartSettings();
  runNoiseThenSilence(*rig, 22050, 44100, 16, check);
  expectClean(check, "after the stray values");
}

INSTANTIATE_TEST_SUITE_P(Catalog, Sweep,
                         ::testing::Combine(::testing::ValuesIn(catalogKeys()), ::testing::Values("", "active")),
                         [](const auto& info) {
                           const std::string recipe = std::get<1>(info.param);
                           return testNameOf(std::get<0>(info.param)) + "_" + (recipe.empty() ? "defaults" : recipe);
                         });

}  // namespace
