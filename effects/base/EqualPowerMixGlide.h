#pragma once
// The equal-power mix glide of the loopers, the reversers and the beat
// stretcher: setMix leaves the new mix as the target, smoothParameters takes
// the per-sample step towards it, and each block then moves the mix by step
// × frames and ramps the wet gain √mix and the dry gain √(1 − mix) across
// the block. Audio thread; nothing allocates.

#include <cmath>

#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"

/** The two gains across one block: start values and per-sample increments, in double so a block's ramp ends where it should. */
struct MixGainRamp {
  double wet = 0.0;
  double dry = 1.0;
  double wetStep = 0.0;
  double dryStep = 0.0;

  /** One sample on: each gain by its increment. */
  void advance() {
    wet += wetStep;
    dry += dryStep;
  }

  /** Scales a block of both channels by the dry gain alone, advancing it before each frame (the wet gain stays). */
  void scaleByDry(float* left, float* right, int frames) {
    for (int n = 0; n < frames; ++n) {
      dry += dryStep;
      left[n] = static_cast<float>(left[n] * dry);
      right[n] = static_cast<float>(right[n] * dry);
    }
  }
};

/** The glided mix and its per-sample step. */
struct EqualPowerMixGlide {
  /**
   * Once per block: the step towards `target` (held into 0..1, NaN as 0) at
   * `rate` per sample, snapping inside `window`.
   */
  void update(float target, float rate, SnapWindow window = kFrameSnapWindow) {
    this->target = heldUnit(target);
    step = frameGlideStep(this->target, current, rate, window);
  }

  /**
   * The start of a block of `frames`: m0 = the current mix, m1 = m0 + step ×
   * frames, stopped at the target and held into 0..1; the mix becomes m1. The
   * gains start at √m0 and √(1 − m0) and, when the mix moves, each advances
   * per sample by its difference to √m1 and √(1 − m1) over frames + 1, so
   * after the block's frames it lies n / (n + 1) of the way; an unmoved mix
   * keeps both gains constant.
   */
  MixGainRamp beginBlock(int frames) {
    const double m0 = static_cast<double>(current);
    double m1 = m0 + static_cast<double>(step) * static_cast<double>(frames > 0 ? frames : 0);
    const double goal = static_cast<double>(target);
    if ((step > 0.0f && m1 > goal) || (step < 0.0f && m1 < goal)) m1 = goal;
    m1 = heldUnit(m1);
    current = static_cast<float>(m1);
    MixGainRamp ramp;
    ramp.wet = std::sqrt(m0);
    ramp.dry = std::sqrt(1.0 - m0);
    if (m0 != m1) {
      const double span = static_cast<double>(frames) + 1.0;
      ramp.wetStep = (std::sqrt(m1) - std::sqrt(m0)) / span;
      ramp.dryStep = (std::sqrt(1.0 - m1) - std::sqrt(1.0 - m0)) / span;
    }
    return ramp;
  }

  float current = 0.0f;  ///< the mix now, 0..1
  float step = 0.0f;     ///< per sample
  float target = 0.0f;   ///< the held target of the last update
};
