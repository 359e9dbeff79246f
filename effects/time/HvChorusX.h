#pragma once
// The two four-tap choruses: two sine LFOs, each sweeping a pair of taps in
// opposite directions, read from short lines behind a pre-emphasis; the
// LFOs move once per block and the tap delays glide per frame, four lanes
// at a time. HvChorusX takes the left input alone and spreads its taps over
// a stereo pair narrowed by "ster"; HvChorusXStereo keeps the channels
// apart. smoothParameters and process on the audio thread, blocks of at
// most tickLength frames (the runner splits longer ones); every other call
// between blocks.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/FourLanes.h"
#include "effects/time/FourTapSweep.h"
#include "foundation/SampleBuffer.h"

class NoteValueSplit;

/**
 * Mono-in chorus (name "HvChorusX"), built as (id, context, table), the
 * table unused. Parameters: 0 "F" (0.16 to 4.16 Hz), 1 "depth" (0.2 to
 * 4.2 ms), 2 "ster" (0 mono .. 1 full stereo); all 1.0 from construction.
 * setMix sets the wet target; fully wet until it is called.
 */
class HvChorusX : public HvEffect {
 public:
  static constexpr int kParameterCount = 3;

  /** The chorus on `context` (never null); its line tracked in the memory-region list. Throws std::bad_alloc when
   * memory runs out. */
  HvChorusX(int id, HvSystemInfo* context, const NoteValueSplit* table);
  ~HvChorusX() override;

  /** The left input through the four taps, spread and narrowed onto both outputs; the right input is not read. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (NaN as 0; "ster" held into 0..1 where it is used). */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the stereo and mix glides, both LFOs and the lane steps. */
  void smoothParameters() override;
  /** Milliseconds to samples, the input gain and, on a real rate change, the line; "depth" follows the new rate. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The wet target (held into 0..1 where it is used); the base's gains stay. */
  void setMix(float mix) override;
  /** "todo". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  const FourTapSweep& getSweep() const { return sweep; }
  float getLaneDelay(int lane) const { return delays.lane(lane); }
  float getLaneTarget(int lane) const { return delayTargets.lane(lane); }
  float getInputGain() const { return inputGain; }
  int32_t getLineLength() const { return lineLength; }
  int32_t getWritePosition() const { return writePosition; }
  const SampleBuffer& getLine() const { return line; }

 private:
  FourLanes delayTargets;
  FourLanes delays;
  FourLanes delaySteps;
  FourLanes tapOutputs;
  float stereoTarget = 1.0f;
  float mixTarget = 1.0f;
  float stereoCurrent = 0.0f;
  float stereoStep = 0.0f;
  float mixCurrent = 0.0f;
  float mixStep = 0.0f;
  FourTapSweep sweep;
  float inputGain = 0.0f;      ///< 0.57735
  float emphasisState = 0.0f;  ///< the last sample written into the line
  int32_t writePosition = 0;
  int32_t lineLength = 1000;
  SampleBuffer line;
};

/**
 * Stereo chorus (name "HvChorusXStereo"), built as (id, context, table), the
 * table unused: each channel through two taps of its own lines. Parameters:
 * 0 "F" and 1 "depth" as HvChorusX's, 1.0 from construction. Fully wet
 * until setMix is called.
 */
class HvChorusXStereo : public HvEffect {
 public:
  static constexpr int kParameterCount = 2;

  /** The chorus on `context` (never null); its four lines tracked in the memory-region list. Throws std::bad_alloc when
   * memory runs out. */
  HvChorusXStereo(int id, HvSystemInfo* context, const NoteValueSplit* table);
  ~HvChorusXStereo() override;

  /** Each channel through its two taps, crossfaded with its input by the wet amount. */
  void process(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (NaN as 0). */
  void setParameter(int index, float value) override;
  /** Nothing. */
  void reset() override;
  /** Once per block: the mix glide, both LFOs and the lane steps. */
  void smoothParameters() override;
  /** Milliseconds to samples, the input gain and, on a real rate change, the lines; "depth" follows the new rate. */
  void sampleRateChanged(bool tempoChange) override;
  /** True. */
  bool getPropertyFlag() override;
  /** The wet target (held into 0..1 where it is used); the base's gains stay. */
  void setMix(float mix) override;
  /** "todo". */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  const FourTapSweep& getSweep() const { return sweep; }
  float getLaneDelay(int lane) const { return delays.lane(lane); }
  int32_t getLineLength() const { return lineLength; }

 private:
  float mixTarget = 1.0f;
  float mixCurrent = 0.0f;
  float mixStep = 0.0f;
  float inputGain = 0.0f;
  FourTapSweep sweep;
  std::array<float, 4> delayTargets{};
  FourLanes delays;
  FourLanes delaySteps;
  float emphasisLeft = 0.0f;
  float emphasisRight = 0.0f;
  std::array<float, 4> tapOutputs{};
  int32_t writePosition = 0;
  int32_t lineLength = 1000;
  std::array<SampleBuffer, 4> lines;
};
