#pragma once
// The cheap parabolic sine of the oscillators and modulators: no library
// call, about 0.1 % from the true sine over -pi..pi.

#include <cmath>

/**
 * sin(x) for x in -pi..pi: y = 4/pi · x - 4/pi² · x · |x|, then
 * y + 0.225 · (y · |y| - y), in single precision. Real-time safe.
 */
inline float fastSin(float x) {
  const float y = 1.2732395f * x - 0.4052847f * x * std::fabs(x);
  return y + 0.225f * (y * std::fabs(y) - y);
}
