#pragma once
// What the two four-tap choruses share: their two sine LFOs (the second at
// 0.809017 times the rate of the first, its taps 1.190985 times as deep),
// the lane targets they give once per control block, the input gain, the
// pre-emphasis written into the lines and the interpolated tap read.
// Parameter mapping between blocks; everything else on the audio thread.

#include <array>
#include <cstdint>

#include "effects/base/DenormalGuards.h"
#include "effects/base/LineReads.h"
#include "effects/time/FourLanes.h"

/** The two LFOs and the tap depths they swing, in the field order of both choruses. */
struct FourTapSweep {
  float rateA = 0.0f;  ///< Hz
  float msToSamples = 0.0f;
  float centreDelayA = 0.0f;  ///< samples
  float halfDepthA = 0.0f;
  float phaseA = 0.0f;  ///< 0..1
  float rateB = 0.0f;
  float centreDelayB = 0.0f;
  float halfDepthB = 0.0f;
  float phaseB = 0.0f;

  /** "F": rate A = (v + 0.04) × 4 Hz, v held into 0..1 (NaN as 0); rate B = rate A × 0.809017. */
  void setRate(float value);
  /** "depth": A's centre (v + 0.05) × 4 ms in samples of the current rate, B's 1.190985 times it; each swings by half.
   * NaN as 0. */
  void setDepth(float value);
  /**
   * Moves both LFOs one block of `tickTime` seconds on and answers the four
   * lane targets (A up, A down, B up, B down), each held into 0..`longest`.
   */
  std::array<float, 4> advance(float tickTime, float longest);
};

/** 10^(−(20 log10 3 / 20 log10 10) × 10 / 20), each step in single precision: 0.57735. */
float fourTapInputGain();

/** The pre-emphasis of the line input: 1.53846 x − 0.35 (previous + 1e-18). */
inline float preEmphasis(float x, float previous) {
  return static_cast<float>(1.53846 * static_cast<double>(x) -
                            0.35 * (static_cast<double>(previous) + kNewerDenormalGuard));
}

/**
 * The tap `delay` samples behind the sample just written at `writePosition`
 * of a line of `length` samples, the delay held into 0..length − 2 (NaN as 0).
 */
inline float readTap(const float* line, int32_t writePosition, int32_t length, float delay) {
  const double held = heldDelay(static_cast<double>(delay), static_cast<double>(length - 2));
  const int32_t k = static_cast<int32_t>(held);  // held ≥ 0: the conversion truncates
  int32_t r = writePosition - k;
  if (r < 0) r += length;
  int32_t before = r - 1;
  if (before < 0) before += length;
  const double a = static_cast<double>(line[before]);
  return static_cast<float>(a + (static_cast<double>(line[r]) - a) * (1.0 - (held - static_cast<double>(k))));
}

/** Each lane's glide step towards its target over one control block; a step within ±1e-7 lands the lane at once. */
void laneSteps(const std::array<float, 4>& targets, FourLanes& delays, FourLanes& steps, float smoothingRate);
