#pragma once
// Glides of the effects' smoothed values: once per control block a new
// per-sample step is taken towards the target; the owner adds it to the
// current value once per sample until the next update.

#include "foundation/HvSystemInfo.h"

/**
 * One glide update: answers the per-sample step (target − current) × `rate`;
 * a step within ±1e-8 (the 32-bit float, bounds exclusive) instead snaps
 * `current` to `target` and answers 0.
 */
inline double glideStep(double target, double& current, double rate) {
  constexpr double kSnap = static_cast<double>(1e-8f);
  const double step = (target - current) * rate;
  if (step > -kSnap && step < kSnap) {
    current = target;
    return 0.0;
  }
  return step;
}

/**
 * A smoothed value: target, current value and per-sample step, in double.
 * update runs once per control block and the owner adds `step` to `current`
 * once per sample; the smoother has no per-sample member of its own. Used on
 * the audio thread; allocates nothing.
 */
struct ValueSmoother {
  /** Keeps `context` (whose glide rate it reads); target, current value and step 0. */
  explicit ValueSmoother(HvSystemInfo* context) : context(context) {}

  /** New step towards the target at the context's glide rate (its per-sample smoothing rate). */
  void update() { step = glideStep(target, current, static_cast<double>(context->smoothingRate)); }
  /** Sets the target, held as double. */
  void setTarget(float value) { target = static_cast<double>(value); }

  HvSystemInfo* context;
  double target = 0.0;
  double current = 0.0;
  double step = 0.0;
};
