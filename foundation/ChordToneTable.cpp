// Which chord tone each of the twelve intervals above the root moves to.
// The comments name the chord type and its tones.

#include "foundation/ChordTones.h"

const std::array<std::array<uint8_t, 12>, kChordToneTypeCount> chordToneTable = {{
    {0, 0, 0, 4, 4, 4, 7, 7, 7, 7, 12, 12},      // 0 "Dur"      0 4 7
    {0, 0, 3, 3, 3, 7, 7, 7, 7, 7, 12, 12},      // 1 "Moll"     0 3 7
    {0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12},       // 2 "Dur+"     0 4 8
    {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12},       // 3 "Min-"     0 3 6 9
    {0, 0, 0, 4, 4, 4, 7, 7, 7, 11, 11, 11},     // 4 "Maj"      0 4 7 11
    {0, 0, 3, 3, 3, 7, 7, 7, 10, 10, 10, 12},    // 5 "Min"      0 3 7 10
    {0, 0, 0, 4, 4, 4, 7, 7, 7, 10, 10, 12},     // 6 "Maj7"     0 4 7 10
    {0, 0, 3, 3, 3, 7, 7, 7, 11, 11, 11, 12},    // 7 "Min7"     0 3 7 11
    {0, 0, 0, 4, 4, 4, 7, 7, 9, 9, 12, 12},      // 8 "k6Plus"   0 4 7 9
    {0, 0, 3, 3, 3, 7, 7, 7, 8, 8, 12, 12},      // 9 "k6Minus"  0 3 7 8
}};
