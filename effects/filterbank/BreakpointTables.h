#pragma once
// The filter bank's two breakpoint grids, shared by every instance and by the
// direct filter: 11 resonance rows by 11 cutoff columns of {value, slope}
// points, constant from load on, read on any thread without a lock.

#include <cstdint>

/** Points per table: 11 resonance rows × 11 cutoff columns. */
inline constexpr int kBreakpointCount = 121;
/** Floats per table: each point is its value, then its slope. */
inline constexpr int kBreakpointFloats = 2 * kBreakpointCount;

/**
 * The frequency coefficients of the filter sections: point 11 × row + column,
 * row a resonance step 0..10, column a cutoff step 0..10 (c tenths of the
 * Nyquist frequency). 242 floats.
 */
const float* getFrequencyCoefficientTable();
/** The damping coefficients, on the same grid. 242 floats. */
const float* getDampingCoefficientTable();

/**
 * The value at `position` (0 to 120): the point's value plus the fraction
 * past it times its slope, formed in double and rounded to float. The slope
 * of a row's last point runs into the next row, so a position past column 10
 * interpolates towards the next row's first value. Nothing is checked: the
 * caller keeps the position within 0..120.
 */
inline float breakpointValueAt(const float* table, float position) {
  const uint32_t index = static_cast<uint32_t>(position);
  const float fraction = position - static_cast<float>(index);
  return static_cast<float>(static_cast<double>(table[2 * index]) +
                            static_cast<double>(fraction) * static_cast<double>(table[2 * index + 1]));
}
