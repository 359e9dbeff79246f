#pragma once
// The spring reverb "springtime": a mono loop of three lattice all-pass
// sections of prime lengths and a plain delay, then 128 first-order all-pass
// stages spread over four samples (the chirp of a spring), a one-pole low
// cut and a two-pole high cut whose output closes the loop; the loop gain
// follows a decay time. It reads the left input, writes the mix to the left
// output and 0 to the right. The owner's thread runs every call; blocks of
// at most tickLength frames (the runner splits).

#include <array>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/PrimeTables.h"
#include "foundation/SampleBuffer.h"

/** A line of one second: write position, length, samples. */
struct SpringLine {
  int32_t position = 0;
  int32_t length = 0;
  SampleBuffer buffer;
};

/** A lattice all-pass section: its internal value, its delayed output, its line, its two-sample history. */
struct SpringSection {
  float w = 0.0f;
  float delayedOutput = 0.0f;
  SpringLine line;
  float za = 0.0f;  ///< the line's read of two frames ago
  float zb = 0.0f;  ///< and of one frame ago
};

/**
 * Parameters 0 "decay" (0.316 s to 2.985 s), 1 "Len" (the loop, 25.1 ms to
 * 63.1 ms), 2 "LoCut", 3 "HiCut"; index 4 of setParameter is the mix. Built
 * as (id, context, table), the table passed to the base and not used.
 * Silent until its mix is set.
 */
class HvSpringTime : public HvEffect {
 public:
  static constexpr int kParameterCount = 4;
  static constexpr int kDispersionStages = 128;
  static constexpr int kDispersionSlots = 4;

  HvSpringTime(int id, HvSystemInfo* context, const NoteValueSplit* table);

  /** The spring over the left input; the right output is 0. */
  void process(float* left, float* right, int frames) override;
  /** Stores and maps 0 to 3; 4 sets the mix, storing nothing; others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Nothing. */
  void smoothParameters() override;
  /** One second of line at the new rate, the rate's coefficients, then every value applied again. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The equal-power levels: dry sin((1 − m) π/2), wet sin(m π/2), m held into 0..1. */
  void setMix(float mix) override;
  /** "todo" for every index. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  /** The loop gain from the decay time and the loop's length. */
  void updateLoopGain();

  /** The object's own copy of the prime tables (the same in every object). */
  const std::array<float, PrimeTables::kIndexCount>& getPrimeIndexTable() const { return tables.primeIndexTable; }
  const std::array<float, PrimeTables::kPrimeCount>& getPrimeTable() const { return tables.primeTable; }

  float getDecayTime() const { return decayTime; }
  float getLengthSamples() const { return lengthSamples; }
  float getBaseDelay() const { return baseDelay; }
  float getDelay1() const { return delay1; }
  float getDelay2() const { return delay2; }
  float getDelay3() const { return delay3; }
  float getLoopGain() const { return loopGain; }
  float getDispersionCoefficient() const { return dispersionCoefficient; }
  float getLowCutCoefficient() const { return lowCutCoefficient; }
  float getHighCutCoefficient() const { return highCutCoefficient; }
  float getDryLevel() const { return dryLevel; }
  float getWetLevel() const { return wetLevel; }
  const SpringSection& getSection(int index) const { return sections[static_cast<std::size_t>(index)]; }
  const SpringLine& getPlainLine() const { return plainLine; }
  float getPlainOutput() const { return plainOutput; }

 private:
  struct HeldDelays;
  HeldDelays heldDelays() const;
  float frameThroughLoop(float in, const HeldDelays& held);
  template <int Waves>
  void runFrameGroup(float* left, float* right, const HeldDelays& held);
  float sectionsAndPlainWrite(float in, const HeldDelays& held);
  float filtersAndOutput(double dispersed, float in);
  /** The one-pole coefficient of a cut at `hz`: 1 − a, a = b − √(b² − 1), b = 2 − cos(angularStep × hz). */
  float coefficientAt(float hz) const;

  float decay = 0.0f;
  float length = 0.0f;
  float lowCut = 0.0f;
  float highCut = 0.0f;
  float decayDb = 0.0f;
  float decayTime = 0.0f;
  float lengthDb = 0.0f;
  float lengthFactor = 0.0f;
  float highCutNote = 0.0f;
  float highCutHz = 0.0f;
  float lowCutNote = 0.0f;
  float lowCutHz = 0.0f;
  float lengthSamples = 0.0f;
  PrimeTables tables;
  float baseDelay = 0.0f;
  float sampleTime = 0.0f;
  float loopTime = 0.0f;
  float decayExponentScale = 0.0f;
  float inverseDecayTime = 0.0f;
  float decayExponent = 0.0f;
  float loopGain = 0.0f;
  float allpassGain = 0.0f;
  std::array<SpringSection, 3> sections;
  float delay1 = 0.0f;
  float delay2 = 0.0f;
  float delay3 = 0.0f;
  SpringLine plainLine;
  float plainOutput = 0.0f;
  float dispersionCoefficient = 0.0f;
  float angularStep = 0.0f;
  float lowCutCoefficient = 0.0f;
  float lowCutState = 0.0f;
  float highCutCoefficient = 0.0f;
  float highCutState1 = 0.0f;
  float highCutState2 = 0.0f;
  float dryLevel = 0.0f;
  float wetLevel = 0.0f;
  float lastOutput = 0.0f;
  std::array<std::array<float, kDispersionStages>, kDispersionSlots> dispersionStates{};
  int32_t dispersionSlot = 0;
};
