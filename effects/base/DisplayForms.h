#pragma once
// The recurring display texts of the effects' getParameterDisplay that are
// not one of the shared value formatters: a plain percentage, the name of a
// note value, and the placeholder of the classes without texts of their own.
// Each writes into a caller's buffer of `textSize` bytes, cut to fit. Any
// thread.

#include <cstddef>

#include "effects/base/NoteValueParameters.h"

class NoteValueList;

/** The placeholder display of classes without texts of their own. */
inline constexpr const char* kPlaceholderDisplay = "todo";
/** The one class that writes its placeholder in capitals. */
inline constexpr const char* kCapitalPlaceholderDisplay = "TODO";

/** "%3.2f %%" of `value` × 100. */
void writePercentDisplay(float value, char* text, std::size_t textSize);

/** The placeholder `placeholder` ("todo" unless the class says otherwise). */
void writePlaceholderDisplay(char* text, std::size_t textSize, const char* placeholder = kPlaceholderDisplay);

/** "%s" of the note value's name (noteValueName). */
void writeNoteValueDisplay(const NoteValueList* list, float value, NoteValueDirection direction, char* text,
                           std::size_t textSize);
