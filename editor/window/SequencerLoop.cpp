// The sequencer's playback mode, loop bar and loop-bar switch, and the hidden page selectors 344 and 367.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildPageMenu344(WindowBuilder&) {}

void buildSequencerLoop(WindowBuilder&) {}
