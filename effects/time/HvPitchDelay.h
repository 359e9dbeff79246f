#pragma once
// Shifts the pitch of each channel with two overlapping grains read from a
// short line, one grain (an eighth of a beat) long. Each grain's delay
// drifts by a fixed amount per sample and jumps to the other end of the line
// when it runs out, and a window looked up by the delay hides the jump; the
// drift sets the pitch ratio (0.1 to 2). The grains feed back into the line
// through a 5 kHz low-pass, a 70 Hz high-pass and a saturation, and a
// smoothed wet amount mixes them with the input. The owner's thread runs
// every call; blocks of at most tickLength frames (the runner splits).
//
// The lines are sized for the slowest tempo at the current rate, so a tempo
// change never allocates; where a grain outgrows what the lines were last
// grown to, they restart from silence.

#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/GrainWindow.h"
#include "effects/time/OnePoleFilter.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "Delay16" (the grain pitch delay, named as the built-in delay
 * and with its parameter names): 0 "Delay_Left" (the pitch ratio 0.1 + 1.9
 * v), 1 "Delay_Right" (the grain window by ⌊4v⌋: flat top, sine, Hann,
 * triangle; 1 keeps the last) and 2 "Feedback" (0.97 v). Built as (id,
 * context, table); the table is kept by the base and not used. setMix sets
 * the wet amount's target alone (0 until called).
 */
class HvPitchDelay : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 3;

  HvPitchDelay(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the lines. */
  ~HvPitchDelay() override;

  /** The two grains of each channel mixed with the input at the wet amount, in place. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and applies it (indices 0..2); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the wet amount's step. */
  void smoothParameters() override;
  /**
   * A grain of an eighth of a beat (a longer one than the lines were grown
   * to clears them), the ratio and the window again, the filters' corners,
   * and both grains restarted. A new rate (`tempoChange` false) also sizes
   * the lines for the slowest tempo.
   */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The wet amount's target; the base's mix and gains stay. */
  void setMix(float mix) override;
  /** "todo" for every index. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true): the grains follow the tempo and restart. */
  void bpmChanged() override;

  double getGrainDrift() const { return grainDrift; }
  float getFeedbackGain() const { return feedbackGain; }
  int32_t getGrainLength() const { return grainLength; }
  int32_t getWritePosition() const { return writePosition; }
  float getGrainDelayA() const { return grainDelayA; }
  float getGrainDelayB() const { return grainDelayB; }
  double getMixCurrent() const { return mixCurrent; }
  int32_t getAllocatedLength() const { return allocatedLength; }
  const GrainWindow& getGrainWindow() const { return grainWindow; }
  const OnePoleFilter& getLowPassLeft() const { return lowPassLeft; }
  const OnePoleFilter& getHighPassLeft() const { return highPassLeft; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }

 private:
  void sizeLinesForRate();
  void restartGrains();

  double grainDrift = 0.0;  ///< added to each grain delay per sample
  float feedbackGain = 0.0f;
  float mixTarget = 0.0f;
  int32_t writePosition = 0;
  int32_t grainLength = 0;  ///< samples per grain and per line
  float grainSumLeft = 0.0f;
  float grainSumRight = 0.0f;
  double mixCurrent = 0.0;
  double mixStep = 0.0;
  float grainDelayA = 0.0f;
  float grainDelayB = 0.0f;
  SampleBuffer lineLeft;
  SampleBuffer lineRight;
  GrainWindow grainWindow{32};
  OnePoleFilter lowPassLeft;
  OnePoleFilter highPassLeft;
  OnePoleFilter lowPassRight;
  OnePoleFilter highPassRight;
  /** The longest grain the lines have held (at construction a quarter beat and one sample). */
  int32_t allocatedLength = 0;
};
