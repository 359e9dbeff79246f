#pragma once
// The empty base of the objects that the vector code reads with aligned
// loads: the plug-in object and the pulse oscillators.

#include <cstddef>

/**
 * An empty base that gives every class deriving it an alignment of 32 bytes,
 * so that `new`, arrays, members and standard containers place it on a
 * 32-byte boundary (the compiler picks the aligned allocation functions).
 */
struct alignas(32) HvAligned {
  static constexpr std::size_t kAlignment = 32;
};
