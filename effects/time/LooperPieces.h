#pragma once
// What the loopers share: a ring unrolled oldest first (into the pre-roll or
// the loop at a capture), and the forward seam that blends the end of a loop
// into the input that preceded its start. Audio thread; nothing allocates.

#include <algorithm>
#include <cstdint>

#include "effects/base/HeldValues.h"

/** Copies a ring of `length` frames into `out` oldest first: frames `oldest` .. length − 1, then 0 .. oldest − 1. */
inline void unrollRing(const float* ring, int32_t length, int32_t oldest, float* out) {
  oldest = std::clamp(oldest, 0, std::max(length, 0));
  std::copy(ring + oldest, ring + length, out);
  std::copy(ring, ring + oldest, out + (length - oldest));
}

/**
 * The forward seam of a loop of `length` frames with a blend of `blend`
 * frames (at least 1) at read index `i`, from `i` ≥ length − blend on: the
 * loop sample gives way to the pre-roll frame as far before the bar's end as
 * the loop's end lies ahead, so the jump back to the start is seamless. The
 * pre-roll read stays inside its `bar` frames.
 */
inline float forwardSeamSample(const float* preRoll, const float* loop, int32_t i, int32_t length, float blend,
                               int32_t bar) {
  const int32_t ahead = std::max(length - i, 0);
  const float weight = (blend - static_cast<float>(ahead)) / blend;
  const int32_t pre = heldIndex(static_cast<double>(bar - ahead), bar);
  return preRoll[pre] * weight + loop[i] * (1.0f - weight);
}
