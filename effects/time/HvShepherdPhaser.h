#pragma once
// The barber-pole phaser: an endlessly rising or falling sweep from a
// frequency shifter inside a feedback loop. Input plus the high-passed
// feedback runs through four 900 Hz all-pass sections and a Hilbert pair
// (two chains of six sections about 90° apart); a quadrature oscillator of
// 0.05 to 2.05 Hz multiplies the two branches, and their difference or sum
// is the output and the feedback. It reads the left input only and writes
// one result to both outputs. process on the audio thread; every other call
// between blocks. All state lives inside the object.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/FirstOrderAllPass.h"
#include "effects/time/OnePoleSmoother.h"

class NoteValueSplit;

/**
 * Phaser (name "HvShepherdPhaser_"), built as (id, context, table), the
 * table unused. Parameters: 0 "F" (the shift, 0.05 to 2.05 Hz per pass),
 * 1 "Dir" (below 0.5 the sine branch is subtracted and the spectrum moves
 * up, from 0.5 it is added and the spectrum moves down); both 1.0 from
 * construction. The mix follows an equal-power sine law of √(mix / 4); a new
 * phaser is silent until setMix.
 */
class HvShepherdPhaser : public HvEffect {
 public:
  static constexpr int kParameterCount = 2;
  static constexpr int kDispersionSections = 4;
  static constexpr int kChainSections = 6;

  /** The phaser on `context` (never null); it enters nothing in the memory-region list. */
  HvShepherdPhaser(int id, HvSystemInfo* context, const NoteValueSplit* table);
  ~HvShepherdPhaser() override;

  /** The left input through the shifting loop; both outputs take the result. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (F held into 0..1; Dir 0 or 1). */
  void setParameter(int index, float value) override;
  /** Nothing: states, feedback and oscillator persist. */
  void reset() override;
  /** Nothing. */
  void smoothParameters() override;
  /** Every coefficient and the feedback gain; the shift follows the new rate when F is set again. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** r = √(mix / 4) (mix held into 0..1): dry sin((1 − r) π/2), wet sin(r π/2). */
  void setMix(float mix) override;
  /** "todo". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  float getShiftIncrement() const { return shiftIncrement; }
  int32_t getShiftDirection() const { return shiftDirection; }
  float getDispersionCoefficient() const { return dispersionCoefficient; }
  const std::array<float, kChainSections>& getChainACoefficients() const { return chainACoefficients; }
  const std::array<float, kChainSections>& getChainBCoefficients() const { return chainBCoefficients; }
  float getFeedbackGain() const { return feedbackGain; }
  float getDryMixGain() const { return dryMixGain; }
  float getWetMixGain() const { return wetMixGain; }
  /** The shifted signal of the last frame (the wet part before its gain). */
  float getLastOutput() const { return lastOutput; }

 private:
  float feedbackGain = 0.0f;  ///< 0.98 / √2
  float previousFeedback = 0.0f;
  float currentFeedback = 0.0f;
  OnePoleSmoother smoother;  ///< its gain and state
  float dispersionCoefficient = 0.0f;
  std::array<AllPassSection, kDispersionSections> dispersionSections{};
  std::array<float, kChainSections> chainACoefficients{};
  std::array<float, kChainSections> chainBCoefficients{};
  float chainInputHistory = 0.0f;  ///< the dispersion's previous output, both chains' first previous input
  std::array<AllPassSection, kChainSections> chainASections{};
  std::array<AllPassSection, kChainSections> chainBSections{};
  float lfoPosition = 0.0f;     ///< 0..1
  float shiftIncrement = 0.0f;  ///< cycles per frame
  int32_t shiftDirection = 0;   ///< 0 subtracts the sine branch, 1 adds it
  float lastOutput = 0.0f;      ///< the feedback source
  float dryMixGain = 0.0f;
  float wetMixGain = 0.0f;
};
