#pragma once
// Display names of MIDI controllers and of the other controller-like sources.

/** Entries of the controller name table (controllers 0 to 126). */
inline constexpr int kControllerNameCount = 127;

/** The names of controllers 0 to 126. */
extern const char* const kControllerNames[kControllerNameCount];

/** -3 "Programmchange", -2 "Pitchbend", -1 "Aftertouch", 0 to 126 the table entry, anything else "undefined". Any thread. */
const char* getControllerName(int number);
