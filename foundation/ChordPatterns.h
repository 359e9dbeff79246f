#pragma once
// The interval patterns the chord analyser knows, seen from the lowest pitch
// class present (bit 0), with the chord type and the distance in semitones
// from that lowest pitch class to the chord's root.

#include <array>
#include <cstdint>

struct ChordPattern {
  uint16_t mask;       ///< pitch classes relative to the lowest one
  uint8_t type;        ///< index into chordTypeNames
  uint8_t rootOffset;  ///< semitones from the lowest pitch class up to the root
};

inline constexpr std::array<ChordPattern, 19> chordPatterns = {{
    {1, 0, 0},     // single note, taken as major
    {17, 0, 0},    // major third
    {145, 0, 0},   // major triad
    {9, 1, 0},     // minor third
    {137, 1, 0},   // minor triad
    {265, 0, 8},   // major, first inversion
    {545, 0, 5},   // major, second inversion
    {289, 1, 5},   // minor, second inversion
    {529, 1, 9},   // minor, first inversion
    {273, 2, 0},   // augmented
    {585, 3, 0},   // diminished seventh
    {2193, 4, 0},  // major seventh
    {291, 4, 1},   // major seventh, third inversion
    {393, 4, 8},   // major seventh, first inversion
    {561, 4, 5},   // major seventh, second inversion
    {1161, 5, 0},  // minor seventh
    {297, 5, 5},   // minor seventh, second inversion
    {549, 5, 2},   // minor seventh, third inversion
    {657, 5, 9},   // minor seventh, first inversion
}};
