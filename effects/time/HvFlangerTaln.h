#pragma once
// The interpolating stereo flanger: two one-second fractional delay lines
// with feedback, the left delay swept around a short base delay by a
// triangle LFO that moves once per block, the right following it with a
// fixed width offset; each channel's output a crossfade of input and line.
// smoothParameters and process on the audio thread, blocks of at most
// tickLength frames (the runner splits longer ones); every other call
// between blocks. It does not follow the tempo after construction.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/base/MixCrossfader.h"
#include "effects/time/RateMultipliers.h"
#include "foundation/SampleBuffer.h"

/** One fractional delay line: the sample read last (also fed back), the write position, the length and the samples. */
struct LinearDelayLine {
  float output = 0.0f;
  int32_t writeIndex = 0;
  float length = 0.0f;  ///< the rate ratio × 44,100, not truncated; wraps use the buffer's whole size
  SampleBuffer buffer;
};

/**
 * Flanger (name "flanger"), built as (id, context). Parameters: 0 "dpth"
 * (the feedback gain, v × 0.97), 1 "feed" (the sweep depth), 2 "rate" (one
 * of 16 multiples of half a beat's frequency, read at the last rate
 * change), 3 "offs" (the base delay, 0.4 to 4.4 ms), 4 "wide" (the right
 * line's extra delay, up to 0.5 ms). setMix crossfades input and line
 * (0 input, 1 line, between the two blended); until it is called the input
 * passes unchanged.
 */
class HvFlangerTaln : public HvEffect {
 public:
  static constexpr int kParameterCount = 5;

  /** The flanger on `context` (never null): both lines allocated and entered, the line outputs entered (right, left).
   */
  HvFlangerTaln(int id, HvSystemInfo* context);
  /** Takes both line outputs out of the memory-region list; the lines free themselves. */
  ~HvFlangerTaln() override;

  /** Both channels through their lines in place, each output the crossfade of input and line. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (NaN as 0; the feedback held into 0..0.97). */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the LFO, the delay targets and every glide step. */
  void smoothParameters() override;
  /**
   * The bases and the line lengths from the context's rate and samples per
   * beat (a real rate change resizes the lines); the base delay, sweep,
   * width and rate keep their sample counts until set again.
   */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** Both crossfaders: 0 the input, 1 the line, between them blended (held into 0..2). The base's mix and gains stay.
   */
  void setMix(float mix) override;
  /** Writes nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  float getFeedbackTarget() const { return feedbackTarget; }
  float getFeedback() const { return feedback; }
  float getLfoRate() const { return lfoRate; }
  float getOffsetSamples() const { return offsetSamples; }
  float getModulationAmount() const { return modulationAmount; }
  float getWidthOffset() const { return widthOffset; }
  float getDelayTargetLeft() const { return delayTargetLeft; }
  float getDelayTargetRight() const { return delayTargetRight; }
  float getDelayLeft() const { return delayLeft; }
  float getDelayRight() const { return delayRight; }
  const LinearDelayLine& getLineLeft() const { return lineLeft; }
  const LinearDelayLine& getLineRight() const { return lineRight; }

 private:
  void applyModulation();
  void sizeLine(LinearDelayLine& line, bool tempoChange);
  void processLine(LinearDelayLine& line, MixCrossfader& mixer, float input, float delay, int32_t size);

  float feedValue = 0.0f;
  float offsetBase = 0.0f;  ///< 4 ms in samples
  float offsetSamples = 0.0f;
  std::array<float, kRateChoiceCount> rateMultipliers = kRateMultipliers;
  int32_t rateMultiplierCount = kRateChoiceCount;
  float beatRateFactor = 0.0f;    ///< half a beat in seconds, at the last rate change
  float lfoRate = 0.0f;           ///< cycles per second
  float modulationAmount = 0.0f;  ///< sweep, samples
  float lfoPhase = 0.0f;          ///< 0..1
  float delayTargetLeft = 0.0f;
  float delayLeft = 0.0f;
  float delayStepLeft = 0.0f;
  float feedbackTarget = 0.0f;
  float feedback = 0.0f;
  float feedbackStep = 0.0f;
  LinearDelayLine lineLeft;
  MixCrossfader mixerLeft;
  float widthBase = 0.0f;  ///< 1 ms in samples
  float widthOffset = 0.0f;
  float delayTargetRight = 0.0f;
  float delayRight = 0.0f;
  float delayStepRight = 0.0f;
  LinearDelayLine lineRight;
  MixCrossfader mixerRight;
  float inputLeft = 0.0f;
  float inputRight = 0.0f;
};
