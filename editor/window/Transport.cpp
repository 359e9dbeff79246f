// Internal modulation, the all-modulations switch, swing, play, trigger mode, the performance actions and the step resolution.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildTransport(WindowBuilder&) {}

void buildMuteAction(WindowBuilder&) {}
