// The effects' value formatters: the texts the effect library shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "effects/base/EffectValueFormat.h"

namespace {

using Formatter = void (*)(float, char*, std::size_t);

struct FormatCase {
  const char* formatter;
  Formatter format;
  float value;
  const char* text;  ///< null: the buffer stays as it was
};

constexpr float kInf = std::numeric_limits<float>::infinity();

#define FORMATTER(f) #f, f

const FormatCase kCases[] = {
    {FORMATTER(formatNoteName), 60.0f, "C3"},
    {FORMATTER(formatNoteName), 24.0f, "C0"},
    {FORMATTER(formatNoteName), 23.0f, "B0"},
    {FORMATTER(formatNoteName), 13.0f, "C#0"},
    {FORMATTER(formatNoteName), 12.0f, "C-1"},
    {FORMATTER(formatNoteName), 11.0f, "B-1"},
    {FORMATTER(formatNoteName), 0.0f, "C-2"},
    {FORMATTER(formatNoteName), -1.0f, "Err"},
    {FORMATTER(formatNoteName), -12.0f, "C-3"},
    {FORMATTER(formatNoteName), 127.0f, "G8"},
    {FORMATTER(formatNoteName), 60.9f, "C3"},
    {FORMATTER(formatNoteName), std::nanf(""), "Err"},
    {FORMATTER(formatNoteName), kInf, "Err"},
    {FORMATTER(formatNoteName), -3e9f, "Err"},
    {FORMATTER(formatNoteName), -2147483648.0f, "Err"},
    {FORMATTER(formatPan), 0.0f, "L100"},
    {FORMATTER(formatPan), 0.25f, "L50"},
    {FORMATTER(formatPan), 0.49f, "Center"},
    {FORMATTER(formatPan), 0.5f, "Center"},
    {FORMATTER(formatPan), 0.51f, "Center"},
    {FORMATTER(formatPan), 0.75f, "R50"},
    {FORMATTER(formatPan), 1.0f, "R100"},
    {FORMATTER(formatPan), std::nanf(""), "Center"},
    {FORMATTER(formatPan), -kInf, nullptr},
    {FORMATTER(formatPan), 1e30f, nullptr},
    {FORMATTER(formatLfoShape), 0.25f, "SINE"},
    {FORMATTER(formatLfoShape), 0.26f, "TRI"},
    {FORMATTER(formatLfoShape), 0.5f, "TRI"},
    {FORMATTER(formatLfoShape), 0.75f, "CUBIC"},
    {FORMATTER(formatLfoShape), 1.0f, "CUBIC1"},
    {FORMATTER(formatFilterMode), 0.24f, "LOW"},
    {FORMATTER(formatFilterMode), 0.25f, "BAND"},
    {FORMATTER(formatFilterMode), 0.75f, "HIGH"},
    {FORMATTER(formatFilterMode), 1.0f, "HIGH"},
    {FORMATTER(formatFilterMode), 2.0f, nullptr},
    {FORMATTER(formatFilterMode), -0.8f, nullptr},
    {FORMATTER(formatFilterMode), std::nanf(""), nullptr},
    {FORMATTER(formatNoteLength), 0.0f, "1/128"},
    {FORMATTER(formatNoteLength), 0.5f, "1/8 T"},
    {FORMATTER(formatNoteLength), 13.0f / 14.0f, "1/1"},
    {FORMATTER(formatNoteLength), 1.0f, "1/1"},
    {FORMATTER(formatNoteLength), 1.1f, nullptr},
    {FORMATTER(formatNoteLength), kInf, nullptr},
    {FORMATTER(formatSyncRate), 0.0f, "OFF"},
    {FORMATTER(formatSyncRate), 1.0f / 3.0f, "1/1"},
    {FORMATTER(formatSyncRate), 1.0f, "1/32"},
    {FORMATTER(formatSyncRate), 1.1f, nullptr},
    {FORMATTER(formatSyncRate), -1e38f, nullptr},
    {FORMATTER(formatBipolarPercent), 0.0f, "-100 %"},
    {FORMATTER(formatBipolarPercent), 0.5f, "0.00 %"},
    {FORMATTER(formatBipolarPercent), 0.99999f, "100.00 %"},
    {FORMATTER(formatBipolarPercent), 1.0f, "100 %"},
    {FORMATTER(formatPercent), 0.5f, "50.00 %"},
    {FORMATTER(formatPercent), 1.0f, "100 %"},
    {FORMATTER(formatMilliseconds), 999.0f, "999 ms"},
    {FORMATTER(formatMilliseconds), 1000.0f, "1.00 s"},
    {FORMATTER(formatMilliseconds), 2500.0f, "2.50 s"},
    {FORMATTER(formatDecibels), 1.0f, "6.00 db"},
    {FORMATTER(formatDecibels), 0.0f, "-96.00 db"},
    {FORMATTER(formatDecibels), 0.75f, "3.00 db"},
    {FORMATTER(formatDecibels), 0.25f, "-48.00 db"},
    {FORMATTER(formatPercentValue), 0.5f, "   50.00"},
    {FORMATTER(formatBipolarValue), 0.25f, "  -50.00"},
    {FORMATTER(formatDegrees), 0.5f, "90.000000"},
    {FORMATTER(formatSemitones), 0.75f, "6.00"},
};

TEST(EffectValueFormat, EdgeCases) {
  for (const FormatCase& c : kCases) {
    char text[32];
    std::strcpy(text, "untouched");
    c.format(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text != nullptr ? c.text : "untouched") << c.formatter << "(" << c.value << ")";
  }
}

TEST(EffectValueFormat, WritesNoFurtherThanTheBuffer) {
  for (const FormatCase& c : kCases) {
    char text[8];
    std::memset(text, '#', sizeof text);
    c.format(c.value, text, 4);
    EXPECT_EQ(text[4], '#') << c.formatter;
    EXPECT_EQ(text[5], '#') << c.formatter;
    if (c.text != nullptr) {
      EXPECT_EQ(std::string(text), std::string(c.text).substr(0, 3)) << c.formatter;
    }
  }
  formatDegrees(1e30f, nullptr, 16);  // a null buffer writes nothing
  char one = '#';
  formatDegrees(0.5f, &one, 0);
  EXPECT_EQ(one, '#');
}

}  // namespace
