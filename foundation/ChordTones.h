#pragma once
// Chord-tone snapping: moves a note onto a tone of a chord known by its root
// and chord type (the type numbers of ChordAnalyse, 0..9 "Dur" to "k6Minus").

#include <array>
#include <cstdint>

/** Chord types that have a row in the chord-tone table ("k9" and "?" have none). */
inline constexpr unsigned kChordToneTypeCount = 10;

/**
 * Per chord type 0..9, per interval 0..11 of a note above the chord's root:
 * the offset above the root of the chord tone the note moves to (12 = the
 * root an octave up).
 */
extern const std::array<std::array<uint8_t, 12>, kChordToneTypeCount> chordToneTable;

/**
 * `note` moved onto a tone of the chord with `root` (pitch class 0..11) and
 * `type` (0..9). The tone lands between o + root and o + root + 12, o being
 * the largest multiple of 12 not above the note: note 61, root 7, type 0
 * gives 74. Types of 10 or more have no row and return the note unchanged.
 * Any thread.
 */
unsigned snapToChordTone(unsigned note, unsigned root, unsigned type);
