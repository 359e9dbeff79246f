#pragma once
// The eight-stage mono phaser: eight first-order all-pass sections in two
// groups of four tuned 3.50995 semitones apart, swept in pitch by a sine LFO
// once per block, with a fixed feedback through a 160 Hz high-pass and a
// clipper; the chain takes the negated sum of input and feedback. It reads
// the left input only and writes one result to both outputs. smoothParameters
// and process on the audio thread, blocks of at most tickLength frames (the
// runner splits longer ones); every other call between blocks. All state
// lives inside the object.

#include <array>
#include <cstddef>

#include "effects/base/HvEffect.h"
#include "effects/time/FirstOrderAllPass.h"
#include "effects/time/OnePoleSmoother.h"

class NoteValueSplit;

/**
 * Phaser (name "HvPhaser2"), built as (id, context, table), the table
 * unused. Parameters: 0 "F" (the LFO, 8·v³ Hz), 1 "color" (the sweep's
 * lowest note, 46 to 82), 2 "depth" (its range, 12 to 60 semitones). The mix
 * follows an equal-power sine law; a new phaser is silent until setMix.
 */
class HvPhaser2 : public HvEffect {
 public:
  static constexpr int kParameterCount = 3;
  static constexpr int kSectionsPerGroup = 4;

  /** The phaser on `context` (never null); it enters nothing in the memory-region list. */
  HvPhaser2(int id, HvSystemInfo* context, const NoteValueSplit* table);
  ~HvPhaser2() override;

  /** The left input through the loop; both outputs take the result. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (F held into 0..1, NaN as 0 in the others). */
  void setParameter(int index, float value) override;
  /** Nothing: sections, smoother and LFO persist. */
  void reset() override;
  /** Once per block: the LFO, the swept note and both groups' coefficients. */
  void smoothParameters() override;
  /** The feedback gain, the smoother, the Nyquist frequency and π / the rate. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** m = mix / 2 (mix held into 0..1): dry sin((1 − m) π/2), wet sin(m π/2). */
  void setMix(float mix) override;
  /** "todo". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  float getLfoRate() const { return lfoRate; }
  float getCentreNote() const { return centreNote; }
  float getHalfRange() const { return halfRange; }
  float getSweepCentre() const { return sweepCentre; }
  float getUpperCoefficient() const { return upperCoefficient; }
  float getLowerCoefficient() const { return lowerCoefficient; }
  float getDryMixGain() const { return dryMixGain; }
  float getWetMixGain() const { return wetMixGain; }
  float getNyquist() const { return nyquist; }
  float getPiOverSampleRate() const { return piOverSampleRate; }

 private:
  float centreNote = 0.0f;   ///< the sweep's lowest note
  float halfRange = 0.0f;    ///< half the sweep range, semitones
  float lfoRate = 0.0f;      ///< Hz
  float lfoPosition = 0.0f;  ///< 0..1
  float sweepCentre = 0.0f;
  float feedbackGain = 0.0f;
  OnePoleSmoother smoother;  ///< its gain and state
  float nyquist = 0.0f;
  float piOverSampleRate = 0.0f;
  float upperCoefficient = 0.0f;
  std::array<AllPassSection, kSectionsPerGroup> upperSections{};
  float lowerCoefficient = 0.0f;
  std::array<AllPassSection, kSectionsPerGroup> lowerSections{};
  float dryMixGain = 0.0f;
  float wetMixGain = 0.0f;
};
