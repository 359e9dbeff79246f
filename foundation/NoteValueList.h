#pragma once
// Named note lengths for tempo-synced parameters (delay times, modulation
// rates, gate lengths): a normalised value 0..1 picks an entry, whose length
// in quarter notes times the samples per quarter note gives samples.
//
// Lists are built once, then only read (from any thread, the audio thread
// included: the readers allocate nothing).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class HvSystemInfo;

/** One note length: in quarter notes (a whole note is 4.0; 0.0 for "Off") and its display name. */
struct NoteValueEntry {
  double length = 0.0;
  char name[16] = {};  ///< at most 15 characters
};

/** A list of named note lengths. */
class NoteValueList {
 public:
  /** `count` entries of length 0 and an empty name, to be set with `setEntry` (a negative count makes an empty list). */
  explicit NoteValueList(int count);

  /** Entry i gets `wholeNotes` × 4 quarter notes and the name (cut to 15 characters); an index outside the list changes nothing. */
  void setEntry(int i, double wholeNotes, const char* name);

  int count() const { return count_; }
  /** `count` as a float. */
  float countFloat() const { return countFloat_; }
  /** 1 / `count` (0 for an empty list). */
  float inverseCount() const { return inverseCount_; }
  /** The entries, `count` of them. */
  const NoteValueEntry* entries() const { return entries_.data(); }

  /** The name of entry i (clamped into the list; "" for an empty list). */
  const char* nameAt(int i) const;
  /** The length of entry i in whole notes (clamped; 0 for an empty list). */
  float wholeNotesAt(int i) const;
  /** Samples per quarter note × length of entry i, truncated (clamped index; 0 for an empty list or a negative product). */
  int samplesAt(float samplesPerQuarter, int i) const;

  /** The nearest entry for a normalised value: round((count − 1) · v), 0.5 rounding up, clamped to 0..count − 1, NaN as 0. */
  int indexForValue(float v) const;
  /** Samples per quarter note × length of entry `indexForValue(v)`, truncated towards zero. */
  unsigned int samplesForValue(float samplesPerQuarter, float v) const;
  /** `samplesAt` with the context's samples per quarter note (`samplesPerBeat`); 0 without a context. */
  int samplesAt(const HvSystemInfo* system, int i) const;
  /** `samplesForValue` with the context's samples per quarter note; 0 without a context. */
  unsigned int samplesForValue(const HvSystemInfo* system, float v) const;
  /** The name of entry `indexForValue(v)`. */
  const char* nameForValue(float v) const;

 private:
  const NoteValueEntry* entryAt(int i) const;

  std::vector<NoteValueEntry> entries_;
  int32_t count_ = 0;
  float countFloat_ = 0.0f;
  float inverseCount_ = 0.0f;
};

/** The sync modes of a split list: the whole list, its straight values, straight and triplets, straight and dotted. */
enum NoteValueSyncMode { kSyncAll = 0, kSyncStraight = 1, kSyncWithTriplets = 2, kSyncWithDotted = 3 };

/**
 * A list split by kind (the effects' "note-value table"): entry 0 the source
 * list, 1 its straight values, 2 straight and triplets, 3 straight and
 * dotted, each in the source's order. The derived lists are owned.
 */
class NoteValueSplit {
 public:
  /** Splits `source` against the master table (the source must outlive the split). */
  explicit NoteValueSplit(const NoteValueList* source);

  /** The list of sync mode 0..3 (clamped, so a stray mode still answers a list). */
  const NoteValueList* list(int mode) const;
  const NoteValueList* operator[](int mode) const { return list(mode); }

  const NoteValueList* source;
  std::unique_ptr<NoteValueList> straight;
  std::unique_ptr<NoteValueList> withTriplets;
  std::unique_ptr<NoteValueList> withDotted;
};
