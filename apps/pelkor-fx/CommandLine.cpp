#include "apps/pelkor-fx/CommandLine.h"

#include <algorithm>
#include <initializer_list>

#include "effects/catalog/EffectCatalog.h"
#include "effects/catalog/EffectRig.h"

namespace pelkor_fx {

namespace {

// The options of `arguments` that `allowed` does not hold (each with its value but --quiet).
std::string firstOptionOutside(const std::vector<std::string>& arguments, std::initializer_list<const char*> allowed) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return option == a; });
    if (!ok) return option;
    if (option != "--quiet") ++i;
  }
  return "";
}

std::string findEntry(const std::string& key, CommandLine& line) {
  line.entry = findEffectEntry(key);
  return line.entry == nullptr ? "unknown effect '" + key + "' (pelkor-fx list shows them)" : "";
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  CommandLine& line = result.line;
  std::string& error = result.usageError;
  if (arguments.empty()) {
    error = "a command is missing (list, params, run or copy)";
    return result;
  }
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end() || arguments[0] == "help") {
    line.command = Command::help;
    return result;
  }
  const std::string& command = arguments[0];
  std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "list") {
    line.command = Command::list;
    if (!rest.empty()) error = "list takes no arguments";
    return result;
  }
  if (command == "params") {
    line.command = Command::params;
    if (rest.empty()) {
      error = "params wants an EFFECT";
      return result;
    }
    error = findEntry(rest[0], line);
    if (!error.empty()) return result;
    rest.erase(rest.begin());
    const std::string outside = firstOptionOutside(rest, {"--table", "--sync"});
    if (!outside.empty()) {
      error = "params takes only --table and --sync, not '" + outside + "'";
      return result;
    }
  } else if (command == "run") {
    line.command = Command::run;
    if (rest.size() < 3 || rest[1].rfind("--", 0) == 0 || rest[2].rfind("--", 0) == 0) {
      error = "run wants EFFECT IN OUT";
      return result;
    }
    error = findEntry(rest[0], line);
    if (!error.empty()) return result;
    line.inPath = rest[1];
    line.outPath = rest[2];
    rest.erase(rest.begin(), rest.begin() + 3);
    error = expandRecipes(*line.entry, rest);
    if (!error.empty()) return result;
  } else if (command == "copy") {
    line.command = Command::copy;
    if (rest.size() < 2 || rest[0].rfind("--", 0) == 0 || rest[1].rfind("--", 0) == 0) {
      error = "copy wants IN OUT";
      return result;
    }
    line.inPath = rest[0];
    line.outPath = rest[1];
    rest.erase(rest.begin(), rest.begin() + 2);
    const std::string outside = firstOptionOutside(rest, {"--tail", "--quiet"});
    if (!outside.empty()) {
      error = "copy takes only --tail and --quiet, not '" + outside + "'";
      return result;
    }
  } else {
    error = "unknown command '" + command + "' (list, params, run or copy)";
    return result;
  }
  error = parseRunOptions(rest, line.options);
  if (error.empty() && line.entry != nullptr) error = entryUsageProblem(*line.entry, line.options);
  return result;
}

const char* helpText() {
  return R"(pelkor-fx: list, inspect and run the effects of Pelkor's effect library.

  pelkor-fx list
  pelkor-fx params EFFECT [--table none|bar|whole|half] [--sync MODE]
  pelkor-fx run EFFECT IN OUT [--recipe NAME]... [--set NAME=VALUE]...
      [--at SECONDS:NAME=VALUE | --at SECONDS:tempo=BPM | --at SECONDS:start | --at SECONDS:stop]...
      [--option WHICH=VALUE]... [--sync MODE] [--table none|bar|whole|half] [--tempo BPM]
      [--mix V|none] [--tail SECONDS] [--block FRAMES] [--process full|wet|frame] [--quiet]
  pelkor-fx copy IN OUT [--tail SECONDS] [--quiet]
  pelkor-fx --help

list      every effect: key, name, parameter count, description
params    per parameter: index, name, stored value, current value, display
          (note values add their count and names); then options and recipes
run       runs IN (mono or stereo, any format libsndfile reads, 11025 to 196000 Hz)
          through EFFECT and writes OUT, a stereo 32-bit float WAV of IN's length
          plus --tail seconds of silence run through the effect
copy      reads and writes as run does, through no effect

Run order: build the effect at IN's rate and --tempo (45 to below 500, default
120), tick 200; each --option, --sync, each --set as given; setMix(V) (default
0.5; none skips it); then blocks of --block frames (default 200), each split
into chunks of at most 200 frames. An --at acts before the first block that
starts at or after its time; tempo=BPM notifies every tempo listener. NAME is
the name params prints, or the index; values are 0 to 1. --recipe NAME puts
the recipe's options (params lists them) in its place.

Exit status: 0 done, 1 failure at run time (the message says why), 2 usage.
)";
}

}  // namespace pelkor_fx
