#pragma once
// The one-pole low-pass of the phasers' feedback paths, which the feedback
// loses its low end through (the feedback minus the smoothed feedback), with
// the tiny offset that keeps its state out of denormals. Audio thread for
// the tick; the gain is set when the sample rate changes.

#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/HeldValues.h"

/** The low-pass: its gain and its state. */
struct OnePoleSmoother {
  float gain = 0.0f;
  float state = 0.0f;

  /**
   * The gain of a corner at `corner` Hz: w = (twoPi / rate) · corner,
   * b = 2 − cos w, a = b − √(b² − 1) held into 0..1, gain = 1 − a, each
   * step in single precision. Each phaser names its own 2π (6.2831855 or
   * 6.283186, different floats).
   */
  static float gainFor(float twoPi, float sampleRate, float corner) {
    const float w = static_cast<float>(static_cast<double>(static_cast<float>(twoPi / sampleRate)) * corner);
    const float b = static_cast<float>(2.0 - std::cos(static_cast<double>(w)));
    const float root = static_cast<float>(
        std::sqrt(static_cast<double>(static_cast<float>(static_cast<double>(b) * static_cast<double>(b) - 1.0))));
    const float a = heldBetween(static_cast<float>(static_cast<double>(b) - static_cast<double>(root)), 0.0f, 1.0f);
    return static_cast<float>(1.0 - static_cast<double>(a));
  }

  /** One tick: s = state + 1e-18, state = (x − s) · gain + s (floats); answers the new state. */
  float tick(float x) {
    const float s = static_cast<float>(static_cast<double>(state) + kNewerDenormalGuard);
    state = static_cast<float>((static_cast<double>(x) - static_cast<double>(s)) * static_cast<double>(gain) +
                               static_cast<double>(s));
    return state;
  }
};
