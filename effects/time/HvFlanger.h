#pragma once
// The library's stereo flanger: per channel a 256-sample feedback comb whose
// tap an LFO sweeps once every 16 frames, the wet signal taken at the far
// end of the line. Built by an owner of the context; process and processWet
// on the audio thread, blocks of at most tickLength frames (the runner
// splits longer ones); every other call between blocks, from the same
// thread as the blocks or with them held off. All state lives inside the
// object.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/HvEffect.h"

/**
 * Flanger (name "Flanger"), built as (id, context). Parameters: 0 "Rate"
 * (free 16·v Hz, or a synced length when option 0 is 1), 1 "Feedback"
 * (v × 0.99), 2 "Depth", 3 "Offset" (⌊247v + 8⌋ samples), 4 "Width" (the
 * right LFO phase v·π ahead, applied once when set). The mix is the base's
 * equal-power one. A new flanger's LFO stands still until Rate is set again
 * (its rate factor does not exist yet when the default is applied).
 */
class HvFlanger : public HvEffect {
 public:
  static constexpr int kParameterCount = 5;
  static constexpr int32_t kLineLength = 256;
  /** Frames between two LFO updates. */
  static constexpr int32_t kLfoInterval = 16;

  /** The flanger on `context` (never null), its lines entered in the context's memory-region list. */
  HvFlanger(int id, HvSystemInfo* context);
  /** Takes both lines out of the memory-region list. */
  ~HvFlanger() override;

  /** Nothing. */
  void processFrame(float* left, float* right) override;
  /** The comb's wet signal × wetGain plus the input × dryGain, in place. */
  void process(float* left, float* right, int frames) override;
  /** The wet signal alone × wetGain, in place. */
  void processWet(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (a value outside 0..1 is held into it where it becomes a rate, gain, offset or
   * phase). */
  void setParameter(int index, float value) override;
  /** Option 0: 1 = Rate in note values, anything else free running; takes effect at the next Rate. */
  void setOption(int which, int value) override;
  /** Clears both lines, the phases and the last samples; delays 0, the LFO due in 16 frames. */
  void reset() override;
  /** Recomputes the free rate factor only; the phase steps keep their values until Rate is set. */
  void sampleRateChanged(bool tempoChange) override;
  /** Rewinds the LFO (delays at the offset, phases 0); the lines stay. Answers 1. */
  int start() override;
  /** False. */
  bool getPropertyFlag() override;
  /** "%3.2f" of v × 100; Rate shows its sync rate name while option 0 is not 0; an index outside 0..4 writes nothing.
   */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  /** The feedback gain v × 0.99, v held into 0..1 (NaN as 0). */
  void setFeedback(float value);

  float getPhaseLeft() const { return phaseLeft; }
  float getPhaseRight() const { return phaseRight; }
  float getPhaseStep() const { return phaseStepLeft; }
  int32_t getDelayLeft() const { return delayLeft; }
  int32_t getDelayRight() const { return delayRight; }
  float getFeedback() const { return feedback; }
  int32_t getOffset() const { return offset; }
  const std::array<float, kLineLength>& getLineLeft() const { return lineLeft; }
  const std::array<float, kLineLength>& getLineRight() const { return lineRight; }

 private:
  void setRate(float value);
  void setWidth(float value);
  void updateLfo();
  template <bool kAddDry>
  void run(float* left, float* right, int frames);

  float phaseLeft = 0.0f;  ///< radians, in (−π, π]
  float phaseRight = 0.0f;
  float phaseStepLeft = 0.0f;   ///< per LFO update
  float phaseStepRight = 0.0f;  ///< always equal to the left one
  float lastOldestLeft = 0.0f;  ///< the oldest line sample of the previous frame
  float lastOldestRight = 0.0f;
  std::array<float, kLineLength> lineLeft{};
  std::array<float, kLineLength> lineRight{};
  int32_t delayLeft = 0;  ///< feedback-tap delay, samples
  int32_t delayRight = 0;
  int32_t lfoCountdown = kLfoInterval;
  float depth = 0.0f;
  float feedback = 0.0f;  ///< 0..0.99
  int32_t writeIndex = 0;
  int32_t offset = 8;           ///< shortest tap delay, 8..255 samples
  int32_t rateSyncMode = 0;     ///< 1: Rate in note values
  float freeRateFactor = 0.0f;  ///< phase step per LFO update of a 1 Hz LFO
};
