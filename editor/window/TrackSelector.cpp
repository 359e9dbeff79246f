// The modulation-track selector knob and its number display, then the overview lane and the tracks' playback blocks (playback-mode menus and loop zones).

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildTrackSelector(WindowBuilder&) {}

void buildTrackOverviewAndPlayback(WindowBuilder&) {}
