#pragma once
// The host's DigiExt module, whose functions a plug-in imports by ordinal:
// 7 (the native window of a host port), 7002 (a port's bounds) and 7187 (a
// length-prefixed text to a zero-terminated one, in place).

#include "platform/rtas/CCustomView.h"
#include "platform/rtas/RtasTypes.h"
#include "platform/win/WinTypes.h"

/** The ordinals, for reference in the callers. */
inline constexpr int kDigiExtPortWindow = 7;
inline constexpr int kDigiExtPortBounds = 7002;
inline constexpr int kDigiExtLengthPrefixedToZeroTerminated = 7187;

/** Ordinal 7: the native window behind `port`, null for none (or no port). Any thread. */
win::HWND digiExtPortWindow(const HostPort* port);

/** Ordinal 7002: the port's bounds (top, left, bottom, right); `bounds` unchanged without a port. Any thread. */
void digiExtPortBounds(const HostPort* port, RtasRect* bounds);

/**
 * Ordinal 7187: turns the length-prefixed text at `text` (byte 0 the length
 * n, then n characters) into n characters and a zero, in place; the buffer
 * must hold n + 1 bytes. Null does nothing. Any thread.
 */
void digiExtLengthPrefixedToZeroTerminated(unsigned char* text);
