// The playback-mode menus and loop zones of the velocity, gate-time and performance lanes.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildLanePlaybackBlocks(WindowBuilder&) {}
