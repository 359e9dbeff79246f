#pragma once
// Reading the scale tables: what the Root_Key and Scale parameters select,
// the degree position of a step, the semitone offsets of the step note, the
// roll hits and the pitch display, and the library's snap-to-scale and
// scale-name lookups.
//
// The pitch lane holds scale degrees: a degree position p of 24 is the root,
// p = 24 + k the k-th scale note above it. The tables cover p = 0..48 (the
// roll's three degrees more each side); a position beyond them, which only a
// degree transposition of more than 12 degrees reaches, follows the same
// entry rule, so the note stays in the scale. All functions are pure, take
// and allocate nothing else and may run on any thread (the audio thread's
// tick and the editor's display refresh).

#include <cstdint>

/** What the Scale parameter selects: the scale and the starts of its rows in the two offset tables. */
struct ScaleSelection {
  int32_t scale;       ///< scale number 0 ("Chromatic ") .. 33 ("Spanish 8 tone")
  float stepRowStart;  ///< 49 · scale, the row's first element in `scaleStepTable`
  float rollRowStart;  ///< 55 · scale, the row's first element in `scaleRollTable`
};

/**
 * The Scale parameter's mapping of its normalised value v: scale
 * min(trunc(34 v), 33), held to 0 below (NaN counts as 0), so that the
 * scale menu's entry 33 (0.97091824) and v = 1 both give 33, row start 1617.
 */
ScaleSelection scaleSelectionForValue(float value);

/**
 * The Root_Key parameter's mapping of its normalised value v: the MIDI root
 * note min(trunc(49 v), 48) + 36, held to 36 below (NaN counts as 0):
 * 0 gives 36, 0.5 gives 60, 1 gives 84.
 */
int32_t rootNoteForValue(float value);

/**
 * A step's degree position p = lane term + degree transposition + 12, where
 * the degree transposition is 12 on a locked step, else
 * `scaleStepTransposition` (the routed T_s: 12 for no shift, 12 + d for d
 * degrees). `laneTerm` is the pitch lane's value (−12..12) or the random
 * degree. NaN counts as no value: lane term 0, transposition 12.
 */
float scaleDegreePosition(float laneTerm, bool locked, float scaleStepTransposition);

/**
 * A step's base note: `rootNote` + 12 on a locked step, else + the routed
 * semitone transposition T_t (12 for no shift). The step note adds the
 * offset, the MIDI output shifts, the octave and the chord to it. A NaN
 * transposition counts as 12.
 */
float stepBaseNote(float rootNote, bool locked, float semitoneTransposition);

/**
 * The step note's semitone offset from the root: element
 * trunc(49 · scale + `position`) of `scaleStepTable`, or the entry rule for
 * that element's degree when it lies outside the scale's row. `scale` is held
 * to 0..33; a NaN position reads the root (0). The pitch display reads the
 * same offset for each step's lane position.
 */
float scaleStepOffset(int32_t scale, float position);

/**
 * A roll hit's semitone offset from the root: element
 * trunc(55 · scale + `position` + 3 + `degreeShift`) of `scaleRollTable`
 * (degreeShift = the hit's direction steps · direction, 0 for the plain
 * note), or the entry rule beyond the row. `position` is the step's degree
 * position as for `scaleStepOffset`, which gives the same offset for a shift
 * of 0. NaN: the position reads the root, the shift counts as 0.
 */
float scaleRollOffset(int32_t scale, float position, float degreeShift);

/** What the pitch display adds to a step's base note, so that every reachable note lies above 0. */
inline constexpr float kDisplayNoteLift = 48.0f;

/** The pitch class 0..11 of `note` truncated, for a note below 0 too (−1 is 11). A NaN note gives 0. */
int32_t pitchClassOf(float note);

/**
 * The pitch class 0..11 that the pitch display shows for a step:
 * trunc(`offset` + `baseNote` + 48) modulo 12, where baseNote is the step's
 * `stepBaseNote`. A NaN note shows 0.
 */
int32_t displayPitchClass(float offset, float baseNote);

/**
 * `note` moved down to the nearest note of `scale` at or below it, in the
 * note's own octave (scale 0 returns every note). A scale of 34 or more has
 * no notes: the note comes back unchanged.
 */
unsigned snapNoteToScale(unsigned note, unsigned scale);

/** The name of `scale` (its menu text without trailing blanks), "Hngarian Minor" for 25; "" for 34 or more. */
const char* scaleName(unsigned scale);
