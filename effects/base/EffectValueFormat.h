#pragma once
// The display texts of effect parameter values: shared free functions that
// the effects' getParameterDisplay writes with. Each takes the value as a
// 32-bit float and a caller's buffer of `textSize` bytes and writes a
// NUL-terminated text, cut to fit; none keeps state, any thread may call.
// Most take a normalised value 0..1; formatNoteName takes a MIDI note number
// and formatMilliseconds a time in milliseconds. A value that would have to
// become an integer outside its range (NaN and infinities included) leaves
// the buffer as it was, except that formatNoteName writes "Err".

#include <cstddef>

/** printf-style `format` into `text` (`textSize` bytes), cut to fit; nothing for a null buffer or a size of 0. */
void writeEffectText(char* text, std::size_t textSize, const char* format, ...) __attribute__((format(printf, 3, 4)));

/** "%8.2f" of v × 100. */
void formatPercentValue(float value, char* text, std::size_t textSize);
/** "%8.2f" of (2v − 1) × 100. */
void formatBipolarValue(float value, char* text, std::size_t textSize);
/** "%f" of v × 180. */
void formatDegrees(float value, char* text, std::size_t textSize);
/** "LOW", "BAND" or "HIGH" by (2v + 0.5) truncated; any other choice leaves the buffer unchanged. */
void formatFilterMode(float value, char* text, std::size_t textSize);
/** "SINE"; "TRI" above 0.25, "CUBIC" above 0.5, "CUBIC1" above 0.75. */
void formatLfoShape(float value, char* text, std::size_t textSize);
/** "L<n>" below 0.49, "R<n>" above 0.51 (n = distance from the centre × 200, truncated), else "Center". */
void formatPan(float value, char* text, std::size_t textSize);
/** The note length of choice (14v + 0.5) truncated, "1/128" to "1/1"; a choice outside 0..14 leaves the buffer unchanged. */
void formatNoteLength(float value, char* text, std::size_t textSize);
/** The sync rate of choice (15v + 0.5) truncated, "OFF" to "1/32"; a choice outside 0..15 leaves the buffer unchanged. */
void formatSyncRate(float value, char* text, std::size_t textSize);
/** "-100 %" below 0.0001, "100 %" above 0.99999, else "%3.2f %%" of v × 200 − 100. */
void formatBipolarPercent(float value, char* text, std::size_t textSize);
/** "100 %" above 0.99999, else "%3.2f %%" of v × 100. */
void formatPercent(float value, char* text, std::size_t textSize);
/** "%2.2f" of v × 24 − 12. */
void formatSemitones(float value, char* text, std::size_t textSize);
/** "%.2f db" of (v − 0.5) × 12 above 0.5, else of (0.5 − v) × −192. */
void formatDecibels(float value, char* text, std::size_t textSize);
/** Note name and octave of a MIDI note number ("C3" for 60, "C0" for 24); "Err" for a negative remainder or a value that is no integer's. */
void formatNoteName(float value, char* text, std::size_t textSize);
/** A time in milliseconds: "%2.2f s" of value / 1000 from 1000 on, "%2.0f ms" below. */
void formatMilliseconds(float value, char* text, std::size_t textSize);
