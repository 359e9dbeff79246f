#pragma once
// The library's double-precision state-variable filter record, shared by the
// tone, filter and time-based effects. The effects that own one set it up
// (coefficient, damping and which state is the output).

/**
 * Filter states and coefficients, all double. `output` designates the state
 * that tick answers (the low-pass or the high-pass state). Audio thread;
 * allocates nothing. Not copyable: a copy's output would still point into
 * the original.
 */
struct StateVariableFilter {
  StateVariableFilter() = default;
  StateVariableFilter(const StateVariableFilter&) = delete;
  StateVariableFilter& operator=(const StateVariableFilter&) = delete;

  /** The frequency coefficient f. */
  float getCoefficient() const { return static_cast<float>(f); }
  /** Stores `coefficient` when it is 1.0 or less; a larger value (or NaN) keeps the old one. */
  void setCoefficient(float coefficient) {
    if (coefficient <= 1.0f) f = static_cast<double>(coefficient);
  }
  /** One filter step on `in`; answers the output state rounded to float. */
  float tick(float in) {
    // The tiny offsets keep decaying states away from denormal numbers.
    constexpr double kOffset = static_cast<double>(1e-10f);
    high = static_cast<double>(in) - damping * band - low + kOffset;
    band = f * high + kOffset + band;
    low = band * f - kOffset + low;
    return static_cast<float>(*output);
  }

  double low = 0.0;       ///< low-pass state
  double high = 0.0;      ///< high-pass state
  double band = 0.0;      ///< band-pass state
  double f = 0.0;         ///< frequency coefficient
  double spareState = 0.0;  ///< a further state kept for the library's filters; tick leaves it alone
  double damping = 0.0;
  double* output = &low;  ///< the state tick answers
};
