#pragma once
// Whether two values of a plain struct have the same bits throughout,
// sixteen bytes at a time and in line: the engine compares a tick's inputs
// with the last tick's on every tick, where a library call costs more than
// the compare. The struct must have no padding.

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "foundation/FloatRuns.h"

template <typename T>
inline bool sameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  using float_runs_detail::Four;
  constexpr std::size_t kSize = sizeof(T);
  const auto* first = reinterpret_cast<const unsigned char*>(&a);
  const auto* second = reinterpret_cast<const unsigned char*>(&b);
  if constexpr (kSize < sizeof(Four)) {
    return std::memcmp(first, second, kSize) == 0;
  } else {
    const auto differenceAt = [&](std::size_t at) {
      Four x;
      Four y;
      std::memcpy(&x, first + at, sizeof x);
      std::memcpy(&y, second + at, sizeof y);
      return x ^ y;
    };
    Four differ = {0, 0, 0, 0};
    std::size_t at = 0;
    for (; at + sizeof(Four) <= kSize; at += sizeof(Four)) differ |= differenceAt(at);
    // The last sixteen bytes, overlapping ones already compared.
    if (at < kSize) differ |= differenceAt(kSize - sizeof(Four));
    return float_runs_detail::noBitSet(differ);
  }
}
