// The pitch-bend, chord and octave lanes with their choice grids.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildBendAndChordLanes(WindowBuilder&) {}

void buildOctaveLane(WindowBuilder&) {}
