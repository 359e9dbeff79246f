// The settings page: trigger source, input octave, the page switch, MIDI output and the manual link.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildSettingsInput(WindowBuilder&) {}

void buildSettingsDisplays(WindowBuilder&) {}

void buildPageSwitchAndOutput(WindowBuilder&) {}
