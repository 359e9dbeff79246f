#pragma once
// Names texts: one thing's names, longest first, separated by newlines
// ("Master Bypass\nMastrByp\nMByp\nByp"). A caller with a length limit gets
// the first name that fits.

#include <string_view>

/**
 * The first name of `names` with at most `maxChars` characters; when none
 * fits, the shortest name cut to `maxChars` (empty for a limit of 0 or less).
 */
std::string_view nameForLimit(std::string_view names, long maxChars);

/**
 * Writes `text` length-prefixed into `out`: byte 0 the length (at most
 * `maxChars` and 255), then the characters, no terminator. `out` needs
 * room for maxChars + 1 bytes (256 at most are written).
 */
void writeLengthPrefixed(std::string_view text, long maxChars, unsigned char* out);

/** Writes `text` cut to `maxChars` characters and a terminating zero; `out` needs maxChars + 1 bytes. */
void writeZeroTerminated(std::string_view text, long maxChars, char* out);
