// The gated time effects through the rate and tempo changes an owner makes
// while they run: each effect is started, then taken through 44.1, 196,
// 11.05 and 48 kHz and between 45 and 499 BPM with its gate closed and
// opened again at every step; every output stays finite and normal (the
// sanitizer builds see every read and write).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "effects/base/DenormalGuards.h"
#include "effects/time/HvBeatStretcher.h"
#include "effects/time/HvLoop.h"
#include "effects/time/HvLooperX.h"
#include "effects/time/HvLooperX2.h"
#include "effects/time/HvRepeater.h"
#include "effects/time/HvReverseDelay.h"
#include "effects/time/HvReverserX.h"
#include "effects/time/HvScratchLooper.h"
#include "effects/time/HvTapeFingerX.h"
#include "effects/time/HvVinyl.h"
#include "tests/effects/time/GatedEffectOwner.h"

namespace {

using namespace gated_effects;

struct GatedEffect {
  const char* name;
  std::function<std::unique_ptr<HvEffect>(HvSystemInfo*)> build;
  int gate;  // the gate's index, or −1 for start and stop
};

template <class Effect>
std::function<std::unique_ptr<HvEffect>(HvSystemInfo*)> withTable() {
  return [](HvSystemInfo* context) { return std::make_unique<Effect>(1, context, nullptr); };
}

const GatedEffect kEffects[] = {
    {"HvLoop", [](HvSystemInfo* context) { return std::make_unique<HvLoop>(1, context); }, -1},
    {"HvLooperX", withTable<HvLooperX>(), 4},
    {"HvLooperX2", withTable<HvLooperX2>(), 4},
    {"HvScratchLooper", withTable<HvScratchLooper>(), 5},
    {"HvReverserX", withTable<HvReverserX>(), 3},
    {"HvReverserX2", withTable<HvReverserX2>(), 3},
    {"HvReverseDelay", [](HvSystemInfo* context) { return std::make_unique<HvReverseDelay>(1, context); }, -1},
    {"HvRepeater", withTable<HvRepeater>(), 4},
    {"HvBeatStretcher", withTable<HvBeatStretcher>(), 3},
    {"HvTapeFingerX", withTable<HvTapeFingerX>(), 2},
    {"HvVinyl", withTable<HvVinyl>(), 3},
};

class GatedEffects : public ::testing::TestWithParam<GatedEffect> {};

void openGate(HvEffect& effect, int gate, float value) {
  if (gate < 0) {
    effect.start();
  } else {
    effect.setParameter(gate, value);
  }
}

TEST_P(GatedEffects, RunThroughRateAndTempoChangesWithTheirGatesMoving) {
  const GatedEffect& tested = GetParam();
  EffectOwner owner;
  std::unique_ptr<HvEffect> effect = tested.build(&owner.context);
  effect->setMix(1.0f);
  for (int i = 0; i < effect->getParameterCount(); ++i) {
    if (i != tested.gate) effect->setParameter(i, 1.0f);  // the longest lengths
  }
  openGate(*effect, tested.gate, 1.0f);
  struct Step {
    float rate;
    double tempo;
  };
  const Step steps[] = {{44100.0f, 45.0}, {196000.0f, 45.0}, {196000.0f, 499.0}, {11050.0f, 499.0},
                        {11050.0f, 45.0}, {48000.0f, 45.0},  {48000.0f, 499.0},  {48000.0f, 120.0}};
  float gateValue = 1.0f;
  for (const Step& step : steps) {
    if (step.rate != owner.context.sampleRate) owner.changeRate(*effect, step.rate);
    owner.changeTempo(step.tempo);
    Stereo signal(static_cast<std::size_t>(step.rate / 4));
    fillWithSines(signal);
    owner.run(*effect, signal);
    // Closed and opened again, with a new value each time.
    if (tested.gate < 0) {
      effect->stop();
    } else {
      effect->setParameter(tested.gate, 0.0f);
    }
    owner.run(*effect, signal);
    gateValue = gateValue > 0.5f ? 0.3f : 0.9f;
    openGate(*effect, tested.gate, gateValue);
    owner.run(*effect, signal);
    for (std::size_t n = 0; n < signal.frames(); ++n) {
      ASSERT_TRUE(std::isfinite(signal.left[n]) && std::isfinite(signal.right[n]))
          << step.rate << " Hz, " << step.tempo << " BPM, frame " << n;
      ASSERT_FALSE(isSubnormal(signal.left[n]) || isSubnormal(signal.right[n])) << step.rate << " Hz, " << n;
    }
    EXPECT_NE(effect->getStatus(), kStatusAllocationFailed);
  }
}

INSTANTIATE_TEST_SUITE_P(Eleven, GatedEffects, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
