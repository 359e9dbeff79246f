// The about screen's controller-map buttons and global-setting switches.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildControllerMapControls(WindowBuilder&) {}
