#pragma once
// A set of 32 note flags in one word.

#include <cstdint>

/** 32 flags in one word; bit n is addressed as n & 31, so any n is safe. Not thread-safe. */
struct NoteBitSet {
  uint32_t bits = 0;

  /** Sets bit `n` & 31 when `on`, clears it otherwise. */
  void setBit(int n, bool on);
};
