#pragma once
// The four-line stereo chorus: per channel the input less its low end
// (under a 100 Hz low-pass), mixed with the fed-back sum of two line
// outputs, written into two lines read at a triangle-swept delay and 0 to
// 128 samples further back; the right channel on the inverted LFO with a
// width delay; the clipped sum crossfaded with the input. Its control step
// (LFO, delay ramps, glides) runs inside process every tickLength frames,
// across blocks of any length. process on the audio thread; bpmChanged and
// every other call between blocks.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/ControlStepCounter.h"
#include "effects/base/DelayRamp.h"
#include "effects/base/HvEffect.h"
#include "effects/time/RateMultipliers.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/** One line of the chorus: the sample read last, the write position, the length and the samples. */
struct ChorusDelayLine {
  float output = 0.0f;
  int32_t writeIndex = 0;
  int32_t length = 0;  ///< samples in use, ⌊rate ratio × 2,000⌋
  SampleBuffer buffer;
};

/** The 100 Hz low-pass of one channel: the outputs two and one frames back, the previous and current input, the current
 * output. */
struct ChorusLowPassState {
  float outputTwoBack = 0.0f;
  float outputOneBack = 0.0f;
  float previousInput = 0.0f;
  float currentInput = 0.0f;
  float currentOutput = 0.0f;
};

/**
 * Chorus (name "chorus"), built as (id, context). Parameters: 0 "rat" (one
 * of 16 multiples of half a beat's frequency), 1 "dpth" (a sweep of 1 to
 * 13 ms and the second tap's 0 to 128 samples), 2 "feed" (v × 0.45),
 * 3 "wide" (the right delay's extra, up to 0.5 ms). setMix sets the wet
 * target to mix²; until it is non-zero the input passes (the lines run).
 */
class HvChorusTaln : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 4;

  /** The chorus on `context` (never null): four lines, their outputs entered in the memory-region list, the tempo
   * listener. */
  HvChorusTaln(int id, HvSystemInfo* context);
  /** Leaves the tempo-listener list, takes the line outputs out (3, 4, 2, 1) and frees the lines (4, 3, 2, 1). */
  ~HvChorusTaln() override;

  /** Both channels in place, a control step first whenever tickLength frames have passed. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (NaN as 0; the feedback held into 0..0.45). */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** The rate factors, the low-pass and, on a real rate change, the line lengths. */
  void sampleRateChanged(bool tempoChange) override;
  /** False. */
  bool getPropertyFlag() override;
  /** The wet target: the mix (held into 0..1) squared; the base's gains stay. */
  void setMix(float mix) override;
  /** "todo". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true), then "rat" again with its current value. */
  void bpmChanged() override;

  float getWetTarget() const { return wetTarget; }
  float getWet() const { return wet; }
  float getFeedback() const { return feedback; }
  float getLfoRate() const { return lfoRate; }
  float getTapOffset() const { return tapOffset; }
  float getWidthOffset() const { return widthOffset; }
  float getDelayLeft() const { return delayLeft; }
  float getDelayRight() const { return delayRight; }
  float getFilterA() const { return filterA; }
  float getFilterB() const { return filterB; }
  float getSumLeft() const { return sumLeft; }
  float getSumRight() const { return sumRight; }
  int32_t getControlCounter() const { return controlCounter.counter; }
  const DelayRamp& getRampLeft() const { return rampLeft; }
  const DelayRamp& getRampRight() const { return rampRight; }
  const ChorusDelayLine& getLine(int n) const;

 private:
  void controlStep();
  void processChannel(float input, float& sum, float delay, ChorusDelayLine& first, ChorusDelayLine& second,
                      float filtered);
  void sizeLine(ChorusDelayLine& line, bool tempoChange);
  double longestDelay() const;
  void leaveOutputRegions();

  ControlStepCounter controlCounter;
  float depthValue = 0.0f;
  float wetTarget = 0.0f;  ///< mix²
  float wet = 0.0f;
  float wetStep = 0.0f;
  std::array<float, kRateChoiceCount> rateMultipliers = kRateMultipliers;
  int32_t rateMultiplierCount = kRateChoiceCount;
  float beatRateFactor = 0.0f;  ///< half a beat in seconds
  float lfoRate = 0.0f;         ///< cycles per second
  float lfoPhase = 0.0f;        ///< 0..1
  float samplesPerMsLocal = 0.0f;
  DelayRamp rampLeft;
  float delayLeft = 0.0f;
  float delayStepLeft = 0.0f;
  float feedback = 0.0f;  ///< 0..0.45
  float cutoff = 0.0f;    ///< Hz
  float filterA = 0.0f;
  float filterB = 0.0f;
  ChorusLowPassState filterLeft;
  ChorusDelayLine line1;
  ChorusDelayLine line2;
  float tapOffset = 0.0f;  ///< the second tap's extra delay, samples
  float sumLeft = 0.0f;    ///< the clipped sum of the left line outputs
  float widthOffset = 0.0f;
  DelayRamp rampRight;
  float delayRight = 0.0f;
  float delayStepRight = 0.0f;
  ChorusLowPassState filterRight;
  ChorusDelayLine line3;
  ChorusDelayLine line4;
  float sumRight = 0.0f;
  float inputLeft = 0.0f;
  float inputRight = 0.0f;
};
