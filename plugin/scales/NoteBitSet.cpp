#include "plugin/scales/NoteBitSet.h"

void NoteBitSet::setBit(int n, bool on) {
  // Masking the unsigned form keeps a negative n from shifting out of range.
  const uint32_t mask = 1u << (static_cast<uint32_t>(n) & 31u);
  bits = on ? (bits | mask) : (bits & ~mask);
}
