// Parsing the run options that pelkor-fx takes and the recipes are written in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/catalog/EffectCatalog.h"
#include "effects/catalog/RunOptions.h"

namespace {

RunOptions parsed(const std::vector<std::string>& arguments) {
  RunOptions options;
  const std::string error = parseRunOptions(arguments, options);
  EXPECT_EQ(error, "");
  return options;
}

std::string errorOf(const std::vector<std::string>& arguments) {
  RunOptions options;
  return parseRunOptions(arguments, options);
}

TEST(RunOptions, DefaultsAreAPlainRun) {
  const RunOptions options = parsed({});
  EXPECT_EQ(options.tempo, 120.0);
  ASSERT_TRUE(options.mix.has_value());
  EXPECT_EQ(*options.mix, 0.5f);
  EXPECT_FALSE(options.blockFrames.has_value());
  EXPECT_FALSE(options.table.has_value());
  EXPECT_FALSE(options.syncMode.has_value());
  EXPECT_EQ(options.process, ProcessOperation::full);
  EXPECT_EQ(options.tailSeconds, 0.0);
  EXPECT_FALSE(options.quiet);
}

TEST(RunOptions, EveryOptionKeepsItsValuesInOrder) {
  const RunOptions options =
      parsed({"--set", "Feedback=0.3", "--set", "0=1", "--at", "1.5:Feedback=0", "--at", "2:tempo=90", "--at",
              "0:start", "--at", "3:stop", "--option", "0=1", "--option", "-1=5", "--sync", "2", "--table", "half",
              "--tempo", "45", "--mix", "none", "--tail", "2.5", "--block", "64", "--process", "frame", "--quiet"});
  ASSERT_EQ(options.sets.size(), 2u);
  EXPECT_EQ(options.sets[0].name, "Feedback");
  EXPECT_EQ(options.sets[0].value, 0.3f);
  EXPECT_EQ(options.sets[1].name, "0");
  ASSERT_EQ(options.timed.size(), 4u);
  EXPECT_EQ(options.timed[0].kind, TimedAction::Kind::parameter);
  EXPECT_EQ(options.timed[0].seconds, 1.5);
  EXPECT_EQ(options.timed[0].setting.name, "Feedback");
  EXPECT_EQ(options.timed[1].kind, TimedAction::Kind::tempo);
  EXPECT_EQ(options.timed[1].bpm, 90.0);
  EXPECT_EQ(options.timed[2].kind, TimedAction::Kind::start);
  EXPECT_EQ(options.timed[3].kind, TimedAction::Kind::stop);
  ASSERT_EQ(options.options.size(), 2u);
  EXPECT_EQ(options.options[1].which, -1);
  EXPECT_EQ(options.options[1].value, 5);
  EXPECT_EQ(options.syncMode, 2);
  EXPECT_EQ(options.table, TableChoice::half);
  EXPECT_EQ(options.tempo, 45.0);
  EXPECT_FALSE(options.mix.has_value());
  EXPECT_EQ(options.tailSeconds, 2.5);
  EXPECT_EQ(options.blockFrames, 64);
  EXPECT_EQ(options.process, ProcessOperation::frame);
  EXPECT_TRUE(options.quiet);
}

TEST(RunOptions, BadValuesAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--set", "Feedback=abc"}, {"--set", "Feedback=nan"},  {"--set", "Feedback=inf"}, {"--set", "Feedback=1.5"},
      {"--set", "Feedback"},     {"--set", "=0.5"},          {"--set"},                 {"--tempo", "600"},
      {"--tempo", "30"},         {"--tempo", "500"},         {"--tempo", "44.99"},      {"--block", "0"},
      {"--block", "2.5"},        {"--block", "2000000"},     {"--mix", "-0.1"},         {"--mix", "nan"},
      {"--tail", "-1"},          {"--sync", "4"},            {"--table", "quarter"},    {"--process", "wetter"},
      {"--at", "1.0"},           {"--at", "-1:start"},       {"--at", "x:start"},       {"--at", "1:tempo=20"},
      {"--at", "1:Feedback=2"},  {"--option", "0=a"},        {"--option", "0"},         {"--frobnicate"},
  };
  for (const auto& arguments : bad) {
    const std::string error = errorOf(arguments);
    EXPECT_NE(error, "") << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_EQ(errorOf({"--tempo", "499.99"}), "");
}

TEST(RunOptions, RecipesExpandInPlace) {
  const EffectEntry& delay = *findEffectEntry("HvDelay16");
  std::vector<std::string> arguments{"--set", "Feedback=0.1", "--recipe", "active", "--mix", "0.25"};
  EXPECT_EQ(expandRecipes(delay, arguments), "");
  EXPECT_EQ(arguments, (std::vector<std::string>{"--set", "Feedback=0.1", "--set", "Feedback=0.3", "--mix", "0.5",
                                                 "--mix", "0.25"}));
  std::vector<std::string> unknown{"--recipe", "loud"};
  EXPECT_NE(expandRecipes(delay, unknown), "");
  const RunOptions feedback = recipeOptions(delay, "feedback at 1");
  ASSERT_EQ(feedback.sets.size(), 1u);
  EXPECT_EQ(feedback.sets[0].value, 1.0f);
  EXPECT_THROW(recipeOptions(delay, "loud"), std::logic_error);
}

}  // namespace
