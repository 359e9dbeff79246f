#pragma once
// The library's stereo chorus: each channel written into a 512-sample line
// and read back at a position a per-frame LFO of one of four shapes sweeps,
// interpolated; no feedback. process crossfades dry and wet with a short
// glide and fades the line input in and out. Audio thread for process and
// processWet, in blocks of at most tickLength frames (the runner splits
// longer ones); every other call between blocks. All state lives inside the
// object.

#include <array>
#include <cstddef>
#include <cstdint>

#include "effects/base/HvEffect.h"
#include "effects/time/ChorusLfoShapes.h"

/**
 * Chorus (name "Chorus"), built as (id, context). Parameters: 0 "Rate"
 * (free 40·v³ Hz, or a synced length when option 0 is 1), 1 "Depth",
 * 2 "Lfo Type" (SINE, TRI, CUBIC, CUBIC1; a change keeps the LFO's value),
 * 3 "Width" (the right LFO v·π ahead). No default is applied: a new chorus
 * delays both channels by 511 samples with a still LFO until its parameters
 * are set. The mix is the base's wet gain, glided in process.
 */
class HvChorus : public HvEffect {
 public:
  static constexpr int kParameterCount = 4;
  static constexpr int32_t kLineLength = 512;

  /** The chorus on `context` (never null), its lines entered in the context's memory-region list. */
  HvChorus(int id, HvSystemInfo* context);
  /** Takes both lines out of the memory-region list. */
  ~HvChorus() override;

  /** Nothing. */
  void processFrame(float* left, float* right) override;
  /**
   * The line read × the wet level plus the input × (1 − level), the level
   * gliding to the base's wet gain; while the wet gain is 0 and nothing
   * glides the input passes, the lines fill with zeros and the LFO stands.
   */
  void process(float* left, float* right, int frames) override;
  /** The line read alone, without any gain. */
  void processWet(float* left, float* right, int frames) override;
  /** Stores `value`, then maps it (rate and width held into 0..1 where they become a phase step or offset). */
  void setParameter(int index, float value) override;
  /** Option 0: 1 = Rate in note values, anything else free running; takes effect at the next Rate. */
  void setOption(int which, int value) override;
  /** Clears the lines; phase, phase step, depth, width and write position 0. Shape, rate mode and wet level stay. */
  void reset() override;
  /** Nothing: the glide runs in process. */
  void smoothParameters() override;
  /** Recomputes the free rate factor only; the phase step changes at the next Rate. */
  void sampleRateChanged(bool tempoChange) override;
  /** Clears the lines and rewinds the write position; the LFO stays. Answers 1. */
  int start() override;
  /** Rate "%3.2f" of v × 100 or its sync rate name, Depth "%3.2f" of v × 100, Lfo Type its shape name, Width degrees.
   */
  void getParameterDisplay(int index, float value, char* text, std::size_t textSize) override;

  float getPhaseLeft() const { return phaseLeft; }
  float getPhaseStep() const { return phaseStep; }
  /** The shape lfoShape is. */
  ChorusLfoShape getShape() const;
  float getLastWet() const { return lastWet; }
  const std::array<float, kLineLength>& getLineLeft() const { return lineLeft; }
  const std::array<float, kLineLength>& getLineRight() const { return lineRight; }

 private:
  void setRate(float value);
  void setShape(float value);
  /** The most frames lfoDistances takes at a time. */
  static constexpr int kLfoBlock = 64;
  /**
   * The LFO over `frames` frames (at most kLfoBlock): the phase moves on
   * frame by frame; each frame's read distances, left and right, into
   * `distances` (2 × frames values, left first).
   */
  void lfoDistances(int frames, float* distances);
  /** `frame`(k, dLeft, dRight) for each of `frames` frames, the LFO run ahead a block at a time. */
  template <typename Frame>
  void runWithLfo(int frames, Frame frame);
  /** One frame after the write: the write position moves on, both lines are read `dLeft` and `dRight` past it. */
  void readFrame(float dLeft, float dRight, float& wetLeft, float& wetRight);

  std::array<float, kLineLength> lineLeft{};
  std::array<float, kLineLength> lineRight{};
  float phaseLeft = 0.0f;  ///< radians, 0..2π
  float phaseStep = 0.0f;  ///< per frame
  float depth = 0.0f;
  float width = 0.0f;    ///< right phase offset as a fraction of π
  float lastWet = 0.0f;  ///< the wet gain seen by the previous process block
  ChorusShapeFunction lfoShape;
  ChorusLfoShape shape = ChorusLfoShape::sine;  ///< the shape lfoShape is
  int32_t rateSyncMode = 0;  ///< 1: Rate in note values
  int32_t writeIndex = 0;
  float freeRateFactor = 0.0f;  ///< 2π / sample rate / tick length
};
