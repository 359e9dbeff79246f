// The performance and global lane commands and the random range.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildPerformanceAndGlobalCommands(WindowBuilder&) {}

void buildRandomRange(WindowBuilder&) {}
