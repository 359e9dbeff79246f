#pragma once
// Reading and writing the effects' delay lines safely: a fractional read
// position is held inside the line before it is split into the two samples
// to interpolate, per-frame delays are held to what the line holds, and
// write positions wrap with ≥, so no read or write leaves a buffer after any
// rate or tempo change, with any values. Audio thread; nothing allocates.

#include <cmath>
#include <cstdint>

#include "effects/base/HeldValues.h"

/** Where an interpolating read lands: the sample at `index`, its neighbour `next`, and the fraction between them. */
struct ReadPoint {
  int32_t index = 0;
  int32_t next = 0;
  double fraction = 0.0;
};

/** The largest double below 1: the fraction of a read held at a line's end. */
inline constexpr double kJustBelowOne = 1.0 - 0x1.0p-53;

/**
 * The read point of `position` in a circular line of `length` samples,
 * after the caller's own wrap: held into 0 ≤ position < length (a position
 * a little below 0, NaN too, reads sample 0, never an extrapolation); the
 * last sample's neighbour is the first. All 0 for a length below 1.
 */
inline ReadPoint circularReadPoint(double position, int32_t length) {
  if (length < 1) return {};
  position = heldBetween(position, 0.0, static_cast<double>(length));
  ReadPoint point;
  point.index = static_cast<int32_t>(position);
  if (point.index >= length) {
    // At the end itself: the last sample, all but the whole way to its neighbour.
    point.index = length - 1;
    point.fraction = kJustBelowOne;
  } else {
    point.fraction = position - static_cast<double>(point.index);
  }
  point.next = point.index + 1 >= length ? 0 : point.index + 1;
  return point;
}

/**
 * The read point of `position` in a line of `length` samples that does not
 * wrap: held into 0..length − 1; the last sample is its own neighbour. All 0
 * for a length below 1.
 */
inline ReadPoint linearReadPoint(double position, int32_t length) {
  if (length < 1) return {};
  position = heldBetween(position, 0.0, static_cast<double>(length - 1));
  ReadPoint point;
  point.index = static_cast<int32_t>(position);
  point.fraction = position - static_cast<double>(point.index);
  point.next = point.index + 1 >= length ? point.index : point.index + 1;
  return point;
}

/** The two-point read at `point`: line[index] + (line[next] − line[index]) × fraction, in double, rounded to float. */
inline float interpolatedAt(const float* line, const ReadPoint& point) {
  const double first = static_cast<double>(line[point.index]);
  return static_cast<float>(first + (static_cast<double>(line[point.next]) - first) * point.fraction);
}

/** A per-frame delay held to what the line holds: 0..`longest` samples, NaN as 0. */
inline double heldDelay(double delay, double longest) { return heldBetween(delay, 0.0, longest > 0.0 ? longest : 0.0); }

/** Moves a write (or read) position one sample on; at or past `length` it wraps to 0. */
inline void advanceWrapped(int32_t& position, int32_t length) {
  if (++position >= length) position = 0;
}

/** A position kept after a line changed length: one at or past `length`, or negative, goes back to 0. */
inline int32_t wrappedInto(int32_t position, int32_t length) { return position >= length || position < 0 ? 0 : position; }

/**
 * A position computed in signed 64 bits (it may lie before the start or a
 * lap past the end) reduced into 0..`length` − 1 of a circular line; 0 for
 * a length below 1.
 */
inline int32_t reducedModulo(int64_t position, int32_t length) {
  if (length < 1) return 0;
  const int64_t remainder = position % length;
  return static_cast<int32_t>(remainder < 0 ? remainder + length : remainder);
}
