// The modulation-target menus of the eight tracks with their arrows and info displays, and the hidden page-index menu (46 to 79).

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildTargetMenus(WindowBuilder&) {}
