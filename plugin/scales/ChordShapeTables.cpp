// The four notes of each chord type above its root. Triads double the root
// an octave up.

#include "plugin/scales/ChordShapes.h"

namespace {

constexpr ChordShapeRows kShapes = {{
    {0, 4, 7, 12},  // 0 "Dur"
    {0, 3, 7, 12},  // 1 "Moll"
    {0, 4, 8, 12},  // 2 "Dur+"
    {0, 3, 6, 9},   // 3 "Min-"
    {0, 4, 7, 11},  // 4 "Maj"
    {0, 3, 7, 10},  // 5 "Min"
    {0, 4, 7, 10},  // 6 "Maj7"
    {0, 3, 7, 11},  // 7 "Min7"
    {0, 4, 7, 9},   // 8 "k6Plus"
    {0, 3, 7, 8},   // 9 "k6Minus"
}};

}  // namespace

const ChordShapeRows chordShapeTable = kShapes;
const ChordShapeRows chordShapeTableCopy = kShapes;
