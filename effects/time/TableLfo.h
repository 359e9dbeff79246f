#pragma once
// The table-read LFOs of the modulation effects: a cycle position of 0..1
// advanced once per control step, read from one of the library's built-in
// 1,024-point wave tables (the sine or the triangle) with its slope table.
// Audio thread; nothing allocates.

#include <cmath>
#include <cstdint>

#include "foundation/WaveformTables.h"

/**
 * Builds the wave tables if they are not built yet (they are made on first
 * use): effects call it while they are constructed, so no audio-thread read
 * is the first.
 */
inline void prepareWaveTables() {
  static_cast<void>(sineWaveTable());
  static_cast<void>(triangleWaveTable());
}

/** Adds `increment` to the cycle `position`, then takes 1 off while it is above 1 (1.0 itself stays). */
inline void advanceCycle(float& position, double increment) {
  double p = static_cast<double>(position) + increment;
  if (!std::isfinite(p)) p = 0.0;
  if (p > 2.0) p -= std::floor(p - 1.0);
  while (p > 1.0) p -= 1.0;
  position = static_cast<float>(p);
}

/**
 * The wave at cycle `position`: x = position · 1024 (a float), i = ⌊x⌋,
 * wave[i & 1023] + (x − i) · slope[i & 1023], so 1.0 reads entry 0.
 */
inline float tableLfoAt(const float* wave, const float* slope, float position) {
  const float x = static_cast<float>(static_cast<double>(position) * 1024.0);
  const double whole = std::trunc(static_cast<double>(x));
  const int32_t entry = static_cast<int32_t>(whole) & 1023;
  return static_cast<float>((static_cast<double>(x) - whole) * static_cast<double>(slope[entry]) +
                            static_cast<double>(wave[entry]));
}
