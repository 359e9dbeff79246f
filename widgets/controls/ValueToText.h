#pragma once
// The value-to-text functions displays and buttons take: the text of a value
// written into a caller's buffer of `textSize` bytes.

#include <cstddef>

/** Writes the text of `value` into `text` (`textSize` bytes, terminator included). */
using HvValueToText = void (*)(float value, char* text, std::size_t textSize);
