#pragma once
// The three constructor forms of the library's effects: (id, context); (id,
// context, note-value table), the table going to the base unchanged, null
// included; and the same with a null table replaced by one of the three
// global tables. Each class's header says which form it takes.

#include "foundation/NoteValueList.h"

/** Which of the three forms a class's constructor takes. */
enum class ConstructorForm {
  contextOnly = 1,       ///< (int id, HvSystemInfo* context): no note-value table
  withTable = 2,         ///< (int id, HvSystemInfo* context, table): the table as given, null included
  withDefaultTable = 3,  ///< as form 2, a null table replaced by the class's global one
};

/** Form 3's table: `table`, or `fallback` (barNoteTable(), wholeNoteTable() or halfNoteTable()) when null. */
inline const NoteValueSplit* tableOrDefault(const NoteValueSplit* table, const NoteValueSplit& fallback) {
  return table != nullptr ? table : &fallback;
}
