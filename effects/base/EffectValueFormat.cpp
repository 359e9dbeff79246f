#include "effects/base/EffectValueFormat.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "effects/base/EffectValueTables.h"

namespace {

// The thresholds are 32-bit float constants; v is compared as a float.
constexpr float kPanLeftBelow = 0.49f;
constexpr float kPanRightAbove = 0.51f;
constexpr float kAlmostOne = 0.99999f;

// Truncation toward zero that refuses what no int can hold (NaN and the
// infinities among them), so no out-of-range float is ever converted.
bool truncateToInt(double x, int& out) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return false;
  out = static_cast<int>(x);
  return true;
}

// The name of choice (steps × v + 0.5) truncated, or nothing when the
// choice falls outside the table.
void writeChoice(float value, double steps, const char* const* names, int count, char* text, std::size_t textSize) {
  int choice = 0;
  if (!truncateToInt(steps * static_cast<double>(value) + 0.5, choice)) return;
  if (choice < 0 || choice >= count) return;
  writeEffectText(text, textSize, "%s", names[choice]);
}

}  // namespace

void writeEffectText(char* text, std::size_t textSize, const char* format, ...) {
  if (text == nullptr || textSize == 0) return;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, textSize, format, arguments);
  va_end(arguments);
}

void formatPercentValue(float value, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "%8.2f", static_cast<double>(value) * 100.0);
}

void formatBipolarValue(float value, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "%8.2f", (2.0 * static_cast<double>(value) - 1.0) * 100.0);
}

void formatDegrees(float value, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "%f", static_cast<double>(value) * 180.0);
}

void formatFilterMode(float value, char* text, std::size_t textSize) {
  static constexpr const char* kModes[] = {"LOW", "BAND", "HIGH"};
  writeChoice(value, 2.0, kModes, 3, text, textSize);
}

void formatLfoShape(float value, char* text, std::size_t textSize) {
  const char* shape = "SINE";
  if (value > 0.25f) shape = "TRI";
  if (value > 0.5f) shape = "CUBIC";
  if (value > 0.75f) shape = "CUBIC1";
  writeEffectText(text, textSize, "%s", shape);
}

void formatPan(float value, char* text, std::size_t textSize) {
  const double v = static_cast<double>(value);
  int percent = 0;
  if (value < kPanLeftBelow) {
    if (truncateToInt((0.5 - v) * 200.0, percent)) writeEffectText(text, textSize, "L%d", percent);
  } else if (value > kPanRightAbove) {
    if (truncateToInt((v - 0.5) * 200.0, percent)) writeEffectText(text, textSize, "R%d", percent);
  } else {
    writeEffectText(text, textSize, "Center");
  }
}

void formatNoteLength(float value, char* text, std::size_t textSize) {
  writeChoice(value, 14.0, kNoteLengthNames, kNoteLengthCount, text, textSize);
}

void formatSyncRate(float value, char* text, std::size_t textSize) {
  writeChoice(value, 15.0, kSyncRateNames, kSyncRateCount, text, textSize);
}

void formatBipolarPercent(float value, char* text, std::size_t textSize) {
  const double v = static_cast<double>(value);
  if (v < 0.0001) {
    writeEffectText(text, textSize, "-100 %%");
  } else if (value > kAlmostOne) {
    writeEffectText(text, textSize, "100 %%");
  } else {
    writeEffectText(text, textSize, "%3.2f %%", v * 200.0 - 100.0);
  }
}

void formatPercent(float value, char* text, std::size_t textSize) {
  if (value > kAlmostOne) {
    writeEffectText(text, textSize, "100 %%");
  } else {
    writeEffectText(text, textSize, "%3.2f %%", static_cast<double>(value) * 100.0);
  }
}

void formatSemitones(float value, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "%2.2f", static_cast<double>(value) * 24.0 - 12.0);
}

void formatDecibels(float value, char* text, std::size_t textSize) {
  const double v = static_cast<double>(value);
  // Above the centre six decibels over the upper half, below it −96 over the lower.
  const float decibels = static_cast<float>(value > 0.5f ? (v - 0.5) * 12.0 : (0.5 - v) * -192.0);
  writeEffectText(text, textSize, "%.2f db", static_cast<double>(decibels));
}

void formatNoteName(float value, char* text, std::size_t textSize) {
  int note = 0;
  if (!truncateToInt(static_cast<double>(value), note)) {
    writeEffectText(text, textSize, "Err");
    return;
  }
  // The remainder keeps the sign of the note, so negative notes that are no
  // multiple of 12 have no name; the octave quotient truncates toward zero.
  const int pitchClass = note % 12;
  if (pitchClass < 0) {
    writeEffectText(text, textSize, "Err");
    return;
  }
  const int64_t octave = (static_cast<int64_t>(note) - 24) / 12;
  writeEffectText(text, textSize, "%s%lld", kPitchClassNames[pitchClass], static_cast<long long>(octave));
}

void formatMilliseconds(float value, char* text, std::size_t textSize) {
  const double milliseconds = static_cast<double>(value);
  if (milliseconds >= 1000.0) {
    writeEffectText(text, textSize, "%2.2f s", milliseconds / 1000.0);
  } else {
    writeEffectText(text, textSize, "%2.0f ms", milliseconds);
  }
}
