#pragma once
// Whole-number powers without the library's pow: exact for powers of two and
// the same on every platform, which the note and semitone tables rely on.

/**
 * x to the power n by repeated squaring in double precision; a negative n
 * gives 1 / x^|n| (so 1 / 0 for x = 0), n = 0 gives 1. Real-time safe.
 */
inline double powInt(double x, int n) {
  // |n| as unsigned, so that the most negative int has a magnitude too.
  unsigned int exponent = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
  double result = 1.0;
  while (exponent != 0u) {
    if ((exponent & 1u) != 0u) result *= x;
    x *= x;
    exponent >>= 1;
  }
  return n < 0 ? 1.0 / result : result;
}
