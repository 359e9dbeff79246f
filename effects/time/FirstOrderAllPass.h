#pragma once
// The first-order all-pass sections of the mono phasers: the coefficient of
// a corner frequency from a tangent series (not the exact tangent: it keeps
// the coefficients of corners above half the sample rate inside (−1, 1)),
// and one section's step with the tiny offset that keeps silence out of
// denormals. Audio thread; nothing allocates.

#include "effects/base/DenormalGuards.h"

/**
 * The coefficient of a section at `frequency` Hz, `piOverRate` being π / the
 * sample rate: w = piOverRate · f; t = w + w³ · 0.333333 + w⁵ · 0.133333
 * (w², w³ = w² · w, w⁵ = w³ · w² and both products in single precision);
 * −(1 − t) / (1 + t), with 1 − t and 1 + t rounded first.
 */
inline float allPassCoefficient(float piOverRate, float frequency) {
  const double w = static_cast<double>(static_cast<float>(static_cast<double>(piOverRate) * frequency));
  const double w2 = static_cast<float>(w * w);
  const double w3 = static_cast<float>(w2 * w);
  const double w5 = static_cast<float>(w3 * w2);
  const double t = static_cast<float>(w + static_cast<double>(static_cast<float>(w3 * 0.333333)) +
                                      static_cast<double>(static_cast<float>(w5 * 0.133333)));
  const double below = static_cast<float>(1.0 - t);
  const double above = static_cast<float>(1.0 + t);
  return static_cast<float>(-(below / above));
}

/** One section's state: its previous input and its previous output. */
struct AllPassSection {
  float previousInput = 0.0f;
  float previousOutput = 0.0f;

  /** y = (a − previous output) · c + `before` + 1e-18, each step a float; then the state takes a and y. */
  float processWith(float a, float c, float before) {
    const float difference = static_cast<float>(static_cast<double>(a) - static_cast<double>(previousOutput));
    const float scaled = static_cast<float>(static_cast<double>(difference) * static_cast<double>(c));
    const float sum = static_cast<float>(static_cast<double>(scaled) + static_cast<double>(before));
    const float y = static_cast<float>(static_cast<double>(sum) + kNewerDenormalGuard);
    previousInput = a;
    previousOutput = y;
    return y;
  }

  /** The section on its own previous input. */
  float process(float a, float c) { return processWith(a, c, previousInput); }
};
