// The keyboard, its mouse area and overlays, recording, the MIDI-file length and drag-out, and the keyboard-mode switch.

#include "editor/WindowBuilder.h"
#include "editor/window/WindowSectionBuilders.h"

void buildKeyboard(WindowBuilder&) {}

void buildRecording(WindowBuilder&) {}

void buildMidiFileAndKeyboardMode(WindowBuilder&) {}
