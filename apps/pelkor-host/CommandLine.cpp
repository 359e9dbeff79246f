#include "apps/pelkor-host/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "apps/pelkor-host/NoteList.h"
#include "plugin/HostTransport.h"

namespace pelkor_host {

namespace {

std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> parseWhole(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : args_(arguments) {}

  ParseResult run() {
    ParseResult result;
    Options& o = result.options;
    std::size_t i = 0;
    if (!args_.empty() && args_[0] == "render") {
      ++i;
    } else if (!args_.empty() && args_[0] == "params") {
      o.command = Command::params;
      ++i;
    } else if (args_.size() == 1 && (args_[0] == "--help" || args_[0] == "-h")) {
      o.command = Command::help;
      return result;
    } else if (args_.size() == 1 && args_[0] == "--version") {
      o.command = Command::version;
      return result;
    } else {
      result.usageError = args_.empty() ? "no command given" : "unknown command '" + args_[0] + "'";
      return result;
    }
    for (; i < args_.size() && error_.empty(); ++i) option(o, i);
    if (error_.empty() && o.seconds && o.bars) error_ = "--seconds and --bars exclude each other";
    result.usageError = error_;
    return result;
  }

 private:
  // The value of option `name` at args_[i + 1]; moves i on.
  std::optional<std::string> value(const std::string& name, std::size_t& i) {
    if (i + 1 >= args_.size()) {
      error_ = name + " needs a value";
      return std::nullopt;
    }
    return args_[++i];
  }

  template <typename T>
  std::optional<T> ranged(const std::string& name, std::size_t& i, std::optional<T> (*parse)(const std::string&), T low,
                          T high) {
    const std::optional<std::string> text = value(name, i);
    if (!text) return std::nullopt;
    const std::optional<T> number = parse(*text);
    if (!number || *number < low || *number > high) {
      error_ = "bad value '" + *text + "' for " + name;
      return std::nullopt;
    }
    return number;
  }

  void option(Options& o, std::size_t& i) {
    const std::string& name = args_[i];
    const bool render = o.command == Command::render;
    if (name == "--preset") {
      if (const auto text = value(name, i)) o.preset = *text;
    } else if (name == "--session-in") {
      if (const auto text = value(name, i)) o.sessionIn = *text;
    } else if (name == "--set") {
      setOption(o, i);
    } else if (!render) {
      error_ = "unknown option '" + name + "' for params";
    } else if (name == "--seconds") {
      o.seconds = ranged<double>(name, i, &parseNumber, 1e-6, 86400.0);
    } else if (name == "--bars") {
      if (const auto bars = ranged<long>(name, i, &parseWhole, 1, 10000)) o.bars = static_cast<int>(*bars);
    } else if (name == "--tempo") {
      if (const auto tempo = ranged<double>(name, i, &parseNumber, 20.0, 999.0)) o.tempo = *tempo;
    } else if (name == "--rate") {
      if (const auto rate = ranged<long>(name, i, &parseWhole, 11050, 196000)) o.rate = *rate;
    } else if (name == "--block") {
      o.block = ranged<long>(name, i, &parseWhole, 1, 4096);
    } else if (name == "--notes") {
      if (const auto text = value(name, i)) {
        const auto keys = parseNoteList(*text);
        if (keys) {
          o.notes = *keys;
        } else {
          error_ = "bad note list '" + *text + "'";
        }
      }
    } else if (name == "--mono") {
      o.mono = true;
    } else if (name == "--bypass") {
      o.bypass = true;
    } else if (name == "--wav") {
      if (const auto text = value(name, i)) o.wavPath = *text;
    } else if (name == "--pcm24") {
      o.pcm24 = true;
    } else if (name == "--midi") {
      if (const auto text = value(name, i)) o.midiPath = *text;
    } else if (name == "--session-out") {
      if (const auto text = value(name, i)) o.sessionOut = *text;
    } else if (name == "--quiet") {
      o.quiet = true;
    } else {
      error_ = "unknown option '" + name + "'";
    }
  }

  void setOption(Options& o, std::size_t& i) {
    const auto text = value("--set", i);
    if (!text) return;
    const std::size_t equals = text->find('=');
    const auto control = equals == std::string::npos ? std::nullopt : parseWhole(text->substr(0, equals));
    const auto number = equals == std::string::npos ? std::nullopt : parseNumber(text->substr(equals + 1));
    if (!control || *control < 1 || *control > 47 || !number || *number < 0.0 || *number > 1.0) {
      error_ = "bad value '" + *text + "' for --set (INDEX 1 to 47 = VALUE 0 to 1)";
      return;
    }
    o.sets.emplace_back(*control, *number);
  }

  const std::vector<std::string>& args_;
  std::string error_;
};

}  // namespace

double Options::playedTempo() const {
  constexpr double kStartTempo = 120.0;
  if (tempo >= kHighestFollowedTempo) return kStartTempo;
  return std::max(tempo, kLowestFollowedTempo);
}

double Options::lengthSeconds() const {
  if (bars) return *bars * 4.0 * 60.0 / playedTempo();
  return seconds.value_or(8.0);
}

ParseResult parseCommandLine(const std::vector<std::string>& arguments) { return Parser(arguments).run(); }

const char* helpText() {
  return R"(pelkor-host: plays the Pelkor step sequencer through its host adapter, headless.

Usage:
  pelkor-host render [--seconds S | --bars N] [--tempo BPM] [--rate HZ] [--block FRAMES]
      [--notes LIST] [--preset FILE] [--set INDEX=VALUE]... [--mono] [--bypass]
      [--wav OUT.wav] [--pcm24] [--midi OUT.mid] [--session-in FILE] [--session-out FILE] [--quiet]
  pelkor-host params [--preset FILE] [--session-in FILE] [--set INDEX=VALUE]...
  pelkor-host --help | --version

render plays the plug-in with its transport running from bar 1 and the notes held:
  --seconds S        length in seconds (default 8)
  --bars N           length in bars of 4/4 instead, at the tempo the plug-in plays
  --tempo BPM        host tempo, 20 to 999 (default 120); the plug-in plays slower tempos
                     at 45 and does not follow 500 and above (playing on at 120)
  --rate HZ          sample rate, 11050 to 196000 (default 44100)
  --block FRAMES     variable blocks of FRAMES, 1 to 4096 (default: fixed blocks of 32)
  --notes LIST       keys held from the start, names (C3 = 60, sharps # or flats b) or
                     MIDI numbers, separated by spaces or commas (default "E1": pattern 4,
                     the default pattern, starts; keys 60 to 84 only transpose, C4 by 0)
  --preset FILE      a main preset (.hve), restored as the whole state
  --set INDEX=VALUE  host control INDEX (as params lists them) to VALUE 0 to 1
  --mono             insert the mono type
  --bypass           master bypass on
  --wav OUT.wav      the audio, 32-bit float (--pcm24: 24-bit, clipped)
  --midi OUT.mid     the plug-in's MIDI output as a Standard MIDI File (480 ticks per quarter,
                     the tempo it plays)
  --session-in FILE  a session chunk saved by --session-out, restored into the new instance
  --session-out FILE the session chunk after the render
  --quiet            no summary
State is applied in this order: --session-in, --preset, each --set, --bypass.

params prints each host control: number, tab, name, tab, value.

Exit status: 0 done, 1 failure, 2 usage error.
)";
}

}  // namespace pelkor_host
