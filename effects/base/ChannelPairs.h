#pragma once
// The left and the right channel's values side by side, for loops that run
// both channels' arithmetic as one: each lane does the same double or float
// step as the one-channel form, so the results are the same bit for bit.
// Any thread; nothing allocates.

#include <bit>

/** Two doubles, lane 0 the left channel, lane 1 the right. */
using DoublePair = double __attribute__((vector_size(16)));
/** Two floats, lane 0 the left channel, lane 1 the right. */
using FloatPair = float __attribute__((vector_size(8)));
/** Two 32-bit integers, lane 0 the left channel, lane 1 the right. */
using IntPair = int __attribute__((vector_size(8)));
/** A lane-wise comparison's answer: all bits set where it holds, none where not. */
using LaneMask = long long __attribute__((vector_size(16)));

/** Both lanes `value`. */
inline DoublePair bothLanes(double value) { return DoublePair{value, value}; }

/** Each lane rounded to float and widened back: a single-precision value stored between two steps. */
inline DoublePair roundedToFloats(DoublePair value) {
  return __builtin_convertvector(__builtin_convertvector(value, FloatPair), DoublePair);
}

/** Each lane's magnitude, as std::fabs gives it (the sign bit cleared). */
inline DoublePair magnitudes(DoublePair value) {
  constexpr long long kAllButSign = 0x7FFF'FFFF'FFFF'FFFFLL;
  return std::bit_cast<DoublePair>(std::bit_cast<LaneMask>(value) & LaneMask{kAllButSign, kAllButSign});
}

/** Each lane of `chosen` where `mask` holds, of `otherwise` where not. */
inline DoublePair selected(LaneMask mask, DoublePair chosen, DoublePair otherwise) {
  return std::bit_cast<DoublePair>((std::bit_cast<LaneMask>(chosen) & mask) |
                                   (std::bit_cast<LaneMask>(otherwise) & ~mask));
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
