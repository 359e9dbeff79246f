#include "effects/catalog/RunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "effects/catalog/EffectCatalog.h"
#include "foundation/NoteValueTables.h"

namespace {

// A whole argument as a finite number; nothing for anything else.
std::optional<double> finiteNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> wholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  return value;
}

std::string parseSetting(const std::string& text, const std::string& option, ParameterSetting& setting) {
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) return option + " wants NAME=VALUE, not '" + text + "'";
  setting.name = text.substr(0, equals);
  const std::optional<double> value = finiteNumber(text.substr(equals + 1));
  if (!value || *value < 0.0 || *value > 1.0) {
    return option + " " + setting.name + ": the value must be a number from 0 to 1, not '" + text.substr(equals + 1) + "'";
  }
  setting.value = static_cast<float>(*value);
  return "";
}

std::string parseTempo(const std::string& text, const std::string& option, double& bpm) {
  const std::optional<double> value = finiteNumber(text);
  if (!value || *value < kLowestRunTempo || *value >= kRunTempoCeiling) {
    return option + ": the tempo must be a number from 45 to below 500 BPM, not '" + text + "'";
  }
  bpm = *value;
  return "";
}

std::string parseTimed(const std::string& text, TimedAction& action) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return "--at wants SECONDS:ACTION, not '" + text + "'";
  const std::optional<double> seconds = finiteNumber(text.substr(0, colon));
  if (!seconds || *seconds < 0.0 || *seconds > kLongestRunSeconds) {
    return "--at: the time must be a number of seconds from 0 to 86400, not '" + text.substr(0, colon) + "'";
  }
  action.seconds = *seconds;
  const std::string what = text.substr(colon + 1);
  if (what == "start") {
    action.kind = TimedAction::Kind::start;
    return "";
  }
  if (what == "stop") {
    action.kind = TimedAction::Kind::stop;
    return "";
  }
  if (what.rfind("tempo=", 0) == 0) {
    action.kind = TimedAction::Kind::tempo;
    return parseTempo(what.substr(6), "--at tempo", action.bpm);
  }
  action.kind = TimedAction::Kind::parameter;
  return parseSetting(what, "--at", action.setting);
}

std::string parseOption(const std::string& text, OptionSetting& option) {
  const std::size_t equals = text.find('=');
  const std::optional<long> which = equals == std::string::npos ? std::nullopt : wholeNumber(text.substr(0, equals));
  const std::optional<long> value = equals == std::string::npos ? std::nullopt : wholeNumber(text.substr(equals + 1));
  if (!which || !value || *which < -1000000 || *which > 1000000 || *value < -1000000 || *value > 1000000) {
    return "--option wants WHICH=VALUE with two whole numbers, not '" + text + "'";
  }
  option.which = static_cast<int>(*which);
  option.value = static_cast<int>(*value);
  return "";
}

std::optional<TableChoice> tableChoice(const std::string& text) {
  if (text == "none") return TableChoice::none;
  if (text == "bar") return TableChoice::bar;
  if (text == "whole") return TableChoice::whole;
  if (text == "half") return TableChoice::half;
  return std::nullopt;
}

std::optional<ProcessOperation> processChoice(const std::string& text) {
  if (text == "full") return ProcessOperation::full;
  if (text == "wet") return ProcessOperation::wet;
  if (text == "frame") return ProcessOperation::frame;
  return std::nullopt;
}

}  // namespace

const NoteValueSplit* noteValueTableFor(TableChoice choice) {
  switch (choice) {
    case TableChoice::bar:
      return &barNoteTable();
    case TableChoice::whole:
      return &wholeNoteTable();
    case TableChoice::half:
      return &halfNoteTable();
    case TableChoice::none:
      break;
  }
  return nullptr;
}

