// The velocity and gate-time lanes, the mute and gate-time rows, and the gate controls.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildVelocityGateHead(WindowBuilder&) {}

void buildVelocityGateLanes(WindowBuilder&) {}

void buildVelocityGateLaneInfo(WindowBuilder&) {}

void buildGateControls(WindowBuilder&) {}
