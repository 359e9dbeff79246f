#pragma once
// What the filter bank's tests share: a context with its own lists at a
// chosen rate, a thin owner of the filter that opens its members to the
// tests, and helpers to select a network, set the cutoff and run audio.

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "effects/base/BlockRunner.h"
#include "effects/filterbank/HvFUMFilter.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace filterbank_tests {

/** A context at `rate` (tick 200) with lists of its own. */
struct TestContext {
  explicit TestContext(float rate = 44100.0f) { context.setSampleRate(rate); }
  RegisteredBufferList regions;
  TempoListenerList listeners;
  HvSystemInfo context{4, &regions, &listeners};
};

/** The filter with its members open to the tests. */
struct FilterProbe : HvFUMFilter {
  explicit FilterProbe(HvSystemInfo* context) : HvFUMFilter(7, context, nullptr) {}

  using HvFUMFilter::applySampleRate;
  using HvFUMFilter::recomputeSections;
  using HvFUMFilter::secondStage;
  using HvFUMFilter::sectionStage;

  using HvEffect::dryGain;
  using HvEffect::mix;
  using HvEffect::status;
  using HvEffect::wetGain;

  using HvFUMFilter::bankOutput;
  using HvFUMFilter::clipHigh;
  using HvFUMFilter::clipLow;
  using HvFUMFilter::comb;
  using HvFUMFilter::combDamping;
  using HvFUMFilter::combFeedback;
  using HvFUMFilter::combFeedbackDual;
  using HvFUMFilter::combSamplesPerMs;
  using HvFUMFilter::cutRamp;
  using HvFUMFilter::cutTarget;
  using HvFUMFilter::dualBankOutput;
  using HvFUMFilter::dualCombA;
  using HvFUMFilter::dualCombB;
  using HvFUMFilter::dualCombDamping;
  using HvFUMFilter::dualCombSamplesPerMs;
  using HvFUMFilter::dualType0;
  using HvFUMFilter::dualType1;
  using HvFUMFilter::dualType2;
  using HvFUMFilter::dualType3;
  using HvFUMFilter::dualType4;
  using HvFUMFilter::dualType5;
  using HvFUMFilter::dualType7;
  using HvFUMFilter::dualType8;
  using HvFUMFilter::dualType9;
  using HvFUMFilter::filterType;
  using HvFUMFilter::filterTypeB;
  using HvFUMFilter::formantTableA;
  using HvFUMFilter::formantTableB;
  using HvFUMFilter::frequencyTable;
  using HvFUMFilter::dampingTable;
  using HvFUMFilter::inputGain;
  using HvFUMFilter::inputGainCurve;
  using HvFUMFilter::inputGainStep;
  using HvFUMFilter::inputGainTarget;
  using HvFUMFilter::mixCurrent;
  using HvFUMFilter::mixStep;
  using HvFUMFilter::mixTarget;
  using HvFUMFilter::saturationAmount;
  using HvFUMFilter::singleBankOutput;
  using HvFUMFilter::singleType0;
  using HvFUMFilter::singleType1;
  using HvFUMFilter::singleType2;
  using HvFUMFilter::singleType3;
  using HvFUMFilter::singleType4;
  using HvFUMFilter::singleType5;
  using HvFUMFilter::singleType7;
  using HvFUMFilter::singleType8;
  using HvFUMFilter::singleType9;
  using HvFUMFilter::vmMode;
};

/** One of the twenty networks: the bank (0 single, 1 dual) and the type. */
struct Network {
  int bank;
  int type;
};

/** How a failing case names its network. */
inline void PrintTo(const Network& network, std::ostream* out) {
  *out << (network.bank == 0 ? "single type " : "dual type ") << network.type;
}

/** All twenty, single bank first. */
inline std::vector<Network> allNetworks() {
  std::vector<Network> networks;
  for (int bank = 0; bank < 2; ++bank) {
    for (int type = 0; type < 10; ++type) networks.push_back({bank, type});
  }
  return networks;
}

/** Selects `network` through "ft10" and "vm" (the values that give each choice). */
inline void select(HvFUMFilter& filter, Network network) {
  filter.setParameter(2, static_cast<float>(network.type) / 10.0f + 0.01f);
  filter.setParameter(3, network.bank == 0 ? 0.0f : 1.0f);
}

/** Sets "cut" and runs smoothParameters until the cutoff ramp has landed (the mix ramp starts too). */
inline void settleCutoff(FilterProbe& filter, float cut) {
  filter.setParameter(0, cut);
  for (int i = 0; i < 64 && (filter.cutRamp.current != filter.cutRamp.target || filter.cutRamp.target != cut); ++i) {
    filter.smoothParameters();
  }
}

/** Runs `left` and `right` in place through `filter` in tick-long chunks, each after smoothParameters. */
inline void runBlocks(HvEffect& filter, const HvSystemInfo& context, std::vector<float>& left,
                      std::vector<float>& right) {
  runEffectBlocks(filter, ProcessOperation::full, left.data(), right.data(), static_cast<long>(left.size()),
                  chunkLimitOf(context));
}

/** Seeded noise of amplitude `level`. */
inline std::vector<float> noise(std::size_t frames, uint32_t seed, float level) {
  std::vector<float> samples(frames);
  uint32_t state = seed * 2654435761u + 1u;
  for (float& x : samples) {
    state = state * 1664525u + 1013904223u;
    x = level * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
  }
  return samples;
}

}  // namespace filterbank_tests