std::string parseRunOptions(const std::vector<std::string>& arguments, RunOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--quiet") {
      options.quiet = true;
      continue;
    }
    static const char* const kWithValue[] = {"--set", "--at", "--option", "--sync", "--table", "--tempo",
                                             "--mix", "--tail", "--block", "--process"};
    bool known = false;
    for (const char* name : kWithValue) known = known || option == name;
    if (!known) return "unknown option '" + option + "'";
    if (i + 1 >= arguments.size()) return option + " wants a value";
    const std::string& value = arguments[++i];
    std::string error;
    if (option == "--set") {
      ParameterSetting setting;
      error = parseSetting(value, option, setting);
      if (error.empty()) options.sets.push_back(setting);
    } else if (option == "--at") {
      TimedAction action;
      error = parseTimed(value, action);
      if (error.empty()) options.timed.push_back(action);
    } else if (option == "--option") {
      OptionSetting setting;
      error = parseOption(value, setting);
      if (error.empty()) options.options.push_back(setting);
    } else if (option == "--sync") {
      const std::optional<long> mode = wholeNumber(value);
      if (!mode || *mode < 0 || *mode > 3) return "--sync: the mode must be 0, 1, 2 or 3, not '" + value + "'";
      options.syncMode = static_cast<int>(*mode);
    } else if (option == "--table") {
      const std::optional<TableChoice> table = tableChoice(value);
      if (!table) return "--table must be none, bar, whole or half, not '" + value + "'";
      options.table = *table;
    } else if (option == "--tempo") {
      error = parseTempo(value, option, options.tempo);
    } else if (option == "--mix") {
      if (value == "none") {
        options.mix.reset();
      } else {
        const std::optional<double> mix = finiteNumber(value);
        if (!mix || *mix < 0.0 || *mix > 1.0) return "--mix must be a number from 0 to 1 or none, not '" + value + "'";
        options.mix = static_cast<float>(*mix);
      }
    } else if (option == "--tail") {
      const std::optional<double> tail = finiteNumber(value);
      if (!tail || *tail < 0.0 || *tail > kLongestRunSeconds) {
        return "--tail must be a number of seconds from 0 to 86400, not '" + value + "'";
      }
      options.tailSeconds = *tail;
    } else if (option == "--block") {
      const std::optional<long> block = wholeNumber(value);
      if (!block || *block < 1 || *block > kLongestRunBlock) {
        return "--block must be a whole number of frames from 1 to 1048576, not '" + value + "'";
      }
      options.blockFrames = static_cast<int>(*block);
    } else if (option == "--process") {
      const std::optional<ProcessOperation> process = processChoice(value);
      if (!process) return "--process must be full, wet or frame, not '" + value + "'";
      options.process = *process;
    }
    if (!error.empty()) return error;
  }
  return "";
}

std::vector<std::string> recipeArguments(const EffectRecipe& recipe) {
  std::vector<std::string> arguments;
  std::istringstream words(recipe.options);
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments;
}

std::string expandRecipes(const EffectEntry& entry, std::vector<std::string>& arguments) {
  std::vector<std::string> expanded;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] != "--recipe") {
      expanded.push_back(arguments[i]);
      continue;
    }
    if (i + 1 >= arguments.size()) return "--recipe wants a value";
    const EffectRecipe* recipe = findRecipe(entry, arguments[++i]);
    if (recipe == nullptr) return entry.key + " has no recipe '" + arguments[i] + "'";
    for (std::string& word : recipeArguments(*recipe)) expanded.push_back(std::move(word));
  }
  arguments = std::move(expanded);
  return "";
}

RunOptions recipeOptions(const EffectEntry& entry, const std::string& recipe) {
  RunOptions options;
  std::vector<std::string> arguments{"--recipe", recipe};
  std::string error = expandRecipes(entry, arguments);
  if (error.empty()) error = parseRunOptions(arguments, options);
  if (!error.empty()) throw std::logic_error(entry.key + " recipe '" + recipe + "': " + error);
  return options;
}
