#pragma once
// The window's own sections, closed by a MIDI-learn menu of tag 563 when no
// section made one, so that the learnable controls can be told by the menu
// a right click opens.

#include "editor/WindowSections.h"

namespace editor_window_tests {

/** The window's sections, then the learn menu's (kept for the program's run). */
WindowSectionList windowWithLearnMenu();

}  // namespace editor_window_tests
