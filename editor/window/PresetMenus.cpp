// The preset menus of both categories.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildMainPresetMenu(WindowBuilder&) {}

void buildSynthPresetMenu(WindowBuilder&) {}
