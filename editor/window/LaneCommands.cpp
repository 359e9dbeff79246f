// The nine command buttons of the pitch, velocity and gate-time lanes.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildPitchCommandsLeft(WindowBuilder&) {}

void buildPitchCommandInfo(WindowBuilder&) {}

void buildPitchCommandsRight(WindowBuilder&) {}

void buildVelocityGateCommandsLeft(WindowBuilder&) {}

void buildVelocityGateCommandInfo(WindowBuilder&) {}

void buildVelocityGateCommandsRight(WindowBuilder&) {}
