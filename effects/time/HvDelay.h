#pragma once
// The library's plain stereo delay: one line per channel, one bar long at
// the current tempo, read by a fractional head whose increment glides the
// delay to a new time like tape. The time is a free fraction of the bar, one
// of fifteen note lengths or the period of a pitch (a tuned comb). The
// delayed signal reaches the output through a high-pass filter ("Cutoff")
// and a cross-feed of the two channels ("Width"); the feedback takes it
// unfiltered. The owner's thread runs every call; blocks of at most
// tickLength frames (the runner splits).
//
// The lines are sized for the slowest tempo at the current sample rate, so a
// tempo change never allocates; where the bar outgrows the longest bar used
// so far they restart from silence, as newly allocated lines would.

#include <array>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/base/StateVariableFilter.h"
#include "effects/time/GlidingReadHead.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "Delay": parameters 0 "Delay" (the time, by time mode), 1
 * "Feedback" (v × 0.98), 2 "Width" (the cross-feed of the delayed channels)
 * and 3 "Cutoff" (the high-pass coefficient v⁴; 0 leaves the delay
 * unfiltered). Built as (id, context), with no parameter applied: until one
 * is set the delay reads a whole bar back with feedback 0.5. Uses the base's
 * equal-power mix. When its lines cannot be allocated, status is 1 and the
 * input passes unchanged.
 */
class HvDelay : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 4;
  /** Time modes of option 0; any other value acts as free. */
  enum TimeMode : int32_t { kFreeTime = 0, kNoteTime = 1, kPitchTime = 2 };

  HvDelay(int id, HvSystemInfo* context);
  /** Leaves the tempo-listener list; the lines and the filters take themselves out of the region list. */
  ~HvDelay() override;

  /** Nothing: the delay has no frame operation of its own. */
  void processFrame(float* left, float* right) override;
  /** The filtered, cross-fed delay times wetGain plus the input times dryGain, in place. */
  void process(float* left, float* right, int frames) override;
  /** The unfiltered, cross-fed delay alone, in place. */
  void processWet(float* left, float* right, int frames) override;
  /** Stores the value and applies it (indices 0..3); others are ignored. */
  void setParameter(int index, float value) override;
  /** applyOption, its answer dropped. */
  void setOption(int which, int value) override;
  /** Heads, width, feedback 0.5, filter states and lines back to silence; the parameters are not applied again. */
  void reset() override;
  /** Once per block: the glide controller re-aims the read increment at the delay. */
  void smoothParameters() override;
  /**
   * Follows the bar: a new length moves the heads into it and applies
   * "Delay" again (a tempo change), or resets and applies again every
   * parameter received so far (a new rate, `tempoChange` false). An
   * unchanged bar at an unchanged rate changes nothing.
   */
  void sampleRateChanged(bool tempoChange) override;
  /** Clears the first `delay` samples of both lines and puts the write head `delay` samples ahead of the read head; 1. */
  int start() override;
  /** True. */
  bool getPropertyFlag() override;
  /** Index 0: a note length, a note name or a percentage by time mode; 1..3: "%3.2f %%" of 100 × value. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** 127 for index 0 in pitch mode (the notes "Delay" takes), else 0. */
  float getInfo(int which) override;
  /** The tempo changed: sampleRateChanged(true). */
  void bpmChanged() override;

  /** Option 0: the time mode (a mode of 1 also sets the read increment to 1); option −1: glide on (non-zero) or off. Answers `value`. */
  int applyOption(int which, int value);
  /** Applies a "Delay" value (held in 0..1, NaN as 0) in the current time mode. */
  void setDelayTime(float value);
  /** Feedback gain = value (held in 0..1) × 0.98. */
  void setFeedback(float value);
  /** Samples of note length step ⌊14v + 0.5⌋ (0..14, 1/128 to a whole bar) at the current tempo, below the line length. */
  uint32_t noteDelaySamples(float value) const;

  uint32_t getLineLength() const { return lineLength; }
  int32_t getDelay() const { return delay; }
  uint32_t getWriteIndex() const { return writeIndex; }
  float getReadPosition() const { return head.position; }
  float getReadIncrement() const { return head.increment; }
  float getFeedback() const { return feedback; }
  float getWidth() const { return width; }
  float getStraightGain() const { return straightGain; }
  int32_t getTimeMode() const { return timeMode; }
  uint32_t getAllocatedLength() const { return allocatedLength; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }
  const SampleBuffer& getLineRight() const { return lineRight; }
  const StateVariableFilter& getFilterLeft() const { return filterLeft; }

 private:
  bool linesReady() const;
  template <typename Output>
  void runFrames(float* left, float* right, int frames, double guard, Output output);
  void sizeLinesForRate();
  void clearLines(uint32_t samples);
  void resampleHistory(int32_t oldDelay, int32_t newDelay);
  void wrapHeads();
  int32_t heldDelay(int64_t samples) const;

  uint32_t lineLength = 0;   ///< samples of each line in use: one bar
  int32_t delay = 0;         ///< samples the read head is aimed at
  uint32_t writeIndex = 0;   ///< next sample of both lines to write
  int32_t glide = 1;         ///< option −1: delay changes glide
  int32_t timeMode = kFreeTime;
  float width = 0.0f;
  float straightGain = 1.0f;  ///< 1 − width
  float feedback = 0.5f;
  GlidingReadHead head;
  SampleBuffer lineLeft;
  SampleBuffer lineRight;
  StateVariableFilter filterLeft;
  StateVariableFilter filterRight;
  /** The longest bar the lines have held: a longer one starts from silence. */
  uint32_t allocatedLength = 0;
  float linesSizedForRate = 0.0f;  ///< the rate the lines were last sized (or tried) for
  std::array<bool, kParameterCount> received{};  ///< parameters set since construction
};
