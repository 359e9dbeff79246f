#pragma once
// An interpolating lookup table over a fixed input range: 256 intervals,
// entries 0..256 (the effects' curve and gain tables).

#include <cmath>

/**
 * Reads a borrowed table of 257 floats at an input x within start ..
 * start + 1 / scale. Any thread; allocates nothing.
 */
struct LookupTable {
  /** The value at `x`, interpolated linearly between the two neighbouring entries. */
  float read(double x) const {
    double position = (x - static_cast<double>(start)) * scale * 255.0;
    // Held in the table at both ends (NaN reads entry 0), so a stray input
    // never reads outside it.
    if (!(position > 0.0)) position = 0.0;
    if (position > 255.0) position = 255.0;
    const int index = static_cast<int>(position);
    const double fraction = position - static_cast<double>(index);
    const double lower = static_cast<double>(table[index]);
    return static_cast<float>(lower + (static_cast<double>(table[index + 1]) - lower) * fraction);
  }

  const float* table = nullptr;  ///< 257 entries
  int start = 0;                 ///< input at entry 0
  double scale = 1.0;            ///< 1 / width of the input range
};
