#pragma once
// The constant scale tables, generated at compile time from the scale
// definitions by the entry rule: the step and roll offset tables that turn a
// degree position into semitones above the root, the rows of the first 13
// scale notes, and the scale names.

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugin/scales/ScaleDefinitions.h"

/**
 * The entry rule: the semitones above the root of degree `k` (negative below
 * the root) in scale `scale` (0..33): 12·q + c[r] for k = q·n + r with
 * 0 <= r < n. So "Major" gives 2 for k = 1, 12 for 7, −1 for −1 and 41 for 24.
 * 64-bit, so that any int32 degree is exact. Any thread.
 */
constexpr int64_t scaleEntry(int scale, int64_t k) {
  const ScaleDefinition& definition = scaleDefinitions[static_cast<size_t>(scale)];
  const int64_t n = definition.noteCount;
  int64_t q = k / n;
  int64_t r = k % n;
  if (r < 0) {  // floor quotient, non-negative remainder
    r += n;
    --q;
  }
  return 12 * q + definition.pitchClasses[static_cast<size_t>(r)];
}

/**
 * Semitone offsets for the degrees −H..+H of every scale: row s starts at
 * element RowLength·s, its root (0) sits in column H = (RowLength − 1) / 2,
 * and element RowLength·s + H + k holds scaleEntry(s, k). Whole numbers
 * stored as floats, followed by the element count as the engine keeps it.
 * Constant; read from any thread.
 */
template <int RowLength>
struct ScaleOffsetTable {
  static_assert(RowLength % 2 == 1, "a row centres on its root");
  static constexpr int kRowLength = RowLength;
  static constexpr int kRootColumn = (RowLength - 1) / 2;
  static constexpr int kElementCount = kScaleCount * RowLength;

  std::array<float, kElementCount> entries;
  int32_t elementCount;
};

/** The step note's table: degrees −24..+24, rows of 49, 1666 elements. */
using ScaleStepTable = ScaleOffsetTable<49>;
/** The roll's table: three degrees wider each side, −27..+27, rows of 55, 1870 elements. */
using ScaleRollTable = ScaleOffsetTable<55>;

/** Entries per row of `scaleDegreeTable`: degrees 0..12, so every row reaches 12. */
inline constexpr int kScaleDegreeCount = 13;
/** Bytes per entry of `scaleNameTable`, the terminating zero and padding included. */
inline constexpr int kScaleNameBytes = 18;

/** For each scale, its first 13 notes from the root upward (scaleEntry for k = 0..12). */
using ScaleDegreeTable = std::array<std::array<int32_t, kScaleDegreeCount>, kScaleCount>;
/** For each scale, its menu text without trailing blanks, zero-terminated and zero-padded. */
using ScaleNameTable = std::array<std::array<char, kScaleNameBytes>, kScaleCount>;

/** The step note's offsets (the sequencer's tick and the pitch display). */
extern const ScaleStepTable scaleStepTable;
/** The roll hits' offsets. */
extern const ScaleRollTable scaleRollTable;
/** The first 13 scale notes of each scale, for snapping a note to its scale. */
extern const ScaleDegreeTable scaleDegreeTable;
/** The scale names of the library's scale lookups. */
extern const ScaleNameTable scaleNameTable;
