#pragma once
// The high-pass filter on the delayed signal of the stereo and tonal delays:
// a state-variable filter of resonance 0.11 whose coefficient is the fourth
// power of "Cutoff", and the silence a reset returns it to (a coefficient of
// 0, where it passes its input unchanged). The owner's thread.

#include "effects/base/HeldValues.h"
#include "effects/base/StateVariableFilter.h"

/** The filters' resonance: damping 0.89. */
inline constexpr float kDelayHighPassResonance = 0.11f;

/** The coefficient of a "Cutoff" value: v⁴ in double, rounded to float; NaN as 0. Above 1 the filter keeps its old one. */
inline float delayHighPassCoefficient(float value) {
  const double v = static_cast<double>(nanAsZero(value));
  return static_cast<float>(v * v * v * v);
}

/** Low, high, band, coefficient and spare state back to 0: the filter passes its input until "Cutoff" is set again. */
inline void silenceDelayHighPass(StateVariableFilter& filter) {
  filter.low = filter.high = filter.band = filter.f = filter.spareState = 0.0;
}
