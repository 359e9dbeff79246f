#pragma once
// The vinyl wobble: the input goes into a short ring and comes back through
// a delay that swings between one frame and "size" under a sine whose period
// is a tempo-synced note value ("speed"), raised to a power ("slope") so the
// swing dwells near the short end, like a warped record. Opening the gate
// "g" restarts the wobble at its peak. The owner's thread runs every call;
// blocks of at most tickLength frames (the runner splits).

#include <cstdint>

#include "effects/base/HvEffect.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The effect "vinyl": parameters 0 "speed" (the wobble's period, a note
 * value, 0 the longest), 1 "size" (the longest delay, up to 0.175 s), 2
 * "slope" (the exponent, 0.5 to 4.0) and 3 "g" (the gate, on from 0.9).
 * Built as (id, context, table); a null table means wholeNoteTable. setMix
 * sets the target of a linear mix glide that never passes 0.99; until it is
 * called the input passes untouched.
 */
class HvVinyl : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 4;

  HvVinyl(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the right and the left ring. */
  ~HvVinyl() override;

  /** The wobbling delay over the input (at mix 0 the rings only record). */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..3); others are ignored. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the mix glide, then the 15 ms ramps of slope and size and their per-frame glides. */
  void smoothParameters() override;
  /** Sizes the rings (8,000 frames at 44.1 kHz) and the size scale; a new rate clears them and re-applies speed and
   * size. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target: 0.99 × mix (held in 0..1). */
  void setMix(float mix) override;
  /** "todo" for every index. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true), then speed again at the new tempo. */
  void bpmChanged() override;

  float getSpeedFrames() const { return speedFrames; }
  float getRate() const { return rate; }
  float getPhase() const { return phase; }
  float getGate() const { return gate; }
  float getSizeTarget() const { return sizeTarget; }
  float getSizeSmoothed() const { return sizeSmoothed; }
  float getSlopeSmoothed() const { return slopeSmoothed; }
  float getWetCurrent() const { return wetCurrent; }
  int32_t getRingLength() const { return ringLength; }
  int32_t getWritePosition() const { return writePosition; }
  const SampleBuffer& getRingLeft() const { return ringLeft; }

 private:
  /** A linear ramp of one step per smoothParameters call towards a target, over a count of calls. */
  struct StepRamp {
    void follow(float target, int32_t calls);
    float target = 0.0f;
    float step = 0.0f;
    float value = 0.0f;
    int32_t count = 0;
  };

  void sizeRings(bool newRate);
  void setSpeed(float value);

  StepRamp sizeRamp;
  StepRamp slopeRamp;
  float wetCurrent = 0.0f;
  float wetStep = 0.0f;
  float speedFrames = 0.0f;  ///< one period of the wobble
  float rate = 0.0f;         ///< the wobble's frequency in Hz
  float gate = 0.0f;         ///< the last gate value, or −1 while it is off
  float oscillator = 0.0f;
  float phase = 0.0f;  ///< 0..1
  float slopeTarget = 0.0f;
  float slopeSmoothed = 0.0f;
  float slopeStep = 0.0f;
  float sizeScale = 0.0f;  ///< the longest delay in frames
  float sizeTarget = 0.0f;
  float sizeSmoothed = 0.0f;
  float sizeStep = 0.0f;
  float readLeft = 0.0f;
  float readRight = 0.0f;
  int32_t writePosition = 0;
  int32_t ringLength = 8000;
  SampleBuffer ringLeft;
  SampleBuffer ringRight;
};
