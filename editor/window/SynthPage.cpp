// The synthesizer and delay knobs with their value texts, and the hidden synthesizer switch.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildSynthKnobs(WindowBuilder&) {}

void buildSynthSwitch(WindowBuilder&) {}
