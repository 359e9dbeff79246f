#pragma once
// The small text functions that the file, path, menu and preset code share.
// Texts are zero-terminated 8-bit strings; ASCII case folding touches only
// a to z. "/" is the only path separator (a backslash is an ordinary
// character); the "Backslash" names are kept from the Windows original and
// mean the separator.

#include <cstddef>
#include <string>

/** The path separator. */
inline constexpr char kPathSeparator = '/';

/**
 * Copies at most `n` characters of `src` into `dest` (zero-filling the rest
 * of the first `n`) and always terminates at `dest[n]`: `dest` holds n + 1
 * bytes. A null `src` copies nothing; a null `dest` or negative `n` does nothing.
 */
void copyBounded(char* dest, const char* src, int n);

/** Upper-case copy of `text` (at most 511 characters) in this thread's first buffer, valid until the next call on this thread. Null gives "". */
char* upperCaseCopy1(const char* text);
/** The same with a second buffer, so that two upper-case forms can be held at once. */
char* upperCaseCopy2(const char* text);

/** True for 0-9, A-Z, a-z and every character code of 192 or more. */
bool isAlphaNumeric(unsigned char c);

/**
 * Appends "/" unless `path` is null, empty or already ends with one, and only
 * when the buffer of `capacity` bytes has room for it; true when appended.
 */
bool addTrailingBackslash(char* path, std::size_t capacity);
/** The same for a string (always has room). */
bool addTrailingBackslash(std::string& path);

/** Removes one final "/"; true when removed; false for null or empty. */
bool removeTrailingBackslash(char* path);

/** Cuts the path after its last "/", keeping it; a path without one becomes empty. Null does nothing. */
void stripFileName(char* path);
/** The same for a string. */
void stripFileName(std::string& path);

/** True when `text` ends with `suffix`, byte by byte; an empty suffix is true, one longer than the text false; null is false. */
bool endsWith(const char* text, const char* suffix);

/**
 * Sorts `n` texts ascending, ignoring ASCII case (the upper-case forms
 * compared byte by byte), with a selection sort that exchanges the pointers,
 * so texts of any length in buffers of any size stay whole. Null entries sort
 * as empty texts. Nothing for a null array or n below 2.
 */
void sortStringsNoCase(char** items, int n);

/** The ASCII case-insensitive byte comparison the sort uses: negative, 0 or positive. */
int compareNoCase(const char* a, const char* b);
