#pragma once
// How the filter bank places a value on its breakpoint grids and turns a
// normalised value into a choice: a row from a resonance position, a column
// from a frequency, a filter type or bank from a parameter. Single
// precision, as the bank's control arithmetic is. Any thread; nothing
// allocates.

#include <cmath>
#include <cstdint>

#include "effects/base/HeldValues.h"

/** Grid points per row of a breakpoint table: 11 cutoff columns. */
inline constexpr float kGridPointsPerRow = 11.0f;
/** The last column (and the last row) of the grids. */
inline constexpr float kLastGridColumn = 10.0f;

/** A row on the grids: the fraction towards the next row and the grid point of the row's column 0. */
struct RowPlace {
  float rowFraction = 0.0f;
  float rowBaseIndex = 0.0f;
};

/**
 * The row of `position` (0 to 10): the row index is position − 0.5
 * truncated toward zero, so it is 0 below 1.5 and the fraction past it runs
 * from 0 up to, not including, 1.5.
 */
inline RowPlace rowPlaceOf(float position) {
  const float row = std::trunc(position - 0.5f);
  RowPlace place;
  place.rowFraction = position - row;
  place.rowBaseIndex = std::trunc(row * kGridPointsPerRow);
  return place;
}

/** A column on the grids: its index 0 to 10, the fraction towards the next column and its complement. */
struct ColumnPlace {
  float columnIndex = 0.0f;
  float columnFraction = 0.0f;
  float columnComplement = 0.0f;
};

/**
 * The column of a positive `frequency` in Hz, `scale` columns per hertz: the
 * position e = frequency × scale, the floor e − 0.5 truncated toward zero,
 * the index held to 0..10 and the fraction e − floor (0 once the floor
 * reaches 10). The fraction lies below 1.5; above 1 the complement is
 * negative and the interpolation runs past the next column.
 */
inline ColumnPlace columnPlaceOf(float frequency, float scale) {
  const float position = frequency * scale;
  const float floor = std::trunc(position - 0.5f);
  ColumnPlace place;
  place.columnIndex = floor > kLastGridColumn ? kLastGridColumn : (floor < 0.0f ? 0.0f : floor);
  place.columnFraction = floor < kLastGridColumn ? position - floor : 0.0f;
  place.columnComplement = 1.0f - place.columnFraction;
  return place;
}

/**
 * The choice of `count` made by a normalised `value`: value × count + 0.001
 * (in double, then rounded), at most count − 1, truncated toward zero. A
 * value a little below 0 still gives 0, lower values give −1, which selects
 * nothing; every lower value is held there, and NaN counts as 0.
 */
inline int32_t choiceOf(float value, int32_t count) {
  float scaled = static_cast<float>(static_cast<double>(nanAsZero(value)) * static_cast<double>(count) + 0.001);
  const float last = static_cast<float>(count - 1);
  if (scaled > last) scaled = last;
  if (scaled < -1.0f) scaled = -1.0f;
  return static_cast<int32_t>(scaled);
}
