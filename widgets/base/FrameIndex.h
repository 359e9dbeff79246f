#pragma once
// The one way a value becomes the index of a strip's frame, a glyph or a row:
// clamped to the valid range while still a float, so that NaN, infinities and
// values far outside never become an out-of-range integer.

#include <cmath>

/** trunc(value) limited to 0 .. frames - 1; NaN and frames of 0 or less give 0. */
inline int clampFrameIndex(float value, int frames) {
  if (frames <= 0 || std::isnan(value) || value <= 0.0f) return 0;
  const float last = static_cast<float>(frames - 1);
  if (value >= last) return frames - 1;
  return static_cast<int>(value);
}
