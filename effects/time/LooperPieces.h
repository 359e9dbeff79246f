#pragma once
// What the loopers share: a ring unrolled oldest first (into the pre-roll or
// the loop at a capture), the forward seam that blends the end of a loop into
// the input that preceded its start, and the two-pole low-pass that darkens a
// slowed loop or tape. Audio thread; nothing allocates.

#include <algorithm>
#include <cstdint>

#include "effects/base/DenormalGuards.h"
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

/**
 * One tick of the state-variable low-pass with damping 0.73 that the looper
 * and the tape-stop play through, coefficient `g` (0.1 to 1, from the speed):
 * high = x + 1e-18 − 0.73 band − low, band += g high, low += g band, each node
 * stored as a float; answers the low node. `node` holds high, band and low.
 */
inline float slowedLowPass(float x, float* node, float g) {
  constexpr double kDamping = static_cast<double>(0.73f);
  node[0] = static_cast<float>(static_cast<double>(x) + kNewerDenormalGuard - kDamping * node[1] - node[2]);
  node[1] = node[0] * g + node[1];
  node[2] = node[1] * g + node[2];
  return node[2];
}
