// The key-sync selector, the octave indicator and the key overlay of keyboard mode 0.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildKeyOverlay(WindowBuilder&) {}

void buildKeySync(WindowBuilder&) {}
