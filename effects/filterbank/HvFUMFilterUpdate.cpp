// The per-block update: the mix glide, the cutoff ramp with its recompute
// pass, the single bank's input-gain glide, and for the selected network
// the coefficients the sections leave open (or its comb delay ramps).
// Audio thread, once per block before process; nothing allocates.

#include "effects/base/Glides.h"
#include "effects/filterbank/HvFUMFilter.h"
#include "foundation/HvSystemInfo.h"

namespace {

// The mix snaps within ±1e-7 (the float, widened); the input gain within ±1e-8.
constexpr SnapWindow kMixSnapWindow{-static_cast<double>(1e-7f), static_cast<double>(1e-7f)};

// A ramp lasts 24 ms worth of control ticks.
constexpr double kRampMilliseconds = 24.0;

}  // namespace

void HvFUMFilter::smoothParameters() {
  // A mix settled at 0 stops everything until it is raised again.
  if (mixCurrent == 0.0f && mixTarget == 0.0f && mixStep == 0.0f) return;
  const double rate = static_cast<double>(context->smoothingRate);
  mixStep = static_cast<float>(glideStepWithin(mixTarget, mixCurrent, rate, kMixSnapWindow));
  const float rampCount = static_cast<float>(kRampMilliseconds * static_cast<double>(context->ticksPerMs));
  // Every call that moves the cutoff, the landing one included, has the pass.
  if (cutRamp.follow(cutTarget, rampCount)) recomputeSections();
  if (vmMode == 0) {
    inputGainStep = static_cast<float>(glideStepWithin(inputGainTarget, inputGain, rate, kSymmetricSnapWindow));
    updateSingleNetwork(filterTypeB, rampCount);
  } else if (vmMode == 1) {
    updateDualNetwork(filterType, rampCount);
  }
}

void HvFUMFilter::updateSingleNetwork(int32_t type, float rampCount) {
  const float* a = frequencyTable;
  const float* b = dampingTable;
  const auto completeWithSecond = [a, b](SeriesPair& pair) {
    completeSectionStage(pair.a, b);
    pair.b.grid.lookUp(pair.b.row, columnSideOf(pair.a.section), a, b);
  };
  switch (type) {
    case 0:
      completeSectionStage(singleType0, b);
      break;
    case 1:
      completeWithSecond(singleType1);
      break;
    case 2:
      completeSectionStage(singleType2, b);
      break;
    case 3:
      completeWithSecond(singleType3);
      break;
    case 4:
      completeSectionStage(singleType4, b);
      break;
    case 5:
      completeWithSecond(singleType5);
      break;
    case 6:
      comb.delay.follow(comb.delayTarget, rampCount);
      break;
    case 7:
      completeSectionStage(singleType7.a, b);
      singleType7.b.grid.lookUp(rowSideOf(singleType7.a.section), singleType7.b.column, a, b);
      break;
    case 8:
      completeSectionStage(singleType8.a, b);
      break;
    case 9:
      completeSectionStage(singleType9.a, b);
      break;
    default:
      break;
  }
}

void HvFUMFilter::updateDualNetwork(int32_t type, float rampCount) {
  const float* a = frequencyTable;
  const float* b = dampingTable;
  const auto completePair = [a, b](ParallelPair& pair) {
    completeSectionStage(pair.a, b);
    pair.b.grid.lookUpWithLowerWeights(rowSideOf(pair.a.section), pair.b.column(), pair.b.altWeight10,
                                       pair.b.altWeight11, a, b);
  };
  const auto completeChains = [a, b](TwinChains& chains) {
    completeSectionStage(chains.a, b);
    chains.b.grid.lookUp(chains.b.row, columnSideOf(chains.a.section), a, b);
    chains.aPrime.grid.lookUp(rowSideOf(chains.a.section), chains.aPrime.column, a, b);
    chains.bPrime.grid.lookUp(chains.b.row, chains.bPrime.column, a, b);
  };
  const auto completeSampled = [a, b](SampledPairs& pairs) {
    completeSectionStage(pairs.a, b);
    const RowSide row = rowSideOf(pairs.a.section);
    pairs.b.grid.lookUp(row, pairs.b.column, a, b);
    completeDamping(pairs.a.section, b, pairs.aPrime.twinSampleB10, pairs.aPrime.twinSampleB11,
                    pairs.aPrime.twinDampingCoefficient);
    pairs.bPrime.grid.lookUp(row, pairs.bPrime.column, a, b);
  };
  switch (type) {
    case 0:
      completePair(dualType0);
      break;
    case 1:
      completeChains(dualType1);
      break;
    case 2:
      completePair(dualType2);
      break;
    case 3:
      completeChains(dualType3);
      break;
    case 4:
      completePair(dualType4);
      break;
    case 5:
      completeChains(dualType5);
      break;
    case 6:
      dualCombA.delay.follow(dualCombA.delayTarget, rampCount);
      dualCombB.delay.follow(dualCombB.delayTarget, rampCount);
      break;
    case 7: {
      completeSectionStage(dualType7.a, b);
      const RowSide row = rowSideOf(dualType7.a.section);
      for (ColumnStage& stage : dualType7.columns) stage.grid.lookUp(row, stage.column, a, b);
      break;
    }
    case 8:
      completeSampled(dualType8);
      break;
    case 9:
      completeSampled(dualType9);
      break;
    default:
      break;
  }
}
