#pragma once
// A stereo delay whose time is a note length of the tempo and whose wet
// signal passes through a resonant state-variable filter outside the
// feedback loop: each channel feeds back its raw line output, the filter
// blends from its low-pass towards its high-pass by Tone, its coefficients
// come from the Tone × Resonance grid, and the result is crossfaded with the
// input by setMix. A control step inside process, every tickLength frames,
// re-derives the delay from the tempo (so it needs no tempo listener) and
// the damping from the grid; the delay glides to it per frame. The owner's
// thread runs every call; blocks of at most tickLength frames (the runner
// splits).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/ControlStepCounter.h"
#include "effects/base/HvEffect.h"
#include "effects/base/MixCrossfader.h"
#include "effects/time/FilterDelayGrid.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "filterdelay": parameters 0 "Size" (a note value of the table,
 * or without one 4 beats over a multiplier of 0.25 to 128), 1 "Feedback"
 * (0.9 v), 2 "Tone" and 3 "Resonance" (the grid). Built as (id, context,
 * table), the table as given, null included. Until setMix the input passes
 * unchanged; setMix(1) gives the filtered delay alone.
 */
class HvFilterDelayTaln : public HvEffect {
 public:
  static constexpr int kParameterCount = 4;
  /** Samples of each line at 44.1 kHz (14.5 s), scaled with the rate. */
  static constexpr double kLineSamplesAt44100 = 641456.0;

  HvFilterDelayTaln(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Takes the eight state words out of the region list, then frees the right and the left line. */
  ~HvFilterDelayTaln() override;

  /** The filtered delay crossfaded with the input, in place, with a control step every tickLength frames. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and applies it (indices 0..3); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Sizes the lines for the rate (the same time at every rate), wraps the write head into them and sets the grid's column scale, applying Tone again. */
  void sampleRateChanged(bool tempoChange) override;
  /** False. */
  bool getPropertyFlag() override;
  /** The output crossfade: 0 the input, 1 the filtered delay; the base's gains stay. */
  void setMix(float mix) override;
  /** Index 0: the note value's name (nothing without a table); 1..4: "%3.2f %%" of 100 × value. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** Index 0: the names of the current note-value list, in its order (none without a table). */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** Index 0: the current list's count (0 without a table); else 0. */
  float getInfo(int which) override;

  float getDelayTarget() const { return delayTarget; }
  float getDelay() const { return delay; }
  float getFeedback() const { return feedback; }
  int32_t getWriteIndex() const { return writeIndex; }
  int32_t getLineLength() const { return lineLength; }
  double getLineLengthDouble() const { return lineLengthDouble; }
  const FilterDelayGrid& getGrid() const { return grid; }
  /** The frequency coefficient the filter runs with: the grid's f, held where the filter is stable with the current q. */
  float getFilterFrequency() const { return filterFrequency; }
  float getLineOutLeft() const { return lineOutLeft; }
  float getFilteredLeft() const { return filteredLeft; }
  float getLowPassLeft() const { return filterLeft.lowOut; }
  float getHighPassLeft() const { return filterLeft.high; }
  const SampleBuffer& getLineLeft() const { return lineLeft; }

 private:
  /** One channel's filter step on its line output (f and q from the grid). */
  struct FilterState {
    float band = 0.0f;     ///< the band state, with the offset
    float lowOut = 0.0f;   ///< the new low-pass value
    float low = 0.0f;      ///< the low state, with the offset
    float high = 0.0f;
    void step(float in, double f, double q);
  };

  float delayTargetFor(float value) const;
  void controlStep();
  /** The eight state words the region list holds: line outputs, high, band and low states. */
  std::array<float*, 8> stateWords();
  void enterStateWords();
  void leaveStateWords();

  ControlStepCounter controlCounter;
  float sizeValue = 0.0f;
  float delayTarget = 0.0f;
  float delay = 0.0f;
  float delayStep = 0.0f;
  float feedback = 0.0f;
  float lineOutLeft = 0.0f;
  float lineOutRight = 0.0f;
  int32_t writeIndex = 0;
  int32_t lineLength = 0;
  double lineLengthDouble = 0.0;
  SampleBuffer lineLeft;
  SampleBuffer lineRight;
  FilterDelayGrid grid;
  float filterFrequency = 0.0f;  ///< the grid's f, held where the filter is stable with the current q
  FilterState filterLeft;
  FilterState filterRight;
  float filteredLeft = 0.0f;
  float filteredRight = 0.0f;
  float inputLeft = 0.0f;
  float inputRight = 0.0f;
  MixCrossfader toneMixerLeft{filterLeft.lowOut, filterLeft.high, filterLeft.high};
  MixCrossfader outputMixerLeft{inputLeft, filteredLeft, filteredLeft};
  MixCrossfader toneMixerRight{filterRight.lowOut, filterRight.high, filterRight.high};
  MixCrossfader outputMixerRight{inputRight, filteredRight, filteredRight};
};
