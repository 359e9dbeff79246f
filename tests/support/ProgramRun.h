#pragma once
// Runs a built program as a user would, in a scratch folder, with no
// standard input, and collects its exit status and both outputs.

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testing_support {

struct ProgramRun {
  int status = -1;  ///< the exit status; −1 when it did not exit normally
  std::string out;
  std::string err;
};

/**
 * Runs `program` with `arguments` in `folder` (its outputs go to hidden
 * files there, removed afterwards). `shellPrefix` goes before the program
 * in the shell's command line: variables ("PELKOR_CONFIG_DIR=/x") or
 * commands ("ulimit -f 64;").
 */
ProgramRun runProgram(const std::string& program, const TempDir& folder, const std::vector<std::string>& arguments,
                      const std::string& shellPrefix = "");

/** `text` quoted for the shell. */
std::string shellQuoted(const std::string& text);

/** The lines of `text`, each without its newline (a last line without one is dropped). */
std::vector<std::string> linesOf(const std::string& text);

}  // namespace testing_support
