#pragma once
// The reversers: every input frame goes into a ring of two bars; while
// triggered, the newest stretch of input plays backwards in tempo-synced
// segments, each shaped by a fade window and falling in level, over the dry
// signal. HvReverserX reverses from the trigger point at once and lets its
// level fall across segments until it is triggered again; HvReverserX2 first
// lets one segment of new input pass and then plays every segment from full
// level. The owner's thread runs every call; blocks of at most tickLength
// frames (the runner splits).

#include <cstdint>
#include <string>
#include <vector>

#include "effects/base/EqualPowerMixGlide.h"
#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The reverser "Reverser": parameters 0 "Size" (segment length, a note
 * value, 1 the longest), 1 "XFade" (fade window at each end, as a share of
 * half the segment), 2 "dec" (the level falls to 0 in 45 ms at 0 to about
 * 1.5 s, none from about 0.98969) and 3 "trig" (a change starts or re-arms,
 * a change to 0 stops). Built as (id, context, table); a null table means
 * wholeNoteTable. setMix sets the target of the equal-power mix glide. The
 * rings hold two bars and one block of the tick.
 */
class HvReverserX : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 4;
  static constexpr const char* kUnknownParameterText = "unknown parameter called in HvReverserX";

  HvReverserX(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the right and the left ring. */
  ~HvReverserX() override;

  /** Writes the block into the rings; while active, the dry share of the input plus the reversed segments. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..3); any other index shows the fixed report and stores nothing. */
  void setParameter(int index, float value) override;
  /** Clears both rings, both positions and the mix glide; the trigger state stays. */
  void reset() override;
  /** The mix glide's step towards the target. */
  void smoothParameters() override;
  /** Sizes the rings for two bars (no storage is freed); after a new rate also re-applies Size and the decay. */
  void sampleRateChanged(bool tempoChange) override;
  /** Reverse playback off. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target (no square root). */
  void setMix(float mix) override;
  /** 0: the note value's name; 1: "%3.2f %%"; others: nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** Index 0: the current list's names from its last entry to its first. */
  void getValueNames(int index, std::vector<std::string>& names) override;
  /** 0: the number of note values; otherwise 0. */
  float getInfo(int which) override;
  /** sampleRateChanged(true), then Size again at the new tempo. */
  void bpmChanged() override;

  int32_t getRingLength() const { return ringLength; }
  int32_t getWritePosition() const { return writePosition; }
  int32_t getReadPosition() const { return readPosition; }
  uint32_t getSegmentLength() const { return segmentLength; }
  uint32_t getPendingLength() const { return pendingLength; }
  bool isLengthPending() const { return lengthPending; }
  float getGain() const { return gain; }
  float getGainStep() const { return gainStep; }
  bool isActive() const { return active; }
  const SampleBuffer& getRingLeft() const { return ringLeft; }

 protected:
  /** Which of the two reversers the class is. */
  enum class Variant { fromTrigger, afterCapture };
  HvReverserX(int id, HvSystemInfo* context, const NoteValueSplit* table, Variant variant);

 private:
  void sizeRings(bool newRate);
  void writeInput(const float* left, const float* right, int frames);
  void trigger();
  void setSize(float value);
  void applyDecay();
  void endSegment(int frame, int frames);

  const Variant variant;
  EqualPowerMixGlide mixGlide;
  SampleBuffer ringLeft;
  SampleBuffer ringRight;
  bool retriggerPending = false;
  float crossfade = 0.0f;        ///< XFade in force for the current segment
  int32_t ringLength = 0;        ///< frames in use in each ring
  int32_t writePosition = 0;     ///< next frame to write; may equal ringLength (the next block wraps at once)
  int32_t readPosition = 0;      ///< frame last read
  uint32_t segmentPosition = 0;  ///< frames played of the current segment
  uint32_t segmentLength = 100;
  uint32_t pendingLength = 100;  ///< from the latest Size change
  TriggerValue lastTrigger;
  float crossfadeTarget = 0.0f;  ///< the latest XFade value, held in 0..1
  float decay = 1.0f;            ///< 0.03 .. 1.0
  float gain = 1.0f;             ///< level of the reversed signal
  float gainStep = 0.0f;         ///< per frame, 0 or negative
  bool active = false;
  bool lengthPending = false;
  bool firstSegment = true;  ///< HvReverserX2: the first segment after a trigger is being captured
};

/** The reverser that captures one segment of new input before it reverses, each segment from full level. */
class HvReverserX2 : public HvReverserX {
 public:
  HvReverserX2(int id, HvSystemInfo* context, const NoteValueSplit* table);
};
