// The top bar: the activity lamp, the about buttons, the preset arrows, the MIDI-learn menu and the synthesizer switch.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildLampAndAbout(WindowBuilder&) {}

void buildTopBarInfo(WindowBuilder&) {}

void buildTopBarRest(WindowBuilder&) {}
