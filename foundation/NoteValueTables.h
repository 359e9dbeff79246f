#pragma once
// The master table of 25 note values and the twelve global note-value lists
// of the tempo-synced parameters, built once when the library loads and
// never changed afterwards (any thread may read them).

#include "foundation/NoteValueList.h"

/** Entries of the master note-value table. */
inline constexpr int kMasterNoteValueCount = 25;
/** Number of global note-value lists (list numbers 1 to 12). */
inline constexpr int kNoteValueListCount = 12;

/** The kind of a master entry: 0..8 straight ("OFF" = a quarter note counts so), 9..16 triplet, 17..24 dotted. */
enum class NoteValueKind { none, straight, triplet, dotted };

/** The master table's lengths in whole notes, 25 values. */
const double* masterTable();
/** Master entry i's length in whole notes (i clamped to 0..24). */
double masterWholeNotes(int i);
/** Master entry i's name ("OFF", "1\1" ... "1\128P"; i clamped to 0..24). */
const char* masterName(int i);
/** Samples of master entry i: samples per quarter note × 4 × its whole notes. */
double masterSamples(float samplesPerQuarter, int i);
/** `masterSamples` with the context's samples per quarter note; 0 without a context. */
double masterSamples(const HvSystemInfo* system, int i);
/** The first master entry whose length equals `wholeNotes` exactly; −1 when none. */
int findMasterIndex(double wholeNotes);
/** The kind of master entry i; `none` for −1 or any index outside the table. */
NoteValueKind masterKindOf(int i);

/** A menu's choice index for a normalised value: int(v · 0.99 · steps), clamped to 0..steps − 1, NaN as 0 (the widgets use 25, 4 and 8 steps). */
int choiceIndexForValue(float v, int steps);
/** The normalised value of choice i: i / steps (i / 25, i · 0.25, i · 0.125). */
float valueForChoiceIndex(int i, int steps);

/** Global list n (1 to 12; for the split lists 1 to 3 their source list); null for any other n. */
const NoteValueList* noteValueList(int n);
/** The split set of global list n (1 to 3); null for any other n. */
const NoteValueSplit* noteValueSplit(int n);

/** List 1 split ("Off", "4 bars" ... "1//32"): the bar-based note-value table of the effects. */
const NoteValueSplit& barNoteTable();
/** List 2 split ("bar", "1\1T" ... "1\128T"). */
const NoteValueSplit& wholeNoteTable();
/** List 3 split ("1\2" ... "1\32T"). */
const NoteValueSplit& halfNoteTable();

/**
 * Samples for a synced time: mode 0 list 4's samples for v, mode 1 list 11's,
 * mode 2 a free time of (1 − v) seconds (v held in 0..1, NaN as 0) at
 * `sampleRate`, any other mode 0. Real-time safe.
 */
int syncedSamples(int mode, float samplesPerQuarter, float sampleRate, float v);
/** `syncedSamples` with the context's samples per quarter note and sample rate; 0 without a context. */
int syncedSamples(int mode, const HvSystemInfo* system, float v);

/**
 * The display text of a synced time: mode 0 list 4's name for v, mode 1 list
 * 11's, mode 2 the free time as "%2.2f s" from one second on, else
 * "%2.0f ms"; any other mode ".". Mode 2 texts live in this thread's buffer
 * until its next call.
 */
const char* syncedText(int mode, float v);
