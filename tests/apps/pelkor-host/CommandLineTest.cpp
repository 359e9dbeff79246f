#include <gtest/gtest.h>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/NoteList.h"

namespace pelkor_host {
namespace {

TEST(NoteListTest, NamesSharpsFlatsAndNumbers) {
  struct Case {
    const char* text;
    std::optional<int> key;
  };
  const Case cases[] = {
      {"C3", 60},  {"E1", 40},   {"D3", 62},   {"c3", 60},    {"C#3", 61}, {"Db3", 61},  {"B2", 59},
      {"Cb3", 59}, {"B#2", 60},  {"C-2", 0},   {"G8", 127},   {"G#8", std::nullopt},      {"0", 0},
      {"127", 127}, {"128", std::nullopt},     {"H3", std::nullopt},     {"C", std::nullopt},
      {"3C", std::nullopt},      {"C3x", std::nullopt},    {"", std::nullopt},        {"C##3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseNote(c.text), c.key) << c.text;
  EXPECT_EQ(parseNoteList("E1 D3"), (std::vector<int>{40, 62}));
  EXPECT_EQ(parseNoteList(" 40,62 ,, C3 "), (std::vector<int>{40, 62, 60}));
  EXPECT_EQ(parseNoteList("E1 X"), std::nullopt);
  EXPECT_EQ(parseNoteList(" , "), std::nullopt);
}

TEST(CommandLineTest, DefaultsAndTheOrderOfSets) {
  const ParseResult plain = parseCommandLine({"render"});
  ASSERT_EQ(plain.usageError, "");
  EXPECT_EQ(plain.options.command, Command::render);
  EXPECT_EQ(plain.options.lengthSeconds(), 8.0);
  EXPECT_EQ(plain.options.tempo, 120.0);
  EXPECT_EQ(plain.options.rate, 44100);
  EXPECT_FALSE(plain.options.block.has_value());
  EXPECT_EQ(plain.options.notes, std::vector<int>{40});

  const ParseResult bars = parseCommandLine({"render", "--bars", "3", "--tempo", "90"});
  EXPECT_DOUBLE_EQ(bars.options.lengthSeconds(), 8.0);

  const ParseResult sets = parseCommandLine({"params", "--set", "19=0", "--set", "2=0.75", "--set", "19=1"});
  ASSERT_EQ(sets.usageError, "");
  EXPECT_EQ(sets.options.command, Command::params);
  EXPECT_EQ(sets.options.sets, (std::vector<std::pair<long, double>>{{19, 0.0}, {2, 0.75}, {19, 1.0}}));
}

TEST(CommandLineTest, BarsLastAsLongAsThePlugInPlaysThem) {
  struct Case {
    const char* tempo;
    double played;
  };
  const Case cases[] = {{"20", 45.0}, {"44.9", 45.0}, {"45", 45.0}, {"499.9", 499.9}, {"500", 120.0}, {"999", 120.0}};
  for (const Case& c : cases) {
    const ParseResult parsed = parseCommandLine({"render", "--bars", "2", "--tempo", c.tempo});
    ASSERT_EQ(parsed.usageError, "") << c.tempo;
    EXPECT_DOUBLE_EQ(parsed.options.playedTempo(), c.played) << c.tempo;
    EXPECT_DOUBLE_EQ(parsed.options.lengthSeconds(), 2 * 4 * 60.0 / c.played) << c.tempo;
  }
}

}  // namespace
}  // namespace pelkor_host
