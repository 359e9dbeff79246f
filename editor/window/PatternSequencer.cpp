// The pattern sequencer's slots, loop, speed and switch, and the pattern pads.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildPatternSequencer(WindowBuilder&) {}
