#pragma once
// The library's stereo phaser: per channel one to seven first-order all-pass
// stages with feedback around the chain, their coefficient swept between
// 440 and 1,600 Hz by an LFO that moves once per control block; the wet
// level glides to the mix, and while it is 0 the input passes untouched.
// smoothParameters, process and processWet on the audio thread, blocks of at
// most tickLength frames (the runner splits longer ones); bpmChanged and
// every other call between blocks. All state lives inside the object.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"

class NoteValueSplit;

/**
 * Phaser (name "Phaser"), built as (id, context, table), a null table
 * standing for barNoteTable. Parameters: 0 "Rate" (free, a period of
 * 1.0001 − v seconds, or a note value of the current list when option 0 is
 * 1), 1 "Feedback" (v × 0.85), 2 "Depth", 3 "Stages" (⌊6v + 1.5⌋, 1..7),
 * 4 "Width" (the right LFO up to π/2 ahead). setMix sets the wet target
 * itself (no root); a new phaser passes its input until then, and its LFO
 * stands still until Rate is set again.
 */
class HvPhaser : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 5;
  static constexpr int32_t kMaxStages = 8;

  /** The phaser on `context` (never null): six blocks entered in the memory-region list, then the tempo listener. */
  HvPhaser(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Takes the six blocks out of the memory-region list, then leaves the tempo-listener list. */
  ~HvPhaser() override;

  /** Nothing. */
  void processFrame(float* left, float* right) override;
  /** The phased signal crossfaded with the input by the gliding wet level; the input passes while the level rests at 0.
   */
  void process(float* left, float* right, int frames) override;
  /** The phased signal alone; mix and wet level are not used. */
  void processWet(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it; a new stage count resets the chains. */
  void setParameter(int index, float value) override;
  /** Option 0: 1 = Rate in note values, anything else free running; takes effect at the next Rate. */
  void setOption(int which, int value) override;
  /** Clears the feedback samples, the states and the coefficients (which return at the next smoothParameters). */
  void reset() override;
  /** Once per block: the LFO (still while the phaser rests), the coefficients and the wet glide step. */
  void smoothParameters() override;
  /** Recomputes the sweep range only. */
  void sampleRateChanged(bool tempoChange) override;
  /** Stops and rewinds the LFO, resets, then smoothParameters. Answers 1. */
  int start() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The wet target: `mix` as given (no root); dryGain and the base's mix stay. */
  void setMix(float mix) override;
  /** Rate "%3.2f" of v × 100 or its note value's name, Stages "%d Stages", the others "%3.2f %%". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** 0: the current note-value list's names; 3: "1 Stage" to "8 Stage". */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** 0: the current list's entry count; 3: 8.0; else 0.0. */
  float getInfo(int which) override;
  /** Re-applies Rate with its current value. */
  void bpmChanged() override;

  /** The feedback gain v × 0.85, v held into 0..1 (NaN as 0). */
  void setFeedback(float value);

  int32_t getStageCount() const { return stageCount; }
  float getFeedback() const { return feedback; }
  float getLfoStep() const { return lfoStep; }
  float getLfoPhase() const { return lfoPhase; }
  float getWetLevel() const { return wetLevel; }
  float getWetStep() const { return wetStep; }
  float getCoefficientLeft(int stage) const { return coefficientLeft[static_cast<std::size_t>(stage)]; }
  float getCoefficientRight(int stage) const { return coefficientRight[static_cast<std::size_t>(stage)]; }
  float getStateLeft(int stage) const { return stateLeft[static_cast<std::size_t>(stage)]; }
  float getSweepLow() const { return sweepLow; }
  float getSweepHigh() const { return sweepHigh; }

 private:
  void setRate(float value);
  float wetTarget() const;

  std::array<float, kMaxStages> coefficientLeft{};
  std::array<float, kMaxStages> stateLeft{};
  std::array<float, kMaxStages> coefficientRight{};
  std::array<float, kMaxStages> stateRight{};
  float sweepLow = 0.0f;     ///< 440 Hz as a fraction of half the sample rate
  float sweepHigh = 0.0f;    ///< 1,600 Hz likewise
  float feedback = 0.0f;     ///< 0..0.85
  float lfoPhase = 0.0f;     ///< radians, in [−π, π)
  float lfoStep = 0.0f;      ///< per smoothParameters call, at most π
  float depth = 0.0f;        ///< 0..1
  float widthOffset = 0.0f;  ///< 0..0.5, a fraction of π
  float lastLeft = 0.0f;     ///< the chain's output of the previous frame, fed back
  float lastRight = 0.0f;
  int32_t rateSyncMode = 0;  ///< 1: Rate in note values
  int32_t stageCount = 1;    ///< 1..7
  float wetLevel = 0.0f;
  float wetStep = 0.0f;
};
