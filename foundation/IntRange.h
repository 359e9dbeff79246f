#pragma once
// Integer ranges and the position and interpolation helpers kept beside them.

#include <cstdint>

/** A range of integers with its inverse span, to map values into 0..1. */
struct IntRange {
  /** low 0, high 1, inverseSpan 1.0. */
  IntRange() = default;
  /** The ends in either order. */
  IntRange(int a, int b);

  /** low = the smaller, high = the larger, inverseSpan = 1 / |high - low| (0 for equal ends); answers |high - low| (at most INT_MAX). */
  int set(int a, int b);

  /** (x - low) · inverseSpan. */
  double normalise(double x) const;
  /** The same for an integer. */
  float normalise(int x) const;

  int32_t low = 0;
  int32_t high = 1;
  double inverseSpan = 1.0;
};

/** 1.0 when x > high, 0.0 when x < low, else (x - low) / |low - high| (0 for equal ends). */
float positionIn(int x, int high, int low);

/** (x - min(a, b)) / |a - b| (0 for equal ends). */
float positionBetween(int x, int a, int b);

/**
 * Reads two tables at the fractional position `pos`: with i its integer part
 * and f its fraction, *outA = a[i] + (a[i+1] - a[i]) · f, *outB likewise from
 * b. Both tables hold at least i + 2 values; a negative or NaN position reads
 * position 0. Real-time safe.
 */
void interpolatePair(float pos, const float* a, const float* b, float* outA, float* outB);
/** The same with a double-precision position. */
void interpolatePair(double pos, const float* a, const float* b, float* outA, float* outB);
