#include <gtest/gtest.h>

#include <string>

#include "platform/win/Registry.h"
#include "platform/win/SettingsText.h"

namespace {

using win::SettingsValue;

SettingsValue text(const std::string& name, const std::string& value) {
  SettingsValue v;
  v.name = name;
  v.type = win::REG_SZ;
  v.text = value;
  return v;
}

SettingsValue number(const std::string& name, uint32_t value) {
  SettingsValue v;
  v.name = name;
  v.type = win::REG_DWORD;
  v.number = value;
  return v;
}

TEST(SettingsText, EveryByteButNulRoundTripsInNamesAndTexts) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (const SettingsValue& value : {text(all, all), text("", ""), number(all, 4294967295u), number("n", 0)}) {
    const std::string line = win::formatSettingsLine(value);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto parsed = win::parseSettingsLine(line);
    ASSERT_TRUE(parsed.has_value()) << line;
    EXPECT_EQ(parsed->name, value.name);
    EXPECT_EQ(parsed->type, value.type);
    EXPECT_EQ(parsed->text, value.text);
    EXPECT_EQ(parsed->number, value.number);
  }
}

TEST(SettingsText, LinesLookAsDocumented) {
  EXPECT_EQ(win::formatSettingsLine(text("presetpath", "/home/u/a \"b\"\\c\n")),
            "sz \"presetpath\" \"/home/u/a \\\"b\\\"\\\\c\\n\"");
  EXPECT_EQ(win::formatSettingsLine(number("ignorePrgChange", 1)), "dword \"ignorePrgChange\" 1");
  EXPECT_EQ(win::formatSettingsLine(text("t", "\x01\x7f")), "sz \"t\" \"\\x01\\x7f\"");
}

TEST(SettingsText, MalformedLinesDoNotParse) {
  for (const char* line : {"", "# a note", "sz \"a\"", "sz \"a\" \"b", "sz \"a\" \"b\" ", "sz \"a\"  \"b\"",
                           "dword \"a\" -1", "dword \"a\" 4294967296", "dword \"a\" 12x", "dword \"a\" ",
                           "sz \"a\" \"\\x00\"", "sz \"a\" \"\\q\"", "sz \"a\" \"\\x4\"", "binary \"a\" 00",
                           "SZ \"a\" \"b\"", "sz a \"b\""}) {
    EXPECT_FALSE(win::parseSettingsLine(line).has_value()) << line;
  }
  const auto crlf = win::parseSettingsLine("dword \"a\" 7\r");
  ASSERT_TRUE(crlf.has_value());
  EXPECT_EQ(crlf->number, 7u);
}

TEST(SettingsText, ARawNulInAQuotedNameOrTextIsRefusedAndItsLineKeptAsItIs) {
  using namespace std::string_literals;
  for (const std::string& line : {"sz \"a\0b\" \"x\""s, "sz \"a\" \"x\0\""s, "dword \"\0\" 1"s}) {
    EXPECT_FALSE(win::parseSettingsLine(line).has_value());
    const std::string file = line + "\nsz \"kept\" \"y\"\n";
    const auto lines = win::parseSettingsText(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].raw, line);
    EXPECT_EQ(win::formatSettingsText(lines), file);
  }
}

TEST(SettingsText, UnparseableLinesAreKeptVerbatimOnRewrite) {
  const std::string file = "# my note\nsz \"a\" \"b\"\nbinary \"later\" 0102\ndword \"n\" 3";
  const auto lines = win::parseSettingsText(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FALSE(lines[0].value.has_value());
  EXPECT_TRUE(lines[1].value.has_value());
  EXPECT_FALSE(lines[2].value.has_value());
  EXPECT_TRUE(lines[3].value.has_value());
  EXPECT_EQ(win::formatSettingsText(lines), file + "\n");
  EXPECT_TRUE(win::parseSettingsText("").empty());
}

TEST(SettingsText, NamesCompareRegardlessOfAsciiCaseOnly) {
  EXPECT_TRUE(win::sameValueName("CC Map Recall isolate", "cc map RECALL Isolate"));
  EXPECT_TRUE(win::sameValueName("", ""));
  EXPECT_FALSE(win::sameValueName("a", "ab"));
  EXPECT_FALSE(win::sameValueName("\xc3\xa9", "\xc3\x89"));  // é and É differ: only ASCII folds
  EXPECT_FALSE(win::sameValueName("[", "{"));
}

}  // namespace
