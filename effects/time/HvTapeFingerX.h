#pragma once
// The tape-stop: when started, the input is recorded onto a long tape and
// played back by a head whose speed falls from 1 to 0 over a tempo-synced
// time along a power curve, through a low-pass that closes as the tape slows,
// the level falling to silence over the last third. Then it stays stopped
// until started again; a restart while a stop runs blends from the last
// output. The owner's thread runs every call; blocks of `tickLength` frames,
// as the stop's time is counted in smoothParameters calls.

#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The tape-stop "Tapefinger": parameters 0 "Time" (the stop's length, a
 * note value, 0 the longest), 1 "Slope" (the speed curve's exponent, 0.3 to
 * 2.5) and 2, unnamed, the trigger (a change starts a stop, a change to 0
 * only clears the running flag). Option 0: after the stop the input passes
 * whole instead of its dry share. Built as (id, context, table); a null
 * table means wholeNoteTable. setMix is linear; until it is called the input
 * passes untouched and nothing is recorded.
 */
class HvTapeFingerX : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 3;

  HvTapeFingerX(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the right and the left tape. */
  ~HvTapeFingerX() override;

  /** The stopping tape over the dry share of the input. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..2); others are ignored. */
  void setParameter(int index, float value) override;
  /** Option 0: pass the input whole once the stop has run (any value but 0). */
  void setOption(int which, int value) override;
  /** Option 0: 1 when the input passes whole after the stop, else 0; −1 for any other option. */
  int getOption(int which) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the wet glide, then one tick of the stop's curve and level. */
  void smoothParameters() override;
  /** Sizes the tape for sixteen beats at 45 BPM; a new rate clears it and converts Time again. */
  void sampleRateChanged(bool tempoChange) override;
  /** Clears the running flag; the stop under way runs on. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** Linear: dry 1 − mix, wet mix (held in 0..1). */
  void setMix(float mix) override;
  /** 0: the note value Time runs; 1: the bipolar percentage; others: nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** True for feature 1. */
  bool hasFeature(int which) override;
  /** Index 0: the current list's names from its first entry to its last, as Time walks them. */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** 0: the number of note values; otherwise 0. */
  float getInfo(int which) override;
  /** sampleRateChanged(true), keeping the tape, then Time again at the new tempo. */
  void bpmChanged() override;

  float getTimeTicks() const { return timeTicks; }
  float getSlope() const { return slope; }
  float getCurve() const { return curve; }
  float getFade() const { return fade; }
  bool isFinished() const { return finished; }
  bool isRunning() const { return running; }
  uint32_t getWritePosition() const { return writePosition; }
  float getReadPosition() const { return readPosition; }
  const SampleBuffer& getTapeLeft() const { return tapeLeft; }

 private:
  void sizeTape(bool newRate);
  void startStop();
  int32_t tapeFrames() const;

  float wetStep = 0.0f;
  float wetCurrent = 0.0f;
  float fadeStep = 0.0f;
  float fade = 0.0f;  ///< weight of the held output in the de-click blend
  float tapeLevelStep = 0.0f;
  float tapeLevel = 0.0f;
  float tapeLevelTarget = 1.0f;  ///< where the level's glide stops
  float passWhenStopped = 0.0f;  ///< option 0
  float timeValue = 0.0f;
  float timeMs = 0.0f;
  uint32_t writePosition = 0;
  float readPosition = 0.0f;
  uint32_t tickCount = 0;  ///< smoothParameters calls since the start
  float phase = 0.0f;      ///< tickCount / timeTicks
  float curve = 0.0f;      ///< phase to the power slope
  float slope = 0.0f;
  bool finished = false;
  SampleBuffer tapeLeft;
  SampleBuffer tapeRight;
  float filterLeft[3] = {};  ///< high-pass, band-pass and low-pass node
  float filterRight[3] = {};
  float heldLeft = 0.0f;
  float heldRight = 0.0f;
  float timeTicks = 0.0f;  ///< the stop's length in smoothParameters calls
  TriggerValue lastTrigger;
  bool running = false;
};
