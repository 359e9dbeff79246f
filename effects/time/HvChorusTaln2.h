#pragma once
// The tempo-synced cascade chorus: a sine LFO at a note length of the tempo;
// per channel the input, scaled by the wet amount and high-passed by a loop
// of two integrators, enters the first of two lines in cascade, each feeding
// back its own output; the right LFO crossfaded towards the inverse by the
// width. Its control step (LFO, ramps, glides) runs inside process every
// tickLength frames, across blocks of any length; while the wet amount and
// its target are 0 the audio passes untouched. process on the audio thread;
// bpmChanged and every other call between blocks.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/ControlStepCounter.h"
#include "effects/base/DelayRamp.h"
#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

class NoteValueSplit;

/** One cascade line: the sample read last and the samples (the four lines share a write position and a length). */
struct CascadeDelayLine {
  float output = 0.0f;
  SampleBuffer buffer;
};

/**
 * Chorus (name "hv_ct2"), built as (id, context, table), the table unused.
 * Parameters: 0 "rate" (one of 27 note lengths, 16 quarter notes to 1/48),
 * 1 "depth" (the base delay D, 32 samples plus 512·v² at 44.1 kHz),
 * 2 "feed" (v × 0.8), 3 "width". setMix sets the wet target to mix × 0.99;
 * a new chorus passes the audio untouched until then.
 */
class HvChorusTaln2 : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 4;
  static constexpr int kNoteLengthCount = 27;

  /** The chorus on `context` (never null): four lines entered through their buffers, the tempo listener. */
  HvChorusTaln2(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list and frees the lines (4, 3, 2, 1). */
  ~HvChorusTaln2() override;

  /** Both channels in place, a control step first whenever tickLength frames have passed; nothing while off. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (NaN as 0; the feedback held into 0..0.8). */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** The rate ratio and, on a real rate change, the line length (contents kept). */
  void sampleRateChanged(bool tempoChange) override;
  /** False. */
  bool getPropertyFlag() override;
  /** The wet target: the mix (held into 0..1) × 0.99; the base's gains stay. */
  void setMix(float mix) override;
  /** "todo". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true), then "rate" again with its current value. */
  void bpmChanged() override;

  float getWetTarget() const { return wetTarget; }
  float getWet() const { return wet; }
  float getLfoRate() const { return lfoRate; }
  float getLfoPhase() const { return lfoPhase; }
  float getLfoValue() const { return lfoValue; }
  float getRightLfoValue() const { return rightLfoValue; }
  float getBaseDelayTarget() const { return baseDelayTarget; }
  float getWidthDelay() const { return widthDelay; }
  float getFeedbackTarget() const { return feedbackTarget; }
  float getDelayLeftA() const { return delayLeftA; }
  float getDelayLeftB() const { return delayLeftB; }
  float getDelayRightA() const { return delayRightA; }
  float getDelayRightB() const { return delayRightB; }
  float getHighLeft() const { return highLeft; }
  int32_t getLineLength() const { return lineLength; }
  int32_t getWriteIndex() const { return writeIndex; }
  const DelayRamp& getDepthRamp() const { return depthRamp; }
  const CascadeDelayLine& getLine(int n) const;

 private:
  void controlStep();
  void switchOn();
  float readLine(const CascadeDelayLine& line, float delay) const;
  /**
   * One channel's lines in cascade: the first takes the high-passed input
   * and its own output fed back, the second the first's new output and its
   * own; answers the sum of both outputs.
   */
  float cascade(float high, CascadeDelayLine& first, float delayFirst, CascadeDelayLine& second, float delaySecond);

  std::array<float, kNoteLengthCount> noteLengths{};
  ControlStepCounter controlCounter;
  const float* dryLeft;
  const float* dryRight;
  const float* wetLeft;
  const float* wetRight;
  float widthValue = 0.0f;
  float wetTarget = 0.0f;  ///< mix × 0.99
  float wet = 0.0f;
  float wetStep = 0.0f;
  float rateFactorLocal = 0.0f;  ///< sample rate / 44,100 at the last rate change
  float baseDelayTarget = 0.0f;  ///< D's target, samples
  DelayRamp depthRamp;
  float lfoRate = 0.0f;  ///< cycles per second
  float lfoValue = 0.0f;
  float lfoPhase = 0.0f;  ///< 0..1
  float delayLeftA = 0.0f;
  float delayStepLeftA = 0.0f;
  float feedbackTarget = 0.0f;
  float feedback = 0.0f;
  float feedbackStep = 0.0f;
  float highLeft = 0.0f;
  float low1Left = 0.0f;
  float low2Left = 0.0f;
  CascadeDelayLine line1;
  float lineLengthFloat = 0.0f;
  int32_t lineLength = 0;
  float delayLeftB = 0.0f;
  float delayStepLeftB = 0.0f;
  CascadeDelayLine line2;
  float sumLeft = 0.0f;
  int32_t writeIndex = 0;
  DelayRamp widthRamp;
  float negLfoValue = 0.0f;
  float rightLfoValue = 0.0f;
  std::array<const float*, 3> lfoInputs;
  float widthDelay = 0.0f;  ///< 16 × the width, samples
  float delayRightA = 0.0f;
  float delayStepRightA = 0.0f;
  float highRight = 0.0f;
  float low1Right = 0.0f;
  float low2Right = 0.0f;
  CascadeDelayLine line3;
  float delayRightB = 0.0f;
  float delayStepRightB = 0.0f;
  CascadeDelayLine line4;
  float sumRight = 0.0f;
  float inputLeft = 0.0f;
  float inputRight = 0.0f;
};
