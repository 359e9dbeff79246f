// The chord rows as data.

#include "plugin/scales/StepChords.h"

#include "plugin/values/DerivedNodes.h"

const std::array<StepChordRow, kStepChordCount> stepChordTable{{
    // major: root position, then with 8, 9, 10, 11 or 14 on top
    {0, 4, 7, 0}, {0, 4, 7, 8}, {0, 4, 7, 9}, {0, 4, 7, 10}, {0, 4, 7, 11}, {0, 4, 7, 14},
    {-8, -5, 0, 0}, {-8, -5, -4, 0}, {-8, -5, -3, 0}, {-8, -5, -2, 0}, {-8, -5, -1, 0}, {-8, -5, 0, 2},
    {-5, 0, 4, 0}, {-5, -4, 0, 4}, {-5, -3, 0, 4}, {-5, -2, 0, 4}, {-5, -3, 0, 4}, {-5, 0, 2, 4},
    {0, 4, 7, 12}, {-4, 0, 4, 7}, {-3, 0, 4, 7}, {-2, 0, 4, 7}, {-1, 0, 4, 7}, {0, 2, 4, 7},
    // minor: the same shapes on a minor third
    {0, 3, 7, 0}, {0, 3, 7, 8}, {0, 3, 7, 9}, {0, 3, 7, 10}, {0, 3, 7, 11}, {0, 3, 7, 14},
    {-9, -5, 0, 0}, {-9, -5, -4, 0}, {-9, -5, -3, 0}, {-9, -5, -2, 0}, {-9, -5, -1, 0}, {-9, -5, 0, 2},
    {-5, 0, 3, 0}, {-5, -4, 0, 3}, {-5, -3, 0, 3}, {-5, -2, 0, 3}, {-5, -3, 0, 3}, {-5, 0, 2, 3},
    {0, 3, 7, 12}, {-4, 0, 3, 7}, {-3, 0, 3, 7}, {-2, 0, 3, 7}, {-1, 0, 3, 7}, {0, 2, 3, 7},
    // diminished, fifth, augmented, fourths, cluster, stacked fifths
    {0, 3, 6, 0}, {0, 7, 0, 0}, {0, 4, 8, 0}, {0, 5, 10, 15}, {0, 1, 2, 3}, {0, 7, 14, 21},
}};

const StepChordRow* stepChordOf(float chordValue) {
  const int chord = clampIndex(chordValue, kStepChordCount + 1);
  return chord == 0 ? nullptr : &stepChordTable[static_cast<size_t>(chord - 1)];
}
