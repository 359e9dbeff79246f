#pragma once
// A stereo delay of one note-synced time, the right channel a little longer
// ("width"), each line feeding back into itself and across into the other,
// with a soft saturation on the way into both lines and separate glides of
// the dry and wet gains. Both lines are about a bar long. The owner's thread
// runs every call; blocks of at most tickLength frames (the runner splits).
//
// The lines are sized for a bar at the slowest tempo at the current rate, so
// a tempo change never allocates; where the bar outgrows what the lines were
// last grown to, they restart from silence, as newly allocated lines would.

#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/TimeGlide.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "Talndelay": parameters 0 "Time_Le" (the time, a beat
 * division; also shrinks the width offset towards a tenth), 1 "diff" (the
 * cross-feed, 0.19 v), 2 "Feedbac" (0.79 v), 3 "width" (up to 64 samples
 * more on the right) and 4 "dry" (the dry gain's target). Built as (id,
 * context, table); the table is kept by the base and not used. setMix sets
 * the wet gain's target alone (0 until called).
 */
class HvLevelDelay : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 5;

  HvLevelDelay(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the left and the right line. */
  ~HvLevelDelay() override;

  /** The cross-fed delays at the wet gain plus the input at the dry gain, in place; at rest only zeros go into the lines. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and applies it (indices 0..4); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the left time's glide, the right time's, then the wet and dry gains' steps. */
  void smoothParameters() override;
  /**
   * The line length becomes a bar and 65 samples; a longer bar than the
   * lines were grown to clears them. A new rate (`tempoChange` false) also
   * sizes them for the slowest tempo and applies the time and width again.
   */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The wet gain's target; the base's mix and gains stay. */
  void setMix(float mix) override;
  /** "todo" for every index. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true), then the time and the width again at the new tempo. */
  void bpmChanged() override;

  float getTimeScale() const { return timeScale; }
  float getWidthOffset() const { return widthOffset; }
  float getFeedbackGain() const { return feedbackGain; }
  float getCrossGain() const { return crossGain; }
  float getDryCurrent() const { return dryCurrent; }
  float getMixCurrent() const { return mixCurrent; }
  const TimeGlide<float>& getLeftTime() const { return leftTime; }
  const TimeGlide<float>& getRightTime() const { return rightTime; }
  int32_t getWritePosition() const { return writePosition; }
  int32_t getLineLength() const { return lineLength; }
  /** The length the lines were last grown to: a longer bar clears them. */
  int32_t getAllocatedLength() const { return allocatedLength; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }
  const SampleBuffer& getLineRight() const { return lineRight; }

 private:
  void sizeLinesForRate();

  float widthValue = 0.7198f;  ///< the last "width" value, held in 0..1
  float dryTarget = 1.0f;
  float mixTarget = 0.0f;
  TimeGlide<float> leftTime;
  float feedbackGain = 0.0f;
  float crossGain = 0.0f;
  float timeScale = 1.0f;  ///< 1 − 0.9 × "Time_Le"
  float widthOffset = 0.0f;
  TimeGlide<float> rightTime;  ///< the left time plus the width offset
  float lastRight = 0.0f;
  int32_t writePosition = 0;
  int32_t lineLength = 0;
  SampleBuffer lineRight;
  float lastLeft = 0.0f;
  SampleBuffer lineLeft;
  float mixCurrent = 0.0f;
  float mixStep = 0.0f;
  float dryCurrent = 1.0f;
  float dryStep = 0.0f;
  int32_t allocatedLength = 0;
};
