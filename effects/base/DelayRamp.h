#pragma once
// A value ramped linearly towards a target over a fixed number of control
// steps, as the four-line and the cascade choruses move their delay times
// and the filter bank its cutoff and comb delays: each new target restarts
// the ramp from where it stands. Audio thread, once per control step;
// nothing allocates.

#include "effects/base/Glides.h"

/** The ramp: the ramped value, its change per control step, the value ramped to and the control steps left. */
struct DelayRamp {
  float current = 0.0f;
  float step = 0.0f;
  float target = 0.0f;
  float remaining = 0.0f;

  /**
   * One control step. A `value` other than the target restarts the ramp
   * towards it over `steps` control steps; then, unless it stands on its
   * target, the value moves one step, never past the target, and lands on
   * it exactly when no steps remain. Answers whether the value moved.
   * `value` must be finite.
   */
  bool follow(float value, float steps) {
    if (value != target) {
      target = value;
      remaining = steps;
      // A ramp of one step or less lands at once (below): no step to divide out.
      step = remaining > 1.0f ? static_cast<float>((static_cast<double>(target) - static_cast<double>(current)) /
                                                   static_cast<double>(remaining))
                              : 0.0f;
    }
    if (current == target) return false;
    // A ramp of one step or less (or none at all) lands at once.
    if (!(remaining > 1.0f)) {
      land();
      return true;
    }
    glideTowards(current, static_cast<double>(step), target);
    remaining = static_cast<float>(static_cast<double>(remaining) - 1.0);
    if (remaining <= 0.0f) land();
    return true;
  }

 private:
  void land() {
    current = target;
    step = 0.0f;
  }
};
