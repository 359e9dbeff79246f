#pragma once
// The command line of pelkor-fx: which command, on which effect and files,
// with which run options. Everything that needs no built effect and no file
// is checked here: the command, the effect's key, its recipes, every option
// and value, and the operations and table the effect has.

#include <string>
#include <vector>

#include "effects/catalog/RunOptions.h"

struct EffectEntry;

namespace pelkor_fx {

enum class Command { help, list, params, run, copy };

/** A parsed command line. */
struct CommandLine {
  Command command = Command::help;
  const EffectEntry* entry = nullptr;  ///< params and run
  std::string inPath;                  ///< run and copy
  std::string outPath;                 ///< run and copy
  RunOptions options;                  ///< run (all), params (--table, --sync), copy (--tail, --quiet)
};

/** A command line, or why it is no valid one. */
struct ParseResult {
  CommandLine line;
  std::string usageError;  ///< empty when valid
};

/** Parses the arguments after the program name. */
ParseResult parseCommandLine(const std::vector<std::string>& arguments);

/** The --help text. */
const char* helpText();

}  // namespace pelkor_fx
