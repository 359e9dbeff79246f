#pragma once
// A scale given by twelve values, with the nearest scale value of every
// pitch class worked out once when it is built.

#include <array>
#include <cstdint>

/**
 * Snaps pitch classes 0..11 to the nearest of twelve scale values. Values may
 * repeat (a scale of fewer notes pads with values already present). Built
 * once, read-only afterwards: any thread may read it.
 */
class ScaleQuantizer {
 public:
  /**
   * Keeps `values` in the given order and fills `nearest`: for pitch class i
   * the value with the smallest distance to i, the one listed first on a
   * tie. Only distances below 100 count; a pitch class with no value that
   * near keeps values[0].
   */
  explicit ScaleQuantizer(const std::array<int32_t, 12>& values);

  std::array<int32_t, 12> values;   ///< the scale values, as given
  std::array<int32_t, 12> nearest;  ///< per pitch class 0..11, the nearest scale value
  int32_t noteCount;                ///< 1 plus the number of non-zero values
};

/** The library's major scale (5, 0, 2, 4, 5, 7, 9, 11, 0, 0, 0, 0), built at start-up. */
extern const ScaleQuantizer globalScaleQuantizer;
