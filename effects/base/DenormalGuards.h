#pragma once
// The tiny constants the effects add to recursive signal paths so that a
// decaying state never runs down into denormal numbers, and the test that
// replaces a stored value whose exponent bits are all zero by 0. Any thread.

#include <cstdint>
#include <cstring>

/** The older designs' offset: the float 1e-10 widened to double (1.000000013351432e-10). */
inline constexpr double kOlderDenormalGuard = static_cast<double>(1e-10f);
/** The newer designs' offset: the float 1e-18 widened to double (1.000000045813705e-18). */
inline constexpr double kNewerDenormalGuard = static_cast<double>(1e-18f);

/** `sample` with the newer designs' offset added (in double, stored as a float): what a line or store takes. */
inline float withNewerGuard(float sample) { return static_cast<float>(static_cast<double>(sample) + kNewerDenormalGuard); }

/** True for a float whose exponent bits are all zero and whose value is not zero. */
inline bool isSubnormal(float x) {
  uint32_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits & 0x7F800000u) == 0 && (bits & 0x007FFFFFu) != 0;
}

/** `x`, or 0 when its exponent bits are all zero. */
inline float zeroIfSubnormal(float x) { return isSubnormal(x) ? 0.0f : x; }
