#pragma once
// The glides of the effects' smoothed values: once per control step a
// per-sample step is taken towards the target, snapping when it is tiny; the
// process adds it once per sample and stops at the target. Audio thread;
// nothing allocates.

#include "effects/base/HeldValues.h"

/** The open interval of steps that snap: below < step < above. */
struct SnapWindow {
  double below;
  double above;
};

/** The frame's window: −1e-7 to 1e-8 (the floats, widened). Classes may name their own. */
inline constexpr SnapWindow kFrameSnapWindow{-static_cast<double>(1e-7f), static_cast<double>(1e-8f)};
/** The symmetric window of ±1e-8 (the float, widened) of the plug-in's own smoothers. */
inline constexpr SnapWindow kSymmetricSnapWindow{-static_cast<double>(1e-8f), static_cast<double>(1e-8f)};

/**
 * One glide update: the per-sample step (target − current) × `rate`,
 * computed in double; a step inside `window` instead snaps `current` to
 * `target` and answers 0.
 */
template <typename Value>
double glideStepWithin(Value target, Value& current, double rate, SnapWindow window) {
  const double step = (static_cast<double>(target) - static_cast<double>(current)) * rate;
  if (step > window.below && step < window.above) {
    current = target;
    return 0.0;
  }
  return step;
}

/** The frame's glide update with a step stored as a float: `glideStepWithin`, then rounded. */
template <typename Value>
float frameGlideStep(Value target, Value& current, float rate, SnapWindow window = kFrameSnapWindow) {
  return static_cast<float>(glideStepWithin(target, current, static_cast<double>(rate), window));
}

/** Adds `step` to `current` and stops at `target`: a glide never runs past it, whatever the block length. */
template <typename Value, typename Step>
void glideTowards(Value& current, Step step, Value target) {
  const Value next = static_cast<Value>(current + step);
  if ((step > 0 && next > target) || (step < 0 && next < target)) {
    current = target;
  } else {
    current = next;
  }
}
