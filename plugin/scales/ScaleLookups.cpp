#include "plugin/scales/ScaleLookups.h"

#include "plugin/scales/ScaleTables.h"
#include "plugin/values/DerivedNodes.h"

namespace {

constexpr float kRootNoteBase = 36.0f;
constexpr float kNoTransposition = 12.0f;

float orIfNaN(float value, float fallback) { return value == value ? value : fallback; }

// Element trunc(`elementPosition`) of `table`, whose row `scale` starts at
// `rowStart`; outside that row, the entry rule for the degree the element
// stands for (the row start is added before the truncation, as in the tables).
template <class Table>
float offsetAt(const Table& table, int32_t scale, float elementPosition) {
  const int32_t element = truncToInt(elementPosition);
  const int64_t column = static_cast<int64_t>(element) - static_cast<int64_t>(Table::kRowLength) * scale;
  if (column >= 0 && column < Table::kRowLength) return table.entries[static_cast<size_t>(element)];
  return static_cast<float>(scaleEntry(scale, column - Table::kRootColumn));
}

int32_t heldScale(int32_t scale) { return clampIndex(scale, kScaleCount); }

}  // namespace

ScaleSelection scaleSelectionForValue(float value) {
  const int32_t scale = clampIndex(34.0f * value, kScaleCount);
  return {scale, static_cast<float>(ScaleStepTable::kRowLength * scale),
          static_cast<float>(ScaleRollTable::kRowLength * scale)};
}

int32_t rootNoteForValue(float value) {
  return clampIndex(49.0f * value, 49) + static_cast<int32_t>(kRootNoteBase);
}

float scaleDegreePosition(float laneTerm, bool locked, float scaleStepTransposition) {
  const float transposition = locked ? kNoTransposition : orIfNaN(scaleStepTransposition, kNoTransposition);
  return orIfNaN(laneTerm, 0.0f) + transposition + 12.0f;
}

float stepBaseNote(float rootNote, bool locked, float semitoneTransposition) {
  return rootNote + (locked ? kNoTransposition : orIfNaN(semitoneTransposition, kNoTransposition));
}

float scaleStepOffset(int32_t scale, float position) {
  const int32_t s = heldScale(scale);
  const float p = orIfNaN(position, static_cast<float>(ScaleStepTable::kRootColumn));
  return offsetAt(scaleStepTable, s, static_cast<float>(ScaleStepTable::kRowLength * s) + p);
}

float scaleRollOffset(int32_t scale, float position, float degreeShift) {
  const int32_t s = heldScale(scale);
  const float p = orIfNaN(position, static_cast<float>(ScaleStepTable::kRootColumn));
  // The roll row reaches three degrees further below the root than the step row.
  constexpr float kRollMargin = static_cast<float>(ScaleRollTable::kRootColumn - ScaleStepTable::kRootColumn);
  return offsetAt(scaleRollTable, s,
                  static_cast<float>(ScaleRollTable::kRowLength * s) + p + kRollMargin + orIfNaN(degreeShift, 0.0f));
}

int32_t pitchClassOf(float note) {
  // The true pitch class also for a note below 0 (the unsigned remainder of
  // a negative note would name a wrong class).
  const int32_t pitchClass = truncToInt(note) % 12;
  return pitchClass < 0 ? pitchClass + 12 : pitchClass;
}

int32_t displayPitchClass(float offset, float baseNote) { return pitchClassOf(offset + (baseNote + kDisplayNoteLift)); }

unsigned snapNoteToScale(unsigned note, unsigned scale) {
  if (scale >= static_cast<unsigned>(kScaleCount)) return note;
  const auto& degrees = scaleDegreeTable[scale];
  const unsigned pitchClass = note % 12;
  const unsigned octave = note / 12 * 12;
  // Every row starts at 0 and reaches 12, so the scan ends inside the row.
  int i = 1;
  while (i < kScaleDegreeCount && static_cast<unsigned>(degrees[static_cast<size_t>(i)]) <= pitchClass) ++i;
  return static_cast<unsigned>(degrees[static_cast<size_t>(i - 1)]) + octave;
}

const char* scaleName(unsigned scale) {
  if (scale >= static_cast<unsigned>(kScaleCount)) return "";
  return scaleNameTable[scale].data();
}
