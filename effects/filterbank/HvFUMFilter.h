#pragma once
// The filter-bank effect: a stereo filter that runs one of twenty small
// networks, ten in a single bank and ten in a dual bank, built from
// state-variable stages whose coefficients come from the two breakpoint
// grids, comb resonators and sample-and-hold stages. smoothParameters and
// process run on the audio thread, in blocks of at most the context's
// tickLength frames (the runner splits longer ones); construction, the
// parameters, the mix and sampleRateChanged between blocks, one caller at a
// time. The effect follows no tempo.
//
// Its sources: HvFUMFilter.cpp (object), HvFUMFilterRate.cpp (sample-rate
// change), HvFUMFilterParameters.cpp, HvFUMFilterRecompute.cpp (the pass
// that follows the cutoff), HvFUMFilterUpdate.cpp (per block),
// HvFUMFilterProcess.cpp (audio).

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/DelayRamp.h"
#include "effects/base/HvEffect.h"
#include "effects/filterbank/CombResonator.h"
#include "effects/filterbank/CutoffFollowers.h"
#include "effects/filterbank/FilterStages.h"
#include "effects/filterbank/SampleHold.h"

class NoteValueSplit;

/** A value per channel. */
struct StereoValue {
  float left = 0.0f;
  float right = 0.0f;
};

/** Single types 1, 3 and 5: a section stage and a second stage in series. */
struct SeriesPair {
  SectionStage a;
  SecondStage b;
};

/** Single type 7: a section stage and a column stage on its row, in parallel. */
struct CrossoverPair {
  SectionStage a;
  ColumnStage b;
};

/** Single types 8 and 9: a sampler, then a section stage on its held values. */
struct SampledStage {
  SampleHold sampler;
  SectionStage a;
};

/** Dual types 0, 2 and 4: a section stage and the column stage after it, in parallel. */
struct ParallelPair {
  SectionStage a;
  AltColumnStage b;
};

/**
 * Dual types 1, 3 and 5: the section stage and a second stage in series, in
 * parallel with two column stages in series (A′ on the section's row, B′ on
 * the second stage's).
 */
struct TwinChains {
  SectionStage a;
  SecondStage b;
  ColumnStage aPrime;
  ColumnStage bPrime;
};

/** Dual type 7: the section stage and three column stages (B, A′, B′) on its row, all in parallel. */
struct FourStages {
  SectionStage a;
  std::array<ColumnStage, 3> columns;
};

/**
 * Dual types 8 and 9: the sampler chain; the left channel through the
 * section stage A and a column stage B, the right through A′ (A's g, a
 * damping of its own) and a column stage B′. Each stage serves one channel.
 */
struct SampledPairs {
  SamplerChain sampler;
  SectionStage a;
  ColumnStage b;
  TwinStage aPrime;
  ColumnStage bPrime;
};

/**
 * Filter bank (name "filter"), built as (id, context, note-value table; the
 * table goes to the base and is never read). Parameters: 0 "cut" (the
 * cutoff, ramped over 24 ms worth of control ticks; stored unclamped, held
 * into 0..1 where it is used), 1 "res" (the resonance, held into 0..1:
 * every section's row on the grids and the comb feedbacks), 2 "ft10" (the
 * filter type 0..9 of both banks), 3 "vm" (0 the single bank, 1 the dual
 * bank). setMix sets the target of its own mix ramp (the base's mix and
 * gains stay). A new filter passes its input untouched until the first
 * smoothParameters starts that ramp; while "cut" has never moved no
 * coefficient follows it, and as the mix rises the output fades from the dry
 * signal to silence. Lines that cannot grow leave status 1, and the input
 * then passes unchanged.
 */
class HvFUMFilter : public HvEffect {
 public:
  static constexpr int kParameterCount = 4;

  /** The filter on `context` (never null, its rate set): six comb lines entered in the memory-region list. Throws std::bad_alloc. */
  HvFUMFilter(int id, HvSystemInfo* context, const NoteValueSplit* syncLists);
  /** Releases the six lines (leaving the region list), then the base. */
  ~HvFUMFilter() override;

