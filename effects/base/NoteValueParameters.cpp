#include "effects/base/NoteValueParameters.h"

#include <algorithm>

#include "effects/base/HeldValues.h"
#include "foundation/NoteValueList.h"

float noteValuePosition(float value, NoteValueDirection direction) {
  const float v = nanAsZero(value);
  return direction == NoteValueDirection::backward ? static_cast<float>(1.0 - static_cast<double>(v)) : v;
}

unsigned int noteValueSamples(const NoteValueList* list, const HvSystemInfo* context, float value,
                              NoteValueDirection direction) {
  if (list == nullptr) return 0;
  return list->samplesForValue(context, noteValuePosition(value, direction));
}

const char* noteValueName(const NoteValueList* list, float value, NoteValueDirection direction) {
  if (list == nullptr) return "";
  return list->nameForValue(noteValuePosition(value, direction));
}

float noteValueCount(const NoteValueList* list) { return list == nullptr ? 0.0f : list->countFloat(); }

void appendNoteValueNames(const NoteValueList* list, NoteValueDirection direction, std::vector<std::string>& names) {
  if (list == nullptr) return;
  const int count = list->count();
  names.reserve(names.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    names.emplace_back(list->nameAt(direction == NoteValueDirection::forward ? i : count - 1 - i));
  }
}

double longestNoteValueBeats(const NoteValueSplit* table) {
  if (table == nullptr || table->source == nullptr) return 0.0;
  double longest = 0.0;
  const NoteValueList& list = *table->source;
  for (int i = 0; i < list.count(); ++i) longest = std::max(longest, list.entries()[i].length);
  return longest;
}
