// The eight modulation tracks' lanes, command buttons, on/off buttons and meters.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildTrackLanes(WindowBuilder&) {}
