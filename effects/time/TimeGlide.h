#pragma once
// How the double and cross-feed delays move a delay time: a new target is
// reached linearly over 32 ms of control steps, and the time the audio loop
// reads follows that line through a one-pole smoother, once per sample.
// The smoothed value is a float or a double, per channel and class. Audio
// thread; nothing allocates.

#include "effects/base/Glides.h"
#include "foundation/HvSystemInfo.h"

/** The smoother snap window of the double delay: ±1e-10 (the float, widened). */
inline constexpr SnapWindow kTimeGlideSnapWindow{-static_cast<double>(1e-10f), static_cast<double>(1e-10f)};

/** One gliding delay time, in samples. */
template <typename Smoothed>
struct TimeGlide {
  static constexpr double kGlideMs = 32.0;

  /**
   * Once per block: a target that differs from the one the glide heads for
   * starts a new linear glide of 32 × ticksPerMs control steps; the glide
   * takes one step (landing on its target when no step is left); then the
   * smoother's per-sample step towards it, snapping inside `window`.
   */
  void update(const HvSystemInfo& context, SnapWindow window) {
    if (target != lastTarget) {
      lastTarget = target;
      stepsLeft = static_cast<float>(kGlideMs * static_cast<double>(context.ticksPerMs));
      step = stepsLeft > 0.0f ? static_cast<float>((static_cast<double>(target) - current) / stepsLeft) : 0.0f;
    }
    if (current != lastTarget) {
      glideTowards(current, step, lastTarget);
      stepsLeft -= 1.0f;
      if (stepsLeft <= 0.0f) {
        current = lastTarget;
        step = 0.0f;
      }
    }
    smoothedStep = static_cast<Smoothed>(
        glideStepWithin(static_cast<Smoothed>(current), smoothed, static_cast<double>(context.smoothingRate), window));
  }

  /** Once per sample: the smoothed time moves by its step, never past the glide; answers it. */
  Smoothed advance() {
    glideTowards(smoothed, smoothedStep, static_cast<Smoothed>(current));
    return smoothed;
  }

  float target = 0.0f;      ///< the time the parameters ask for
  float current = 0.0f;     ///< the linearly gliding time
  float step = 0.0f;        ///< added to current per control step
  float lastTarget = 0.0f;  ///< the target the glide heads for
  float stepsLeft = 0.0f;   ///< control steps left in the glide
  Smoothed smoothed = 0;    ///< the time the audio loop reads
  Smoothed smoothedStep = 0;  ///< its per-sample step, set once per block
};
