#include <gtest/gtest.h>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/NoteList.h"
#include "platform/gui/vstgui/MouseEvents.h"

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
  EXPECT_EQ(plain.options.heldKeys(), std::vector<int>{40});

  const ParseResult bars = parseCommandLine({"render", "--bars", "3", "--tempo", "90"});
  EXPECT_DOUBLE_EQ(bars.options.lengthSeconds(), 8.0);

  const ParseResult sets = parseCommandLine({"params", "--set", "19=0", "--set", "2=0.75", "--set", "19=1"});
  ASSERT_EQ(sets.usageError, "");
  EXPECT_EQ(sets.options.command, Command::params);
  std::vector<std::pair<std::string, double>> typed;
  for (const ControlChange& change : sets.options.sets) typed.emplace_back(change.control, change.value);
  EXPECT_EQ(typed, (std::vector<std::pair<std::string, double>>{{"19", 0.0}, {"2", 0.75}, {"19", 1.0}}));
  EXPECT_EQ(sets.options.sets[1].option, "--set 2=0.75");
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

TEST(CommandLineTest, NumbersAreDecimalAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {{"1", 1.0},          {"-2.5", -2.5},        {"+3", 3.0},          {"1e3", 1000.0},
                        {".5", 0.5},         {"5.", 5.0},           {"0x10", std::nullopt}, {"0x1p3", std::nullopt},
                        {"inf", std::nullopt}, {"nan", std::nullopt}, {"NaN", std::nullopt}, {"", std::nullopt},
                        {" 1", std::nullopt}, {"1 ", std::nullopt},   {"1,5", std::nullopt}, {"+-1", std::nullopt},
                        {"e5", std::nullopt}, {"-", std::nullopt},    {"1e999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << "'" << c.text << "'";
}

TEST(CommandLineTest, AUsageErrorNamesTheOptionTheValueAndTheAcceptedRange) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"render", "--rate", "8000"}, "--rate 8000: out of range 11025..196000 Hz"},
      {{"render", "--tempo", "0x20"}, "--tempo 0x20: not a decimal number"},
      {{"render", "--seconds", ""}, "--seconds '': not a decimal number"},
      {{"render", "--seconds", "0"}, "--seconds 0: out of range, above 0 up to 86400 s"},
      {{"render", "--block", "4097"}, "--block 4097: out of range 1..4096 frames"},
      {{"render", "--tail", "-1"}, "--tail -1: out of range 0..86400 s"},
      {{"render", "--wav", ""}, "--wav '': an empty path"},
      {{"render", "--set", "Root_Key=1.5"}, "--set Root_Key=1.5: the value is out of range 0..1"},
      {{"render", "--set", "Root_Key=nan"}, "--set Root_Key=nan: the value nan is no decimal number"},
      {{"render", "--set", "=1"},
       "--set =1: not CONTROL=VALUE (CONTROL a number or name as params lists it, VALUE 0 to 1)"},
      {{"render", "--at", "2Root_Key=1"}, "--at 2Root_Key=1: not SECONDS:CONTROL=VALUE"},
      {{"render", "--at", "x:Root_Key=1"}, "--at x:Root_Key=1: the time x is no decimal number of seconds"},
      {{"render", "--at", "9:Root_Key=1"}, "--at 9:Root_Key=1: after the render's end at 8 s"},
      {{"render", "--at", "9:Root_Key=1", "--tail", "2"}, ""},
      {{"render", "--control", "Scale"}, "--control: no option of render"},
      {{"params", "--wav", "a.wav"}, "--wav: no option of params"},
      {{"render", "--wav", "-", "--midi", "-"}, "--midi -: standard output already takes --wav -"},
      {{"render", "--seconds", "2", "--bars", "1"}, "--bars: --seconds and --bars exclude each other"},
      {{"render", "--notes"}, "--notes: needs a value"},
      {{"play"}, "play: no such command (render or params or screenshot or edit)"},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.usageError, c.error) << c.arguments[1] << " " << c.arguments.back();
  }
}

