#pragma once
// A crossfade across three signals for a mix value of 0 to 2: 0 gives the
// first, 1 the second, 2 the third, and values between blend the two around
// them. The flanger and the filter delay read it once per frame. Audio
// thread; nothing allocates.

#include <array>
#include <cmath>

#include "effects/base/HeldValues.h"

/** The crossfader: three borrowed signals, the two picked for the current mix and the fraction between them. */
class MixCrossfader {
 public:
  /** Reads the three signals through references, so each frame's values are current. */
  MixCrossfader(const float& first, const float& second, const float& third)
      : inputs_{&first, &second, &third}, lower_(&first), upper_(&first) {}

  /**
   * Picks the signals for mix `m`: lower = input ⌊m + 1e-6⌋, upper = input
   * ⌊m + 0.999999⌋, fraction = m − ⌊m⌋. m is held into 0..2 (NaN as 0), so
   * only the three inputs are ever picked.
   */
  void setMix(float m) {
    const double held = heldBetween(static_cast<double>(m), 0.0, 2.0);
    lower_ = inputs_[static_cast<std::size_t>(heldIndex(held + 1e-6, 3))];
    upper_ = inputs_[static_cast<std::size_t>(heldIndex(held + 0.999999, 3))];
    fraction_ = static_cast<float>(held - std::trunc(held));
  }

  /** output = lower + (upper − lower) × fraction, in double, stored as float; answers it. */
  float evaluate() {
    const double lower = static_cast<double>(*lower_);
    output = static_cast<float>(lower + (static_cast<double>(*upper_) - lower) * static_cast<double>(fraction_));
    return output;
  }

  float output = 0.0f;  ///< the last evaluated value

 private:
  std::array<const float*, 3> inputs_;
  const float* lower_;
  const float* upper_;
  float fraction_ = 0.0f;
};
