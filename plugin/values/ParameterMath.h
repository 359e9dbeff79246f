#pragma once
// The small conversions the parameter entry shares: every float-to-integer
// conversion of the model truncates toward zero, and any value that ends up
// as a table index or a count is first held to 0..1.

#include <cmath>
#include <cstdint>
#include <limits>

/** `v` held to 0..1; NaN counts as 0. */
inline float clampUnit(float v) {
  if (!(v > 0.0f)) return 0.0f;  // NaN and everything at or below 0
  return v < 1.0f ? v : 1.0f;
}

/** `x` truncated toward zero, saturated to the int32 range; NaN gives 0. */
inline int32_t truncToInt(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

/** The switch form: trunc(min(2v, 1)) of v held to 0..1: off below 0.5, on from 0.5 up. */
inline int32_t switchIndex(float v) { return clampUnit(v) >= 0.5f ? 1 : 0; }

/** A scaled choice: min(trunc(factor · v), last) of v held to 0..1. The choice form over N is (N, N − 1). */
inline int32_t scaledChoiceIndex(float factor, int32_t last, float v) {
  const int32_t n = truncToInt(static_cast<double>(factor * clampUnit(v)));
  return n < last ? n : last;
}

/** The page form over N pages: trunc(min(N · v + 0.001, N − 1)) of v held to 0..1; 0.001 in double precision. */
inline int32_t pageIndex(int32_t pageCount, float v) {
  const double scaled = static_cast<double>(static_cast<float>(pageCount) * clampUnit(v)) + 0.001;
  const double last = static_cast<double>(pageCount - 1);
  return truncToInt(scaled < last ? scaled : last);
}
