#pragma once
// Where a received value becomes an index, a length, a selector, a delay time
// or a gain, the effects hold it here first: NaN counts as 0 and the result
// stays inside its range, so nothing reads outside a buffer and no NaN enters
// a line or a state. The value itself is stored as it was received. Any
// thread; nothing allocates.

#include <cmath>
#include <cstdint>

/** `x`, with NaN as 0. */
inline double nanAsZero(double x) { return std::isnan(x) ? 0.0 : x; }
/** `x`, with NaN as 0. */
inline float nanAsZero(float x) { return std::isnan(x) ? 0.0f : x; }

/** `x` held into `lowest`..`highest` (lowest ≤ highest), NaN as 0 before holding. */
inline double heldBetween(double x, double lowest, double highest) {
  x = nanAsZero(x);
  return x < lowest ? lowest : (x > highest ? highest : x);
}
/** `x` held into `lowest`..`highest` (lowest ≤ highest), NaN as 0 before holding. */
inline float heldBetween(float x, float lowest, float highest) {
  x = nanAsZero(x);
  return x < lowest ? lowest : (x > highest ? highest : x);
}

/** A normalised value held into 0..1, NaN as 0. */
inline float heldUnit(float x) { return heldBetween(x, 0.0f, 1.0f); }
/** A normalised value held into 0..1, NaN as 0. */
inline double heldUnit(double x) { return heldBetween(x, 0.0, 1.0); }

/**
 * An index into `count` entries from a computed position: truncated toward
 * zero and held into 0..count − 1, NaN and −∞ as 0, +∞ as the last entry;
 * 0 when `count` is below 1.
 */
inline int32_t heldIndex(double position, int32_t count) {
  if (count < 1) return 0;
  const double last = static_cast<double>(count - 1);
  // Held in double first: converting a value outside int's range is undefined.
  return static_cast<int32_t>(heldBetween(position, 0.0, last));
}
