#pragma once
// A stereo delay with one line per channel, each time one of sixteen
// straight and dotted divisions of the beat, the left one a few samples
// longer ("Width"). Each line feeds back into itself. Times glide over 32 ms
// and settle through a smoother; a smoothed wet amount crossfades from the
// input to the delayed signal, and while it rests at 0 the lines fill with
// silence and the input passes untouched. The owner's thread runs every
// call; blocks of at most tickLength frames (the runner splits).

#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/TimeGlide.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "Doubledelay": parameters 0 "Time_Left" (the right channel's
 * time, by its name), 1 "Time_Right" (the left channel's), 2 "Diff" (kept,
 * no effect), 3 "Feedback" (0.8 v) and 4 "Width" (32 v samples more on the
 * left). Built as (id, context, table); the table is kept by the base and
 * not used. The mix target is 0.48 from construction, so it sounds before
 * any setMix; setMix sets that target alone.
 */
class HvDoubleDelay : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 5;
  /** Samples of each line at 44.1 kHz (5.67 s), scaled with the rate. */
  static constexpr double kLineSamplesAt44100 = 250000.0;

  HvDoubleDelay(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the right and the left line. */
  ~HvDoubleDelay() override;

  /** The two delays crossfaded with the input, in place; at rest at mix 0 only zeros go into the lines. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and applies it (indices 0..4); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the wet amount's step, then the right time's glide, then the left time's. */
  void smoothParameters() override;
  /** The lines follow the rate (a new rate also clears them and re-applies both times); a tempo change keeps them. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The wet amount's target; the base's mix and gains stay. */
  void setMix(float mix) override;
  /** "todo" for every index. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true), then both times again at the new tempo. */
  void bpmChanged() override;

  float getMixTarget() const { return mixTarget; }
  float getMixCurrent() const { return mixCurrent; }
  float getFeedbackGain() const { return feedbackGain; }
  float getLeftBaseTime() const { return leftBaseTime; }
  float getWidthOffset() const { return widthOffset; }
  const TimeGlide<float>& getRightTime() const { return rightTime; }
  const TimeGlide<double>& getLeftTime() const { return leftTime; }
  int32_t getWritePosition() const { return writePosition; }
  int32_t getLineLength() const { return lineLength; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }
  const SampleBuffer& getLineRight() const { return lineRight; }

 private:
  float mixTarget = 0.48f;
  float mixCurrent = 0.0f;
  float mixStep = 0.0f;
  TimeGlide<float> rightTime;  ///< driven by "Time_Left"
  float feedbackGain = 0.0f;
  float leftBaseTime = 0.0f;  ///< samples of "Time_Right" alone
  float widthOffset = 0.0f;
  TimeGlide<double> leftTime;  ///< "Time_Right" plus the width offset
  float lastLeft = 0.0f;
  SampleBuffer lineLeft;
  float lastRight = 0.0f;
  int32_t writePosition = 0;
  int32_t lineLength = 0;
  SampleBuffer lineRight;
};
