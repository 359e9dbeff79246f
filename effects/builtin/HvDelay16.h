#pragma once
// The stereo delay behind the built-in synthesizer: two lines whose times are
// whole sixteenth notes of the current tempo (1 to 16), a shared feedback, a
// soft-clipped write into the lines and a linear dry/wet mix. Both times and
// the mix glide towards their targets sample by sample.
//
// The lines are sized when the sample rate is set, for the slowest tempo
// (45 BPM), so that a tempo change on the audio thread never allocates. The
// line length in use follows the tempo; a line that would have had to grow
// past everything it ever held restarts from silence, as a newly allocated
// line would.

#include <atomic>
#include <cstdint>

#include "effects/base/HeldRunProcessing.h"
#include "effects/base/HvEffect.h"
#include "effects/builtin/WrittenRuns.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The built-in delay: parameters 0 "Delay_Left" and 1 "Delay_Right" (the
 * time, n = ⌊15v + 0.5⌋ + 1 sixteenths) and 2 "Feedback" (v × 0.99); the mix
 * comes through setMix. process and smoothParameters run on the audio thread,
 * as does the tempo path (bpmChanged, sampleRateChanged after a tempo
 * change); setParameter and setMix may come from any thread and store only
 * atomic targets. A sample-rate change runs off the audio thread with no
 * process call under way.
 */
class HvDelay16 : public HvEffect, public HvBPMChangeInterface, public HeldRunProcessing {
 public:
  static constexpr int kParameterCount = 3;
  static constexpr int kMaxSixteenths = 16;

  /**
   * Builds the delay on `context` (never null; the plug-in passes id 194 and
   * no sync table): lines sized for the context's rate, defaults 0.5, 0.5 and
   * 0.78 applied, mix target 0 (the input passes unchanged until setMix), and
   * the tempo listener entered in the context's list when it has one.
   */
  HvDelay16(int id, HvSystemInfo* context, const NoteValueSplit* syncLists);
  /** Leaves the tempo-listener list, then frees the right and the left line. */
  ~HvDelay16() override;

  /**
   * Delays both channels in place; `frames` of 1 to 32 per call (fewer than
   * 1 does nothing, not even the glides). A call whose later frames would
   * repeat its first one (a settled delay fed a constant) copies that frame.
   */
  void process(float* left, float* right, int frames) override;
  /** A run of one frame repeated, taken when the output would repeat one frame too (see process); never below 2 frames. */
  bool processHeldRun(float& left, float& right, int frames) override;
  /** Index 0 or 1: the target time from v held in 0..1 (NaN as 0); index 2: the feedback. The value itself is stored as given. */
  void setParameter(int index, float value) override;
  /** Nothing: the lines keep their content. */
  void reset() override;
  /** Once per control tick: the glide steps of the mix, the left time and the right time. */
  void smoothParameters() override;
  /**
   * Follows the context's samples per beat: the line length (four quarter
   * notes and four samples), both targets, and the times and the write
   * position held inside the line. Sizes the lines anew only when the sample
   * rate changed and `tempoChange` is false.
   */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** Sets the mix target (0 = dry only, 1 = delayed signal only); the equal-power gains are not used. */
  void setMix(float mix) override;
  /** "todo" for every parameter. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** The tempo changed: sampleRateChanged(true). */
  void bpmChanged() override;

  /** Sixteenths for a time value: ⌊15v + 0.5⌋ + 1 with v held in 0..1 (NaN as 0), so 1..16. */
  static int sixteenthsForValue(float value);
  /** The line length for `samplesPerBeat`: four quarter notes and four samples, truncated. */
  static uint32_t lineLengthFor(float samplesPerBeat);

  double getTargetTimeLeft() const { return targetTimeLeft.load(std::memory_order_relaxed); }
  double getTargetTimeRight() const { return targetTimeRight.load(std::memory_order_relaxed); }
  double getCurrentTimeLeft() const { return currentTimeLeft; }
  double getCurrentTimeRight() const { return currentTimeRight; }
  double getCurrentMix() const { return currentMix; }
  float getFeedback() const { return feedback.load(std::memory_order_relaxed); }
  uint32_t getLineLength() const { return lineLength; }
  uint32_t getWritePosition() const { return writePosition; }
  /** Calls whose later frames were copies of the first (see process). */
  uint64_t getRepeatedCalls() const { return repeatedCalls; }
  /** Of those, the calls that knew from the record of their writes what the lines hold where they read. */
  uint64_t getRecordedCalls() const { return recordedCalls; }
  /** Floats allocated per line: what the longest beat of the current rate needs. */
  int getLineCapacity() const { return lineLeft.capacity; }
  /** The longest line length the delay has used so far (the constructor's length plus one at first). */
  uint32_t getLogicalCapacity() const { return logicalCapacity; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }
  const SampleBuffer& getLineRight() const { return lineRight; }

 private:
  void sizeLinesForRate();
  void applyLineLength();
  double targetForValue(float value) const;

  /** A call whose frames would all repeat the first one, done as one frame and its copies; false when not so. */
  bool repeatedOneFrame(float* left, float* right, int frames);
  /** The frame (`left`, `right`) `frames` times over, answered with the one output frame; false when not so. */
  template <typename Frames>
  bool repeatedFrame(float& left, float& right, Frames frames);

  std::atomic<double> targetTimeLeft{0.0};   ///< samples
  std::atomic<double> targetTimeRight{0.0};  ///< samples
  std::atomic<float> feedback{0.0f};         ///< parameter value × 0.99
  std::atomic<float> mixTarget{0.0f};        ///< 0 = dry only
  double currentTimeLeft = 0.0;
  double timeStepLeft = 0.0;
  double currentTimeRight = 0.0;
  double timeStepRight = 0.0;
  uint32_t writePosition = 0;  ///< next write, shared by both lines
  uint32_t lineLength = 0;     ///< samples of each line in use
  float lastLeft = 0.0f;       ///< last sample read from the left line (it feeds back)
  float lastRight = 0.0f;
  double currentMix = 0.0;
  double mixStep = 0.0;
  SampleBuffer lineLeft;
  SampleBuffer lineRight;
  // The length a line would have been allocated with had it grown only as
  // far as the tempo asked; growing past it clears the lines.
  uint32_t logicalCapacity = 0;
  uint64_t repeatedCalls = 0;
  uint64_t recordedCalls = 0;
  WrittenRuns writtenLeft;  ///< each line's latest writes, for the repeated calls
  WrittenRuns writtenRight;
  float linesSizedForRate = 0.0f;  ///< the sample rate the lines were last sized (or tried) for
};
