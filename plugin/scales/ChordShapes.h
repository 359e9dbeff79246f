#pragma once
// The four notes of each chord type (the type numbers of ChordAnalyse, 0..9)
// as offsets above the root, for voicing a chord from its root. The library
// keeps the table twice, with one accessor each.

#include <array>
#include <cstdint>

/** Chord types with a shape ("k9" and "?" have none). */
inline constexpr unsigned kChordShapeCount = 10;

using ChordShapeRows = std::array<std::array<uint8_t, 4>, kChordShapeCount>;

/** Per chord type 0..9: its four notes above the root, lowest first. */
extern const ChordShapeRows chordShapeTable;
/** A second table of the same content, read by chordShapeIntervalCopy. */
extern const ChordShapeRows chordShapeTableCopy;

/** The number of chord types in the shape tables: 10. Any thread. */
unsigned chordShapeCount();

/**
 * Note `i` (0..3) of chord type `type` (0..9) in chordShapeTable, in
 * semitones above the root. Both indices are clamped into their ranges.
 * Any thread.
 */
unsigned chordShapeInterval(unsigned type, int i);

/** The same read from chordShapeTableCopy. Any thread. */
unsigned chordShapeIntervalCopy(unsigned type, int i);
