// pelkor-fx: the runner of Pelkor's effect library. It lists the effects of
// the catalog, shows an effect's parameters, and runs an audio file through
// an effect into a WAV file, driving the effect as its owner would.

#include <cstdio>
#include <string>
#include <vector>

#include "apps/pelkor-fx/CommandLine.h"
#include "apps/pelkor-fx/FxCommands.h"
#include "foundation/LibraryGlobals.h"

int main(int argc, char** argv) {
  using namespace pelkor_fx;
  const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
  const ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.usageError.empty()) {
    std::fprintf(stderr, "pelkor-fx: %s\n", parsed.usageError.c_str());
    return kExitUsage;
  }
  const CommandLine& line = parsed.line;
  switch (line.command) {
    case Command::help:
      std::fputs(helpText(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kExitFailure;
    case Command::list:
      return listEffects();
    case Command::params:
      return showParameters(line);
    case Command::run:
      return runEffect(line);
    case Command::copy:
      return copyAudio(line);
  }
  return kExitUsage;
}