TEST(CommandLineTest, TimedChangesHeldKeysAndVerbHelp) {
  const ParseResult timed = parseCommandLine({"render", "--at", "2.5:Root_Key=0.6", "--at", "0:19=0", "--midi-in", "a.mid"});
  ASSERT_EQ(timed.usageError, "");
  ASSERT_EQ(timed.options.timed.size(), 2u);
  EXPECT_EQ(timed.options.timed[0].seconds, 2.5);
  EXPECT_EQ(timed.options.timed[0].change.control, "Root_Key");
  EXPECT_EQ(timed.options.timed[0].change.value, 0.6);
  EXPECT_EQ(timed.options.timed[0].change.option, "--at 2.5:Root_Key=0.6");
  EXPECT_EQ(timed.options.timed[1].seconds, 0.0);
  EXPECT_TRUE(timed.options.heldKeys().empty()) << "a MIDI file plays without the default key";
  EXPECT_EQ(parseCommandLine({"render", "--midi-in", "a.mid", "--notes", "E1 C3"}).options.heldKeys(),
            (std::vector<int>{40, 60}));

  for (const char* verb : {"render", "params"}) {
    const ParseResult help = parseCommandLine({verb, "--help"});
    EXPECT_EQ(help.usageError, "") << verb;
    EXPECT_TRUE(help.options.verbHelp) << verb;
    EXPECT_NE(verbHelpText(help.options.command).find(std::string("Usage: pelkor-host ") + verb), std::string::npos);
  }
}

TEST(CommandLineTest, ScreenshotEventsInOrderWithTheirButtonsAndModifiers) {
  const ParseResult parsed = parseCommandLine({"screenshot", "--png", "a.png", "--click", "5,6", "--drag",
                                               "1,2,30,40,rsd", "--wheel", "999,701,-3", "--click", "0,0,mca",
                                               "--page", "1", "--track", "8", "--idle", "0"});
  ASSERT_EQ(parsed.usageError, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.command, Command::screenshot);
  EXPECT_EQ(o.pngPath, "a.png");
  ASSERT_EQ(o.events.size(), 4u);
  EXPECT_EQ(o.events[0].kind, ScreenEvent::Kind::click);
  EXPECT_EQ(o.events[0].buttons, kLButton);
  EXPECT_EQ(o.events[1].kind, ScreenEvent::Kind::drag);
  EXPECT_EQ(o.events[1].toX, 30);
  EXPECT_EQ(o.events[1].toY, 40);
  EXPECT_EQ(o.events[1].buttons, kRButton | kShift | kDoubleClick);
  EXPECT_EQ(o.events[2].kind, ScreenEvent::Kind::wheel);
  EXPECT_EQ(o.events[2].steps, -3);
  EXPECT_EQ(o.events[2].buttons, 0);
  EXPECT_EQ(o.events[3].buttons, kMButton | kControl | kAlt);
  EXPECT_EQ(o.page, 1);
  EXPECT_EQ(o.track, 8);
  EXPECT_EQ(o.idlePasses, 0);
  EXPECT_EQ(parseCommandLine({"screenshot", "--png", "a.png"}).options.idlePasses, 3);
  EXPECT_EQ(parseCommandLine({"edit"}).options.command, Command::edit);
}

TEST(CommandLineTest, ScreenshotMidiPacketsAreEventsAndRenderMidiInIsAFile) {
  const ParseResult parsed = parseCommandLine({"screenshot", "--png", "a.png", "--click", "5,6", "--midi-in",
                                               "90 3c 64", "--midi-in", " C0  05 ", "--answer", "P/new.hve"});
  ASSERT_EQ(parsed.usageError, "");
  const Options& o = parsed.options;
  ASSERT_EQ(o.events.size(), 3u);
  EXPECT_EQ(o.events[1].kind, ScreenEvent::Kind::midi);
  EXPECT_EQ(o.events[1].bytes, (std::vector<std::uint8_t>{0x90, 0x3C, 0x64}));
  EXPECT_EQ(o.events[2].bytes, (std::vector<std::uint8_t>{0xC0, 0x05}));
  EXPECT_EQ(o.answer, "P/new.hve");
  EXPECT_TRUE(o.midiIn.empty());
  EXPECT_FALSE(parseCommandLine({"screenshot", "--png", "a.png"}).options.answer.has_value()) << "cancel";

  const ParseResult render = parseCommandLine({"render", "--midi-in", "in.mid"});
  ASSERT_EQ(render.usageError, "");
  EXPECT_EQ(render.options.midiIn, "in.mid");
  EXPECT_TRUE(render.options.events.empty());
}

}  // namespace
}  // namespace pelkor_host
