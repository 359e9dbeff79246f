#pragma once
// The small value arithmetic the controls share: truncation that never
// overflows, a bound value normalised against its range, limiting. Pure
// functions, any thread.

#include <cmath>
#include <limits>

/** trunc(value) as an int, saturated at the int range; NaN gives 0. */
inline int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

/** (value - minimum) / (maximum - minimum); 0 when the range is empty, so no NaN comes of a zero span. */
inline float normalisedIn(float value, float maximum, float minimum) {
  const float span = maximum - minimum;
  if (span == 0.0f) return 0.0f;
  return (value - minimum) / span;
}

/** `value` limited to minimum .. maximum (the upper limit wins when they cross). */
inline float limitedTo(float value, float minimum, float maximum) {
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}
