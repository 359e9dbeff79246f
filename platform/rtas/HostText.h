#pragma once
// Texts a host asks a control for: the host hands the control a zeroed buffer
// of maxChars + 1 bytes (room for maxChars characters and a terminating
// zero) followed by guard bytes, and reads back what was written.

#include <functional>
#include <string>

/** A text as the host read it back. */
struct HostText {
  std::string text;          ///< the bytes up to the first zero, at most maxChars + 1
  bool terminated = false;   ///< a zero came within the maxChars + 1 bytes
  bool guardsIntact = true;  ///< nothing was written beyond them
};

/** Runs `write` on a guarded buffer of maxChars + 1 bytes (maxChars below 0 counts as 0) and reads the text back. */
HostText readHostText(long maxChars, const std::function<void(char* buffer, long maxChars)>& write);
