// The roll and random-sequencer lanes.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildRollAndRandomLanes(WindowBuilder&) {}
