#pragma once
// The scratch looper: it keeps the last two beats of input in a ring; when
// its gate opens it freezes the ring into a capture and moves a read head
// back and forth over the newest "Size" frames of it, like a hand on a
// record: the head follows a wave whose forward and backward halves have
// their own speed and shape, from a sine to a sharpened triangle. Changes
// during play come in with a 1024-frame blend. The input always sounds
// underneath. The owner's thread runs every call; blocks of at most
// tickLength frames (the runner splits). Out of memory leaves status 1 and
// the input passing unchanged.

#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/EqualPowerMixGlide.h"
#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/** The triangle the head's wave is shaped from, −1..1 over a phase of 0..2π (1 at π/2, −1 at 3π/2). */
float triangleFromPhase(float theta);

/**
 * The scratch looper "ScratchLooper": parameters 0 "Size" (the span, a note
 * value, 1 the longest: two beats with the default halfNoteTable), 1 "Fwd
 * Spin", 2 "Fwd Slope", 3 "Bwd Spin", 4 "Bwd Slope" (speed and shape of each
 * half of the wave) and 5 "Gate". Built as (id, context, table); a null table
 * means halfNoteTable. setMix sets the target of the equal-power mix glide.
 */
class HvScratchLooper : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 6;
  static constexpr const char* kUnknownParameterText = "unknown parameter called in HvScratchLooper::setParameter";
  static constexpr int32_t kShortestRing = 1024;
  static constexpr int32_t kBlendFrames = 1024;

  HvScratchLooper(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the four buffers. */
  ~HvScratchLooper() override;

  /** Records the input into the ring; while active, the scratched capture over the dry share. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..5); any other index shows the fixed report and stores nothing. */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** The mix glide's step towards the target. */
  void smoothParameters() override;
  /** Follows the two-beat ring (storage for the slowest tempo); after a new rate also Size again. */
  void sampleRateChanged(bool tempoChange) override;
  /** The capture; answers 1. */
  int start() override;
  /** Playback ends at once. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target; the dry gain becomes 1 − mix, which the processing does not read. */
  void setMix(float mix) override;
  /** Size: the note value's name; spins: the bipolar percentage; slopes: the percentage; Gate: "TODO". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** True for features 1 and 3. */
  bool hasFeature(int which) override;
  /** Index 0: the current list's names from its last entry to its first. */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** 0: the number of note values; otherwise 0. */
  float getInfo(int which) override;
  /** sampleRateChanged(true), then Size again at the new tempo. */
  void bpmChanged() override;

  int32_t getRingLength() const { return ringLength; }
  int32_t getRingWrite() const { return ringWrite; }
  int32_t getLoopLength() const { return loopLength; }
  int32_t getPendingLoopLength() const { return pendingLoopLength; }
  double getPhase() const { return phase; }
  float getFwdStep() const { return fwdStep; }
  float getBwdStep() const { return bwdStep; }
  int32_t getBlendFrames() const { return blendFrames; }
  bool isActive() const { return active; }
  bool isRetriggerPending() const { return retrigger; }
  const SampleBuffer& getCaptureLeft() const { return captureLeft; }

 private:
  void resizeBuffers(bool newRate);
  bool buffersReady() const;
  void setLoopSize(float value);
  void takeOver(float fastSpin);
  void capture();
  void writeRing(const float* left, const float* right, int frames);

  EqualPowerMixGlide mixGlide;
  SampleBuffer ringLeft;
  SampleBuffer ringRight;
  SampleBuffer captureLeft;  ///< the frozen ring and two guard frames
  SampleBuffer captureRight;
  int32_t ringWrite = 0;
  int32_t ringLength = 0;  ///< two beats, at least 1024 frames
  int32_t loopLength = 0;  ///< the span in force, 2..ringLength
  int32_t pendingLoopLength = 0;
  // Kept in double: in single precision a step this small is rounded to the phase's own grain,
  // and the wave's period drifts by tens of frames a cycle.
  double phase = 0.0;  ///< 0..2π
  TriggerValue gateValue;
  float fwdSlope = 0.0f;
  float bwdSlope = 0.0f;
  float pendingFwdSpin = 0.0f;
  float pendingFwdSlope = 0.0f;
  float pendingBwdSpin = 0.0f;
  float pendingBwdSlope = 0.0f;
  float fwdStep = 0.0f;  ///< phase per frame in the rising half of the wave
  float bwdStep = 0.0f;  ///< and in the falling half
  float lastLeft = 0.0f;
  float lastRight = 0.0f;
  int32_t blendFrames = 0;
  bool active = false;
  bool retrigger = false;
};
