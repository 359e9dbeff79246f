#pragma once
// The one-pole filters of the grain pitch delay's feedback path: a low-pass
// and, as the input less the low-pass, a high-pass, with the tiny offset
// that keeps the state out of denormals. The coefficient is the phasers'
// one-pole gain, so both read one formula. Audio thread for the ticks; the
// frequency is set when the rate changes.

#include "effects/base/DenormalGuards.h"
#include "effects/time/OnePoleSmoother.h"
#include "foundation/HvSystemInfo.h"

/** One filter: its coefficient, the state before the last update (offset included), the state, the context. */
struct OnePoleFilter {
  /** 2π as the filter's single-precision constant. */
  static constexpr float kTwoPi = 6.28318531f;

  explicit OnePoleFilter(const HvSystemInfo* context) : context(context) {}

  /** The coefficient of a corner at `hz` at the context's rate: 1 − (b − √(b² − 1)) with b = 2 − cos(2π hz / rate), held in 0..1. */
  void setFrequency(float hz) { pole.gain = OnePoleSmoother::gainFor(kTwoPi, context->sampleRate, hz); }
  /** previous = state + 1e-18; state = previous + (x − previous) × coefficient; answers the state. */
  float lowPass(float x) {
    previous = static_cast<float>(static_cast<double>(pole.state) + kNewerDenormalGuard);
    return pole.tick(x);
  }
  /** The same update; answers x − state. */
  float highPass(float x) { return x - lowPass(x); }

  float coefficient() const { return pole.gain; }
  float state() const { return pole.state; }

  OnePoleSmoother pole;   ///< the coefficient and the state
  float previous = 0.0f;  ///< the state plus the offset, before the last update
  const HvSystemInfo* context;
};
