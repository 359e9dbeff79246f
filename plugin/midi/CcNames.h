#pragma once
// Display names of MIDI controllers for the engine, read from the library's
// one controller-name table.

/** The table's name of controller 0..126; "undefined" for every other number, negative ones included. Any thread. */
const char* getCcName(int number);

/** True only for controller 10, the pan controller. Any thread. */
bool isPanController(int number);
