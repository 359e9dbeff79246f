#pragma once
// Note-value parameters of the tempo-synced effects: the normalised value (or
// 1 − value, per class) picks an entry of the current sync list, which gives
// a length in samples, a display name, a count of values and the list of
// names in the order the value walks it. Without a list every answer is
// empty or 0. Any thread; only appendNoteValueNames allocates.

#include <string>
#include <vector>

class HvSystemInfo;
class NoteValueList;
class NoteValueSplit;

/** Whether a value of 0 picks the first entry of the list (forward) or the last (backward). */
enum class NoteValueDirection { forward, backward };

/** The position in the list that `value` stands for: v, or 1 − v backward; NaN as 0 first. */
float noteValuePosition(float value, NoteValueDirection direction);

/** The length in samples of the entry `value` picks, at the context's samples per beat; 0 without a list. */
unsigned int noteValueSamples(const NoteValueList* list, const HvSystemInfo* context, float value,
                              NoteValueDirection direction);

/** The name of the entry `value` picks; "" without a list. */
const char* noteValueName(const NoteValueList* list, float value, NoteValueDirection direction);

/** The number of values the parameter can take (the list's float count); 0 without a list. */
float noteValueCount(const NoteValueList* list);

/**
 * Appends one name per entry, in the order the value walks the list from 0
 * to 1, after reserving room for them; `names` is not cleared first.
 */
void appendNoteValueNames(const NoteValueList* list, NoteValueDirection direction, std::vector<std::string>& names);

/** The longest entry of `table`'s whole list, in beats (quarter notes): what a buffer sized for any of its values must hold; 0 without a table. */
double longestNoteValueBeats(const NoteValueSplit* table);
