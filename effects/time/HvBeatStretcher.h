#pragma once
// The beat stretcher: it always keeps the latest grain of input in a short
// ring; when its gate opens that ring heads a capture of up to two bars of
// the following input, which a granular player stretches from the gate point
// without changing its pitch, looping back when the material runs out.
// Closing the gate passes the input again; a new gate while open starts a
// new capture with a 100-frame blend. The owner's thread runs every call; a
// block longer than the tick is split here.

#include <cstdint>

#include "effects/base/EqualPowerMixGlide.h"
#include "effects/base/HvEffect.h"
#include "effects/base/TriggerValue.h"
#include "effects/time/StretchPlayer.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/SampleBuffer.h"

/**
 * The stretcher "Stretcher": parameters 0 "Amount" (the grain advance as a
 * share of a grain: 1 the recorded pace, 0 the first grain over and over), 1
 * "Grainsize" (1,760 frames up to 0.125 s), 2 "XFade" (the share of a grain
 * blended into the next, 0.1 to 1) and 3 "Gate". Built as (id, context,
 * table); a null table means barNoteTable, which nothing reads. setMix sets
 * the target of the equal-power mix glide.
 */
class HvBeatStretcher : public HvEffect, public HvBPMChangeInterface {
 public:
  static constexpr int kParameterCount = 4;
  static constexpr const char* kUnknownParameterText = "unknown parameter called in HvBeatStretcher";
  static constexpr int kShortestGrain = 1760;

  HvBeatStretcher(int id, HvSystemInfo* context, const NoteValueSplit* table);
  /** Leaves the tempo-listener list, then frees the block, ring and capture buffers. */
  ~HvBeatStretcher() override;

  /** Records the input; while active, the stretched capture over the dry share of the input. */
  void process(float* left, float* right, int frames) override;
  /** Stores the value and maps it (indices 0..3); any other index shows the fixed report and stores nothing. */
  void setParameter(int index, float value) override;
  /** Positions, blend and mix glide back to their start; the buffers keep their contents. */
  void reset() override;
  /** The mix glide's step towards the target. */
  void smoothParameters() override;
  /** Follows the two-bar length and, after a new rate, the grain ceiling (storage for the slowest tempo). */
  void sampleRateChanged(bool tempoChange) override;
  /** captureLoop; answers 1. */
  int start() override;
  /** Back to a pass-through. */
  void stop() override;
  /** True. */
  bool getPropertyFlag() override;
  /** The mix glide's target. */
  void setMix(float mix) override;
  /** 0 and 2: the percentage ("100 %" at the top); 1: the bipolar percentage; others: nothing. */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;
  /** sampleRateChanged(true). */
  void bpmChanged() override;
  /** The ring heads a new capture, the player starts from the gate point; a gate while open blends. Answers 1. */
  virtual int captureLoop();

  int32_t getGrainSize() const { return grainSize; }
  int32_t getGrainMax() const { return grainMax; }
  int32_t getTwoBars() const { return twoBars; }
  uint32_t getCapturePosition() const { return capturePosition; }
  bool isCapturing() const { return capturing; }
  bool isActive() const { return active; }
  const StretchPlayer& getPlayer() const { return player; }
  const SampleBuffer& getCaptureLeft() const { return captureLeft; }

 private:
  void sizeBuffers(bool newRate);
  void setGrainSize(float value);
  void writeInput(const float* left, const float* right, int frames);
  void processBlock(float* left, float* right, int frames);

  EqualPowerMixGlide mixGlide;
  StretchPlayer player;
  float heldLeft = 0.0f;
  float heldRight = 0.0f;
  int32_t declickCount = 0;
  SampleBuffer captureLeft;
  SampleBuffer captureRight;
  SampleBuffer ringLeft;
  SampleBuffer ringRight;
  SampleBuffer blockLeft;
  SampleBuffer blockRight;
  TriggerValue lastGate;
  float amount = 0.0f;
  int32_t grainSize = 0;
  float crossfade = 0.0f;
  int32_t grainMax = 0;  ///< 5,512 frames at 44.1 kHz
  int32_t twoBars = 0;
  uint32_t ringWritePosition = 0;
  uint32_t capturePosition = 0;
  bool capturing = false;
  bool active = false;
};
