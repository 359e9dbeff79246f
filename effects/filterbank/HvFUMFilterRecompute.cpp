// The recompute pass: everything that follows the cutoff moves to the
// ramped cutoff: the column side of the eighteen sections, the columns of
// the seventeen column stages, the comb delay targets, the sampler steps and
// the input-gain target. The per-block update runs it on every block in
// which the cutoff moves, and a rate change once.

#include "effects/base/HeldValues.h"
#include "effects/filterbank/CutoffFollowers.h"
#include "effects/filterbank/HvFUMFilter.h"

namespace {

void placeColumnStage(ColumnStage& stage, float frequency, float scale) {
  const ColumnPlace place = columnPlaceOf(frequency, scale);
  stage.column = {place.columnIndex, place.columnFraction, place.columnComplement};
}

void placeAltColumnStage(AltColumnStage& stage, const FilterSection& section, float frequency, float scale) {
  const ColumnPlace place = columnPlaceOf(frequency, scale);
  stage.columnIndex = place.columnIndex;
  stage.altColumnFraction = place.columnFraction;
  stage.altColumnComplement = place.columnComplement;
  updateAltWeight10(section, stage);
  updateAltWeight11(section, stage);
}

}  // namespace

void HvFUMFilter::recomputeSections() {
  const float x = heldUnit(cutRamp.current);
  const float f = cutoffFrequency(x);
  const float* a = frequencyTable;
  const float* b = dampingTable;
  const auto refresh = [a, b](SectionStage& stage, float frequency) {
    stage.section.moveToColumn(columnPlaceOf(frequency, stage.columnScale), a, b);
  };

  inputGainTarget = inputGainAt(inputGainCurve, x);

  for (int n = 1; n <= 6; ++n) refresh(sectionStage(n), f);
  comb.delayTarget = combDelayTarget(f, combSamplesPerMs);
  float twice = f * 2.0f;
  if (twice > 16000.0f) twice = 16000.0f;
  if (twice < 0.0f) twice = 0.0f;
  refresh(singleType7.a, twice);
  placeColumnStage(singleType7.b, f * 0.5f, singleType7.a.columnScale);
  singleType8.sampler.step = singleType8.sampler.holdStepPerHertz * f;
  refresh(singleType8.a, f);
  singleType9.sampler.step = singleType9.sampler.holdStepPerHertz * f;
  refresh(singleType9.a, f);

  const float f1 = formantAt(formantTableA, x);
  const float f2 = formantAt(formantTableB, x);

  const auto placeDualPair = [&](ParallelPair& pair, TwinChains& chains) {
    refresh(pair.a, f1);
    placeAltColumnStage(pair.b, pair.a.section, f2, pair.a.columnScale);
    refresh(chains.a, f1);
    placeColumnStage(chains.aPrime, f2, chains.a.columnScale);
    placeColumnStage(chains.bPrime, f2, chains.a.columnScale);
  };
  placeDualPair(dualType0, dualType1);
  placeDualPair(dualType2, dualType3);
  placeDualPair(dualType4, dualType5);
  dualCombA.delayTarget = combDelayTarget(f1, dualCombSamplesPerMs);
  dualCombB.delayTarget = combDelayTarget(f2, dualCombSamplesPerMs);
  refresh(dualType7.a, f1 * 1.2f);
  const float scale7 = dualType7.a.columnScale;
  placeColumnStage(dualType7.columns[0], f1 * 0.8f, scale7);
  placeColumnStage(dualType7.columns[1], f2 * 2.0f, scale7);
  placeColumnStage(dualType7.columns[2], f2 * 0.5f, scale7);
  for (SampledPairs* pairs : {&dualType8, &dualType9}) {
    SamplerChain& sampler = pairs->sampler;
    sampler.first.step = sampler.first.holdStepPerHertz * f1;
    sampler.left.step = sampler.first.holdStepPerHertz * f2;
    refresh(pairs->a, f2);
    placeColumnStage(pairs->b, f1, pairs->a.columnScale);
    sampler.right.step = sampler.first.holdStepPerHertz * f2;
    placeColumnStage(pairs->bPrime, f1, pairs->a.columnScale);
  }
}
