#pragma once
// The sequencer's chords: the chord lane's value c (1..54) plays row c − 1,
// four intervals in semitones added to the step's note; 0 plays the note
// alone. A chord that repeats a note sounds it once (the note queue replaces
// a pending note of the same number).

#include <array>

/** Chord rows; lane values 1..54 select them, 0 is no chord. */
inline constexpr int kStepChordCount = 54;

using StepChordRow = std::array<float, 4>;

/** The chord rows, in lane-value order (row c − 1 for value c). */
extern const std::array<StepChordRow, kStepChordCount> stepChordTable;

/**
 * The chord of lane value `chordValue`: trunc, held to 0..54 (NaN as 0); a
 * value beyond 54, as only a file holds, plays row 54. Null for 0 (no chord).
 * Any thread.
 */
const StepChordRow* stepChordOf(float chordValue);
