#pragma once
// The scroll controls' one step: a bound float moved by pixels, limited.

#include "widgets/controls/ValueMath.h"

/** Pixels of drag per unit of a scroll value: 0.005 per pixel. */
inline constexpr float kScrollPerPixel = 0.005f;

/** Moves `*target` (null: nothing) by `pixels` steps within 0 .. maximum; true when it changed. */
inline bool scrollBy(float* target, long pixels, float maximum) {
  if (target == nullptr) return false;
  const float before = *target;
  *target = limitedTo(*target + static_cast<float>(pixels) * kScrollPerPixel, 0.0f, maximum);
  return *target != before;
}
