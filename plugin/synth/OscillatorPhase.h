#pragma once
// Phase wrapping shared by the oscillators.

#include <cmath>

/**
 * `phase` moved by whole multiples of `span` into [low, low + span). One
 * subtraction serves the usual case of an increment below one span; larger
 * steps (top notes at low sample rates cycle more than once per sample) take
 * one floor, so the cost is bounded whatever the increment. A phase that
 * cannot be placed (NaN, or a rounding that lands on the upper end) becomes
 * `low`. Real-time safe.
 */
inline float wrapPhase(float phase, float low, float span) {
  const float high = low + span;
  if (phase >= high) phase -= span;
  if (phase >= low && phase < high) return phase;
  phase -= span * std::floor((phase - low) / span);
  return phase >= low && phase < high ? phase : low;
}
