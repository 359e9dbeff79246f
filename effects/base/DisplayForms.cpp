#include "effects/base/DisplayForms.h"

#include "effects/base/EffectValueFormat.h"

void writePercentDisplay(float value, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "%3.2f %%", static_cast<double>(value) * 100.0);
}

void writePlaceholderDisplay(char* text, std::size_t textSize, const char* placeholder) {
  writeEffectText(text, textSize, "%s", placeholder);
}

void writeNoteValueDisplay(const NoteValueList* list, float value, NoteValueDirection direction, char* text,
                           std::size_t textSize) {
  writeEffectText(text, textSize, "%s", noteValueName(list, value, direction));
}
