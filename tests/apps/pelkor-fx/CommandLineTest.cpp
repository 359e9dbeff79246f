// pelkor-fx's command line: commands, the effect and file arguments, and
// which usage errors it finds before any file is touched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/pelkor-fx/CommandLine.h"
#include "effects/catalog/EffectEntry.h"

namespace pelkor_fx {
namespace {

TEST(FxCommandLine, CommandsAndTheirArguments) {
  EXPECT_EQ(parseCommandLine({"list"}).line.command, Command::list);
  EXPECT_EQ(parseCommandLine({"--help"}).line.command, Command::help);
  EXPECT_EQ(parseCommandLine({"run", "HvDelay16", "a.wav", "--help"}).line.command, Command::help);

  const ParseResult params = parseCommandLine({"params", "HvDelay16", "--table", "bar"});
  EXPECT_EQ(params.usageError, "");
  EXPECT_EQ(params.line.command, Command::params);
  ASSERT_NE(params.line.entry, nullptr);
  EXPECT_EQ(params.line.entry->key, "HvDelay16");
  EXPECT_EQ(params.line.options.table, TableChoice::bar);

  const ParseResult run = parseCommandLine({"run", "HvDelay16", "in.flac", "out.wav", "--recipe", "active", "--tail", "2"});
  EXPECT_EQ(run.usageError, "");
  EXPECT_EQ(run.line.command, Command::run);
  EXPECT_EQ(run.line.inPath, "in.flac");
  EXPECT_EQ(run.line.outPath, "out.wav");
  ASSERT_EQ(run.line.options.sets.size(), 1u);
  EXPECT_EQ(run.line.options.sets[0].name, "Feedback");
  EXPECT_EQ(run.line.options.tailSeconds, 2.0);

  const ParseResult copy = parseCommandLine({"copy", "in.wav", "out.wav", "--tail", "1", "--quiet"});
  EXPECT_EQ(copy.usageError, "");
  EXPECT_EQ(copy.line.command, Command::copy);
  EXPECT_TRUE(copy.line.options.quiet);
}

TEST(FxCommandLine, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"play"},
      {"list", "HvDelay16"},
      {"params"},
      {"params", "NoSuchEffect"},
      {"params", "HvDelay16", "--set", "Feedback=1"},
      {"run"},
      {"run", "HvDelay16", "in.wav"},
      {"run", "HvDelay16", "in.wav", "--tail", "2"},
      {"run", "NoSuchEffect", "in.wav", "out.wav"},
      {"run", "HvDelay16", "in.wav", "out.wav", "--recipe", "loud"},
      {"run", "HvDelay16", "in.wav", "out.wav", "--process", "wet"},
      {"run", "HvDelay16", "in.wav", "out.wav", "--option", "0=1"},
      {"run", "HvDelay16", "in.wav", "out.wav", "--set", "Feedback=abc"},
      {"run", "HvDelay16", "in.wav", "out.wav", "--tempo", "30"},
      {"copy", "in.wav"},
      {"copy", "in.wav", "out.wav", "--mix", "1"},
  };
  for (const auto& arguments : bad) {
    std::string line;
    for (const std::string& a : arguments) line += a + " ";
    const ParseResult result = parseCommandLine(arguments);
    EXPECT_NE(result.usageError, "") << line;
    EXPECT_EQ(result.usageError.find('\n'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace pelkor_fx
