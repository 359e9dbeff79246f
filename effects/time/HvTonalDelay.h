#pragma once
// A stereo delay tuned to a note: its time is always the period of a MIDI
// note from 0 to 126, so with feedback it rings as a tuned comb. The read
// head glides to a new period instead of jumping; a high-pass filter and a
// width cross-feed shape the delayed signal, the wet and dry levels glide,
// and a soft clipper bounds the output. The lines have a fixed length and do
// not follow the tempo. The owner's thread runs every call; blocks of at most
// tickLength frames (the runner splits).

#include <array>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/base/StateVariableFilter.h"
#include "effects/time/GlidingReadHead.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "Delay" (tonal): parameters 0 "Delay" (MIDI note ⌊126v + 0.5⌋),
 * 1 "Feedback" (v × 0.97, times the wet level), 2 "Width", 3 "Cutoff" (the
 * high-pass coefficient v⁴) and 4 "Level" (the dry level). Built as (id,
 * context), with no parameter applied. setMix stores the wet level's target
 * alone. Until the first block whose glide steps are not 0 the audio passes
 * untouched. When its lines cannot be allocated, status is 1 and the input
 * passes unchanged.
 */
class HvTonalDelay : public HvEffect {
 public:
  static constexpr int kParameterCount = 5;
  /** Samples of each line, at every rate. */
  static constexpr uint32_t kLineLength = 21576;

  HvTonalDelay(int id, HvSystemInfo* context);
  /** The lines and the filters take themselves out of the region list. */
  ~HvTonalDelay() override;

  /** The tuned delay and the dry input at their levels, then the clipper over the left channel and then the right. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and applies it (indices 0..4); others are ignored. */
  void setParameter(int index, float value) override;
  /** Option −1: glide on (non-zero) or off; other options are ignored. */
  void setOption(int which, int value) override;
  /** Heads, width, levels, feedback 0.5, filter states and lines back to silence; the parameters are not applied again. */
  void reset() override;
  /** Once per block: the wet and dry level glides, then the glide controller of the read head. */
  void smoothParameters() override;
  /** A tempo change changes nothing; a new rate resets and applies again every parameter received so far. */
  void sampleRateChanged(bool tempoChange) override;
  /** Clears both lines and puts the write head `delay` samples ahead of the read head; 1. */
  int start() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The target of the wet level (held in 0..1 where it is used); mix and dryGain stay. */
  void setMix(float mix) override;
  /** Index 0: the note name; 1..4: "%3.2f %%" of 100 × value. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** 127 for index 0 (the notes "Delay" takes), else 0. */
  float getInfo(int which) override;

  /** Applies a "Delay" value: the period of note ⌊126v + 0.5⌋ (v held in 0..1), at most a line less one sample. */
  void setNote(float value);

  int32_t getDelay() const { return delay; }
  uint32_t getWriteIndex() const { return writeIndex; }
  float getReadPosition() const { return head.position; }
  float getReadIncrement() const { return head.increment; }
  float getFeedback() const { return feedback; }
  float getWetLevel() const { return wetLevel; }
  float getDryLevel() const { return dryLevel; }
  float getLevelTarget() const { return levelTarget; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }
  const StateVariableFilter& getFilterLeft() const { return filterLeft; }

 private:
  bool linesReady() const;

  float wetLevel = 0.0f;
  float wetStep = 0.0f;
  float dryLevel = 1.0f;
  float dryStep = 0.0f;
  int32_t delay = 0;        ///< samples the read head is aimed at
  uint32_t writeIndex = 0;  ///< next sample of both lines to write
  int32_t glide = 1;        ///< option −1: note changes glide
  float width = 0.0f;
  float straightGain = 1.0f;  ///< 1 − width
  float feedback = 0.5f;
  GlidingReadHead head;
  float levelTarget = 1.0f;  ///< the "Level" value: where the dry level glides
  SampleBuffer lineLeft;
  SampleBuffer lineRight;
  StateVariableFilter filterLeft;
  StateVariableFilter filterRight;
  std::array<bool, kParameterCount> received{};  ///< parameters set since construction
};
