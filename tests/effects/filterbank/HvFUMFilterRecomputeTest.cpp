// The recompute pass: the cutoff frequency, the input gain and formant
// frequencies it derives, where it places the sections and column stages,
// the comb targets and sampler steps, at the constructor's rate and after a
// rate change.

#include <gtest/gtest.h>

#include <cstring>

#include "effects/filterbank/CutoffFollowers.h"
#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

void runPassAt(FilterProbe& filter, float cut) {
  filter.cutRamp.current = cut;
  filter.recomputeSections();
}

TEST(HvFUMFilterRecompute, CutoffFrequencyInputGainAndFormants) {
  EXPECT_EQ(cutoffFrequency(0.0f), 23.163610f);
  EXPECT_EQ(cutoffFrequency(0.5f), 2636.3184f);
  EXPECT_EQ(cutoffFrequency(1.0f), 15212.884f);

  TestContext rig;
  FilterProbe filter(&rig.context);
  struct GainCase {
    float x;
    float gain;
  };
  for (const GainCase& c : {GainCase{0.0f, 1.0f}, GainCase{0.3f, 1.0f}, GainCase{0.4f, 0.75999993f},
                            GainCase{0.5f, 0.5f}, GainCase{1.0f, 0.05f}}) {
    EXPECT_EQ(inputGainAt(filter.inputGainCurve, c.x), c.gain) << c.x;
  }
  struct FormantCase {
    float x;
    float f1;
    float f2;
  };
  for (const FormantCase& c : {FormantCase{0.0f, 320.0f, 800.0f}, FormantCase{0.0625f, 410.0f, 900.0f},
                               FormantCase{0.5f, 1500.0f, 500.0f}, FormantCase{0.5625f, 1575.0f, 410.0f},
                               FormantCase{1.0f, 3200.0f, 320.0f}}) {
    EXPECT_EQ(formantAt(filter.formantTableA, c.x), c.f1) << c.x;
    EXPECT_EQ(formantAt(filter.formantTableB, c.x), c.f2) << c.x;
  }
  EXPECT_EQ(*filter.formantTableA[9], 3200.0f);
  EXPECT_EQ(*filter.formantTableB[9], 320.0f);
}

TEST(HvFUMFilterRecompute, PlacesSectionsColumnStagesCombsAndSamplers) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  runPassAt(filter, 0.0f);
  const FilterSection& first = filter.sectionStage(1).section;
  EXPECT_EQ(first.columnIndex, 0.0f);
  EXPECT_FLOAT_EQ(first.columnFraction, 0.010505039f);
  EXPECT_FLOAT_EQ(first.columnComplement, 0.98949498f);
  EXPECT_EQ(filter.inputGainTarget, 1.0f);
  EXPECT_EQ(filter.comb.delayTarget, 490.0f);
  EXPECT_FLOAT_EQ(filter.singleType8.sampler.step, 0.0010505038f);
  EXPECT_EQ(filter.singleType9.sampler.step, filter.singleType8.sampler.step);

  runPassAt(filter, 1.0f);
  EXPECT_EQ(first.columnIndex, 6.0f);
  EXPECT_FLOAT_EQ(first.columnFraction, 0.8992672f);
  EXPECT_FLOAT_EQ(filter.singleType8.sampler.step, 0.68992668f);
  // Twice the cutoff is limited to 16 kHz.
  const FilterSection& seventh = filter.sectionStage(7).section;
  EXPECT_EQ(seventh.columnIndex, 6.0f);
  EXPECT_FLOAT_EQ(seventh.columnFraction, 1.256236f);
  // F1 3200, F2 320 Hz: dual comb targets, the dual types 8 and 9 samplers.
  EXPECT_EQ(filter.dualCombB.delayTarget, 68.90625f);
  EXPECT_EQ(filter.dualCombA.delayTarget, combDelayTarget(3200.0f, filter.dualCombSamplesPerMs));
  EXPECT_EQ(filter.dualType8.sampler.first.step, filter.dualType8.sampler.first.holdStepPerHertz * 3200.0f);
  EXPECT_EQ(filter.dualType8.sampler.left.step, filter.dualType8.sampler.first.holdStepPerHertz * 320.0f);
  EXPECT_EQ(filter.dualType8.sampler.right.step, filter.dualType8.sampler.left.step);
  EXPECT_EQ(combDelayTarget(1000.0f, filter.combSamplesPerMs), 22.050001f);
  EXPECT_EQ(combDelayTarget(45.0f, filter.combSamplesPerMs), 490.0f);
  EXPECT_EQ(combDelayTarget(20.0f, filter.combSamplesPerMs), 490.0f);

  // The two column stages of a two-chain type take the same column; the
  // column stage after section 10 its weights from section 10's row.
  EXPECT_EQ(filter.dualType1.aPrime.column.columnIndex, filter.dualType1.bPrime.column.columnIndex);
  EXPECT_EQ(filter.dualType1.aPrime.column.columnFraction, filter.dualType1.bPrime.column.columnFraction);
  const AltColumnStage& alt = filter.dualType0.b;
  const FilterSection& tenth = filter.sectionStage(10).section;
  EXPECT_EQ(alt.altWeight10, alt.altColumnComplement * tenth.rowFraction);
  EXPECT_EQ(alt.altWeight11, alt.altColumnFraction * tenth.rowFraction);
}

TEST(HvFUMFilterRecompute, ASecondPassChangesNothing) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setParameter(1, 0.63f);
  runPassAt(filter, 0.41f);
  std::vector<unsigned char> before(sizeof(FilterProbe));
  std::memcpy(before.data(), static_cast<const void*>(&filter), sizeof(FilterProbe));
  filter.recomputeSections();
  EXPECT_EQ(std::memcmp(before.data(), static_cast<const void*>(&filter), sizeof(FilterProbe)), 0);
}

TEST(HvFUMFilterRecompute, ARateChangeRunsThePassAtTheNewRate) {
  TestContext rig(88200.0f);
  FilterProbe filter(&rig.context);
  select(filter, {0, 6});
  filter.setMix(1.0f);
  settleCutoff(filter, 0.01f);
  EXPECT_EQ(filter.comb.delayTarget, combDelayTarget(45.0f, filter.combSamplesPerMs));
  std::vector<float> left = noise(20000, 9, 0.5f), right = noise(20000, 10, 0.5f);
  runBlocks(filter, rig.context, left, right);
  EXPECT_GT(filter.comb.delay.current, 900.0f);

  rig.context.setSampleRate(44100.0f);
  filter.reset();
  filter.sampleRateChanged(false);
  filter.start();
  EXPECT_EQ(filter.comb.delayTarget, 490.0f);
  EXPECT_FLOAT_EQ(filter.sectionStage(1).columnScale, 0.00045351475f);
  // The delay, still in samples of the old rate, ramps down; reads stay in the line.
  std::vector<float> more = noise(4000, 11, 0.5f), moreRight = noise(4000, 12, 0.5f);
  runBlocks(filter, rig.context, more, moreRight);
  EXPECT_EQ(filter.comb.delay.current, 490.0f);
  for (float x : more) ASSERT_TRUE(std::isfinite(x));
}

}  // namespace
