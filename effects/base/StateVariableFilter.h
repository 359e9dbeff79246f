#pragma once
// The library's double-precision state-variable filter record, shared by the
// tone, filter and time-based effects. The effects that own one set it up
// (coefficient, damping and which state is the output) and run its tick per
// sample on the audio thread.

class HvSystemInfo;
class RegisteredBufferList;

/**
 * Filter states and coefficients, all double. `output` designates the state
 * that tick answers (the low-pass or the high-pass state). Audio thread;
 * allocates nothing. Not copyable: a copy's output would still point into
 * the original, and its states are listed by address.
 */
struct StateVariableFilter {
  /** The tiny offset each step adds to the states, keeping decaying states away from denormal numbers. */
  static constexpr double kStateOffset = static_cast<double>(1e-10f);

  /** A bare record: states and coefficients 0, output low, no memory-region list. */
  StateVariableFilter() = default;
  /**
   * The delays' filter: damping 1 − `resonance`, output the high state when
   * `highPass` is not 0 (else the low state), all states and f 0; enters
   * spareState, low, high and band (8 bytes each, in that order) in the
   * context's memory-region list when it has one. Construction thread.
   */
  StateVariableFilter(int highPass, float resonance, HvSystemInfo* context);
  /** Takes the four states it entered out of the list it entered them in. */
  ~StateVariableFilter();
  StateVariableFilter(const StateVariableFilter&) = delete;
  StateVariableFilter& operator=(const StateVariableFilter&) = delete;

  /** The frequency coefficient f. */
  float getCoefficient() const { return static_cast<float>(f); }
  /** Stores `coefficient` when it is 1.0 or less; a larger value (or NaN) keeps the old one. */
  void setCoefficient(float coefficient) {
    if (coefficient <= 1.0f) f = static_cast<double>(coefficient);
  }
  /**
   * One filter step on `in`; answers the output state rounded to float.
   * While f is exactly 0 the filter passes `in` unchanged as a high-pass
   * (and answers 0 as a low-pass) with its states held at 0: the guard
   * offsets would otherwise walk the low state away without bound.
   */
  float tick(float in) {
    if (f == 0.0) {
      low = high = band = 0.0;
      return output == &high ? in : 0.0f;
    }
    high = static_cast<double>(in) - damping * band - low + kStateOffset;
    band = f * high + kStateOffset + band;
    low = band * f - kStateOffset + low;
    return static_cast<float>(*output);
  }

  double low = 0.0;         ///< low-pass state
  double high = 0.0;        ///< high-pass state
  double band = 0.0;        ///< band-pass state
  double f = 0.0;           ///< frequency coefficient
  double spareState = 0.0;  ///< a further state kept for the library's filters; tick leaves it alone
  double damping = 0.0;
  double* output = &low;    ///< the state tick answers
  RegisteredBufferList* memoryRegions = nullptr;  ///< where the states are listed, or null
};
