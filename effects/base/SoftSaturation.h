#pragma once
// The soft saturation that recirculating delays and combs put on the way
// into their lines, x·(1 − |x|/4), and the soft clipper the tonal delay puts
// on its output (the same curve over ±2). The input is held into the range
// where the curve is bounded first: beyond ±4 the bare curve grows again with
// its sign flipped, so a hot input would drive a feedback loop to a NaN that
// never clears. Any thread; nothing allocates.

#include <cmath>

#include "effects/base/HeldValues.h"

/** The widest input the curve takes: at ±4 it has come back to 0. */
inline constexpr float kSaturationLimit = 4.0f;

/**
 * x·(1 − 0.25·|x|) in single precision, x first held into ±`limit` (NaN as
 * 0). With the default limit, 2.0 gives 1.0 and 4.0 or more gives 0; with a
 * limit of 2 it is the clipper (3.0 gives 1.0, 1.0 gives 0.75).
 */
inline float softSaturated(float x, float limit = kSaturationLimit) {
  const float held = heldBetween(x, -limit, limit);
  const float curve = 1.0f - 0.25f * std::fabs(held);
  return held * curve;
}
