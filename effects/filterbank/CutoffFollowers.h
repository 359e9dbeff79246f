#pragma once
// What the recompute pass derives from the cutoff x (0..1): the cutoff
// frequency, the input gain read from its curve, the two formant
// frequencies interpolated from their tables, and a comb's delay target.
// Single precision except where a formula keeps double over several steps.
// Any thread; nothing allocates.

#include <array>
#include <cmath>
#include <cstddef>

#include "effects/base/HeldValues.h"

/** One point of a curve read like a breakpoint table: its value and the slope to the next. */
struct CurvePoint {
  float value = 0.0f;
  float slope = 0.0f;
};

/** The cutoff frequency 16011 × (0.87 × (x + 0.13))³ Hz, the cube formed in double and rounded once. */
inline float cutoffFrequency(float x) {
  const float a = x + 0.13f;
  const float b = a * 0.87f;
  const double cube = static_cast<double>(b) * static_cast<double>(b) * static_cast<double>(b);
  return static_cast<float>(cube * 16011.0);
}

/** The input gain at x of a ten-point curve: point trunc(9x), plus the fraction past it times its slope, in double. */
inline float inputGainAt(const std::array<CurvePoint, 10>& curve, float x) {
  const float position = x * 9.0f;
  const CurvePoint& point = curve[static_cast<std::size_t>(heldIndex(position, 10))];
  const float fraction = position - std::trunc(position);
  return static_cast<float>(static_cast<double>(fraction) * static_cast<double>(point.slope) +
                            static_cast<double>(point.value));
}

/** The frequency at x of a formant table (entries 0 to 8 are read), linear between entries, in double. */
inline float formantAt(const std::array<const float*, 10>& table, float x) {
  const float v = x * 8.0f;
  const std::size_t lower = static_cast<std::size_t>(heldIndex(static_cast<double>(v) + static_cast<double>(1e-7f), 9));
  const std::size_t upper =
      static_cast<std::size_t>(heldIndex(static_cast<double>(v) + static_cast<double>(0.999999f), 9));
  const double from = static_cast<double>(*table[lower]);
  const double t = static_cast<double>(v - std::trunc(v));
  return static_cast<float>((static_cast<double>(*table[upper]) - from) * t + from);
}

/** Half a period of `frequency` (held at 45 Hz at least) in samples, `samplesPerMs` to the millisecond. */
inline float combDelayTarget(float frequency, float samplesPerMs) {
  const float held = frequency < 45.0f ? 45.0f : frequency;
  const float halfPeriodMs = 500.0f / held;
  return samplesPerMs * halfPeriodMs;
}
