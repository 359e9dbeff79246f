// pelkor-host: the headless host of the Pelkor plug-in. It drives the
// plug-in module only through the RTAS stand-in's host side, as a host
// would: renders audio to a WAV file and the MIDI output to a Standard MIDI
// File, plays timed control changes and MIDI files into it, lists the host
// controls, saves and restores sessions, and shows the plug-in's editor:
// headless as a picture, or in a window on the display while it plays.

#include <csignal>
#include <exception>
#include <new>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/Commands.h"
#include "apps/pelkor-host/Run.h"

int main(int argc, char** argv) {
  using namespace pelkor_host;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParseResult parsed = parseCommandLine(arguments);
  const Options& options = parsed.options;
  if (!parsed.usageError.empty()) return usageError(parsed.usageError);
  switch (options.command) {
    case Command::help:
      std::fputs(helpText().c_str(), stdout);
      return kExitDone;
    case Command::version:
      std::printf("pelkor-host 1.0.0\n");
      return kExitDone;
    default:
      break;
  }
  if (options.verbHelp) {
    std::fputs(verbHelpText(options.command).c_str(), stdout);
    return kExitDone;
  }
  // A closed pipe or a full file size limit is a failed write with its
  // reason, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    switch (options.command) {
      case Command::params:
        return runParams(options);
      case Command::screenshot:
        return runScreenshot(options);
      case Command::edit:
        return runEdit(options);
      default:
        return runRender(options);
    }
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  } catch (const std::exception& error) {
    return fail(error.what());
  }
}