  /** The selected network on both channels in place, crossfaded with the input by the mix, clamped and saturated into −1..1. */
  void process(float* left, float* right, int frames) override;
  /** Records `value`, then derives the control values of parameter `index` (0 to 3; any other index does nothing). */
  void setParameter(int index, float value) override;
  /** Nothing: stage states, lines, ramps and samplers keep their values. */
  void reset() override;
  /** Once per block: the mix ramp, the cutoff ramp with the recompute pass, the input gain and the selected network's coefficients. */
  void smoothParameters() override;
  /**
   * A new rate (`tempoChange` false): column scales, sampler steps, comb
   * damping, the six lines (grown when needed, cleared over their whole
   * capacity) and the output constants, then the recompute pass. A tempo
   * change does nothing.
   */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix ramp's target (NaN as 0); the base's mix and gains stay. */
  void setMix(float mix) override;
  /** Writes nothing: the caller's text stays. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

 protected:
  /** The section stage `number` (1 to 18). */
  SectionStage& sectionStage(int number);
  /** The second stage `number` (1 to 6). */
  SecondStage& secondStage(int number);

  /** Moves everything that follows the cutoff to the ramped cutoff. */
  void recomputeSections();

  void applySampleRate();
  void sizeCombLines(CombResonator& comb, double constructedLength);
  void applyResonance(float resonance);
  void updateSingleNetwork(int32_t type, float rampCount);
  void updateDualNetwork(int32_t type, float rampCount);
  void runSingleNetwork(int32_t type);
  void runDualNetwork(int32_t type);
  float outputStage(float input, float bank) const;

  const float* frequencyTable;
  const float* dampingTable;
  int32_t filterType = 1;   ///< the dual bank's type, 0..9 (below 0 selects nothing)
  int32_t filterTypeB = 1;  ///< the single bank's type
  int32_t vmMode = 0;       ///< 0 single bank, 1 dual bank (−1 neither)
  float cutTarget = 0.0f;   ///< "cut" as last set, NaN as 0
  float mixTarget = 1.0f;
  float mixCurrent = 0.0f;
  float mixStep = 0.0f;
  /** The cutoff ramp: current (the cutoff the recompute pass works from), step, ramp target, blocks left. */
  DelayRamp cutRamp;
  std::array<CurvePoint, 10> inputGainCurve;
  float inputGainTarget = 0.0f;
  float inputGain = 0.0f;  ///< scales the input of single types 0 to 3
  float inputGainStep = 0.0f;
  float gainedInputLeft = 0.0f;
  float gainedInputRight = 0.0f;

  // The single bank.
  SectionStage singleType0;
  SeriesPair singleType1;
  SectionStage singleType2;
  SeriesPair singleType3;
  SectionStage singleType4;
  SeriesPair singleType5;
  float combFeedback = 0.0f;  ///< −res^0.84
  float combSamplesPerMs = 0.0f;
  CombDamping combDamping;
  CombResonator comb;  ///< its length is 500 × the rate ratio
  CrossoverPair singleType7;
  SampledStage singleType8;
  SampledStage singleType9;
  StereoValue singleBankOutput;

  std::array<float, 9> formantFrequencies1;
  std::array<const float*, 10> formantTableA;
  std::array<float, 3> formantFrequencies2;
  std::array<const float*, 10> formantTableB;

  // The dual bank.
  ParallelPair dualType0;
  TwinChains dualType1;
  ParallelPair dualType2;
  TwinChains dualType3;
  ParallelPair dualType4;
  TwinChains dualType5;
  float combFeedbackDual = 0.0f;
  float dualCombSamplesPerMs = 0.0f;
  CombDamping dualCombDamping;
  CombResonator dualCombA;  ///< length 512 × the rate ratio
  CombResonator dualCombB;  ///< length 512 × the rate ratio
  FourStages dualType7;
  SampledPairs dualType8;
  SampledPairs dualType9;
  StereoValue dualBankOutput;  ///< before its gain of 0.7

  StereoValue bankOutput;
  float clipHigh = 0.0f;
  float clipLow = 0.0f;
  float saturationAmount = 0.0f;
  float inputLeft = 0.0f;
  float inputRight = 0.0f;
};
