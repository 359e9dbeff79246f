#pragma once
// The slice repeater: when its gate opens it captures a tempo-synced slice of
// the input, then adds the slice back pass after pass, each at the last
// pass's level times "Feedback", until the passes run out, over the input at
// the "Dry" level. Closing the gate stops it at once. The owner's thread runs
// every call; blocks of at most tickLength frames (the runner splits).

#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The repeater "HvRepeater": parameters 0 "Size" (the slice, a note value
 * taken at the capture, 0 the longest), 1 "Repeats" (1 to 16 passes, taken
 * when the capture ends), 2 "Feedback" (each pass's level factor, read per
 * pass), 3 "Dry" (the input's gain while active) and 4 "Gate". Built as (id,
 * context, table); a null table means wholeNoteTable. The mix is stored and
 * not used.
 */
class HvRepeater : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 5;
  static constexpr int kMostPasses = 16;

  HvRepeater(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the right and the left slice. */
  ~HvRepeater() override;

  /** While active: the capture, then the passes, over the input at the dry level. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value (indices 0..4); "Dry" and "Gate" act at once, the others when they are read. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void setOption(int which, int value) override;
  /** Clears both slices. */
  void reset() override;
  /** Nothing. */
  void smoothParameters() override;
  /** The slices follow the bar length (storage for the slowest tempo, never shrinking). */
  void sampleRateChanged(bool tempoChange) override;
  /** captureLoop. */
  int start() override;
  /** Back to idle; the slice stays. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** Stored in wetGain, not used. */
  void setMix(float mix) override;
  /** Nothing is written. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** True for feature 1. */
  bool hasFeature(int which) override;
  /** sampleRateChanged(true): the slice length is taken at the next capture. */
  void bpmChanged() override;
  /** From idle: the slice length from Size and a new capture; always: active at full level. Answers 1. */
  virtual int captureLoop();

  bool isActive() const { return active; }
  bool isCapturing() const { return capturing; }
  uint32_t getLoopLength() const { return loopLength; }
  uint32_t getCapturePosition() const { return capturePosition; }
  uint32_t getPlayPosition() const { return playPosition; }
  uint32_t getRepeatsLeft() const { return repeatsLeft; }
  float getPassLevel() const { return passLevel; }
  float getDryLevel() const { return dryLevel; }
  const SampleBuffer& getLoopLeft() const { return loopLeft; }

 private:
  void sizeSlices(bool newRate);
  void scaleByDryLevel(float* left, float* right, int frames) const;

  SampleBuffer loopLeft;
  SampleBuffer loopRight;
  TriggerValue lastGate;
  float passLevel = 1.0f;
  uint32_t capturePosition = 0;
  uint32_t loopLength = 1;
  uint32_t repeatsLeft = 0;  ///< 0: the passes are over
  uint32_t playPosition = 0;
  float dryLevel = 1.0f;
  bool active = false;
  bool capturing = false;
};
