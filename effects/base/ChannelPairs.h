#pragma once
// The left and the right channel's values side by side, for loops that run
// both channels' arithmetic as one: each lane does the same double or float
// step as the one-channel form, so the results are the same bit for bit.
// Any thread; nothing allocates.

/** Two doubles, lane 0 the left channel, lane 1 the right. */
using DoublePair = double __attribute__((vector_size(16)));
/** Two floats, lane 0 the left channel, lane 1 the right. */
using FloatPair = float __attribute__((vector_size(8)));

/** Both lanes `value`. */
inline DoublePair bothLanes(double value) { return DoublePair{value, value}; }

/** Each lane rounded to float and widened back: a single-precision value stored between two steps. */
inline DoublePair roundedToFloats(DoublePair value) {
  return __builtin_convertvector(__builtin_convertvector(value, FloatPair), DoublePair);
}

/** The lanes exchanged: the other channel's value in each. */
inline DoublePair swappedLanes(DoublePair value) { return __builtin_shufflevector(value, value, 1, 0); }

/** The two floats at `left[index]` and `right[index]`, widened. */
inline DoublePair pairAt(const float* left, const float* right, long index) {
  return DoublePair{static_cast<double>(left[index]), static_cast<double>(right[index])};
}

/** Each lane rounded to float and stored at `left[index]` and `right[index]`. */
inline void storePair(float* left, float* right, long index, DoublePair value) {
  const FloatPair rounded = __builtin_convertvector(value, FloatPair);
  left[index] = rounded[0];
  right[index] = rounded[1];
}
