#pragma once
// The plug-in's editor with its whole window: installs the factory that
// makes every plug-in built from then on carry the window-building editor.
// Programs that show the window (and tests) call it before they build
// plug-ins; the engine alone never does.

#include "editor/WindowSections.h"

/** Makes the plug-ins built from now on carry HvUniClientEditor with the window's sections. */
void installPelkorEditor();

/** The window's sections in construction order. */
WindowSectionList pelkorWindowSections();
