// The root key, the scale menu, the note-name and pitch-lock rows, the pitch lane and its switches.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildPitchLaneHead(WindowBuilder&) {}

void buildPitchLaneBody(WindowBuilder&) {}

void buildPitchLaneInfo(WindowBuilder&) {}
