#pragma once
// The cheap parabolic sines of the oscillators and modulators: no library
// call, about 0.1 % from the true sine over their ranges.

#include <cmath>

/**
 * sin(x) for x in -pi..pi: y = 4/pi · x - 4/pi² · x · |x|, then
 * y + 0.225 · (y · |y| - y), in single precision. Real-time safe.
 */
inline float fastSin(float x) {
  const float y = 1.2732395f * x - 0.4052847f * x * std::fabs(x);
  return y + 0.225f * (y * std::fabs(y) - y);
}

/**
 * sin(x) for x in 0..pi only (no sign test): y = 4/pi · x - 4/pi² · x², then
 * y + 0.225 · (y² - y), in single precision. Real-time safe.
 */
inline float fastSinPositive(float x) {
  const float y = 1.2732395f * x - 0.4052847f * x * x;
  return y + 0.225f * (y * y - y);
}
