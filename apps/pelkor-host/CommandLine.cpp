#include "apps/pelkor-host/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "apps/pelkor-host/NoteList.h"
#include "platform/gui/vstgui/MouseEvents.h"
#include "plugin/engine/HostTransport.h"

namespace pelkor_host {

namespace {

constexpr unsigned kRender = 1u << static_cast<int>(Command::render);
constexpr unsigned kParams = 1u << static_cast<int>(Command::params);
constexpr unsigned kScreenshot = 1u << static_cast<int>(Command::screenshot);
constexpr unsigned kEdit = 1u << static_cast<int>(Command::edit);
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 702;
constexpr int kDefaultKey = 40;  // E1: starts pattern 4, the default pattern

std::optional<long> parseWhole(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::string shown(const std::string& value) { return value.empty() ? "''" : value; }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The verbs: each with its name as typed and its usage text (below).
struct VerbSpec {
  const char* name;
  Command command;
  const char* usage;
};
extern const VerbSpec kVerbs[4];  // after the usage texts, at the end of the file

const VerbSpec* findVerb(const std::string& name) {
  for (const VerbSpec& verb : kVerbs) {
    if (name == verb.name) return &verb;
  }
  return nullptr;
}

class Parser;
using Apply = void (Parser::*)(Options&, const std::string&);

struct OptionSpec {
  const char* name;
  bool takesValue;
  unsigned verbs;
  Apply apply;
};

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : args_(arguments) {}

  ParseResult run() {
    ParseResult result;
    Options& o = result.options;
    if (args_.size() == 1 && (args_[0] == "--help" || args_[0] == "-h")) {
      o.command = Command::help;
      return result;
    }
    if (args_.size() == 1 && args_[0] == "--version") {
      o.command = Command::version;
      return result;
    }
    if (args_.empty()) {
      result.usageError = "no command given";
      return result;
    }
    const VerbSpec* verb = findVerb(args_[0]);
    if (verb == nullptr) {
      std::string names;
      for (const VerbSpec& known : kVerbs) names.append(names.empty() ? "" : " or ").append(known.name);
      result.usageError = args_[0] + ": no such command (" + names + ")";
      return result;
    }
    o.command = verb->command;
    for (std::size_t i = 1; i < args_.size() && error_.empty(); ++i) option(o, i);
    if (error_.empty()) checkTogether(o);
    result.usageError = error_;
    return result;
  }

  // --- The options' effects; each gets the value as typed ("" for a flag) ---

  void seconds(Options& o, const std::string& v) {
    const auto s = decimal(v);
    if (s && (*s <= 0.0 || *s > kLongestRender)) return fail(v, "out of range, above 0 up to 86400 s");
    o.seconds = s;
  }
  void bars(Options& o, const std::string& v) {
    if (const auto n = whole(v, 1, 10000, "bars")) o.bars = static_cast<int>(*n);
  }
  void tempo(Options& o, const std::string& v) {
    if (const auto t = ranged(v, 20.0, 999.0, "BPM")) o.tempo = *t;
  }
  void rate(Options& o, const std::string& v) {
    if (const auto r = whole(v, kLowestRate, kHighestRate, "Hz")) o.rate = *r;
  }
  void block(Options& o, const std::string& v) { o.block = whole(v, 1, 4096, "frames"); }
  void notes(Options& o, const std::string& v) {
    const auto keys = parseNoteList(v);
    if (!keys) return fail(v, "no note list (names such as E1 or C#3, or MIDI numbers 0 to 127)");
    o.notes = *keys;
  }
  // render: a MIDI file; screenshot: one packet for the input, an event among the mouse's.
  void midiIn(Options& o, const std::string& v) {
    if (o.command != Command::screenshot) {
      o.midiIn = path(v);
      return;
    }
    ScreenEvent event;
    event.kind = ScreenEvent::Kind::midi;
    if (!midiPacket(v, event.bytes)) {
      return fail(v, "not \"HEX BYTES\": a status byte 80..FF and up to two data bytes 00..7F, two hex digits each");
    }
    o.events.push_back(event);
  }
  void preset(Options& o, const std::string& v) { o.preset = path(v); }
  void sessionIn(Options& o, const std::string& v) { o.sessionIn = path(v); }
  void set(Options& o, const std::string& v) {
    if (auto change = controlChange(v, v)) o.sets.push_back(*change);
  }
  void at(Options& o, const std::string& v) {
    const std::size_t colon = v.find(':');
    if (colon == std::string::npos) return fail(v, "not SECONDS:CONTROL=VALUE");
    const auto time = parseDecimal(v.substr(0, colon));
    if (!time) return fail(v, "the time " + shown(v.substr(0, colon)) + " is no decimal number of seconds");
    if (*time < 0.0 || *time > kLongestRender) return fail(v, "the time is out of range 0..86400 s");
    if (auto change = controlChange(v.substr(colon + 1), v)) o.timed.push_back({*time, *change});
  }
  void control(Options& o, const std::string& v) {
    if (v.empty()) return fail(v, "empty");
    o.control = v;
  }
  void mono(Options& o, const std::string&) { o.mono = true; }
  void bypass(Options& o, const std::string&) { o.bypass = true; }
  void wav(Options& o, const std::string& v) { o.wavPath = path(v); }
  void pcm24(Options& o, const std::string&) { o.pcm24 = true; }
  void midi(Options& o, const std::string& v) { o.midiPath = path(v); }
  void sessionOut(Options& o, const std::string& v) { o.sessionOut = path(v); }
  void tail(Options& o, const std::string& v) {
    if (const auto t = ranged(v, 0.0, kLongestRender, "s")) o.tail = *t;
  }
  void saveSettings(Options& o, const std::string&) { o.saveSettings = true; }
  void quiet(Options& o, const std::string&) { o.quiet = true; }
  void help(Options& o, const std::string&) { o.verbHelp = true; }
  void png(Options& o, const std::string& v) { o.pngPath = path(v); }
  void click(Options& o, const std::string& v) { screenEvent(o, v, ScreenEvent::Kind::click, 2); }
  void drag(Options& o, const std::string& v) { screenEvent(o, v, ScreenEvent::Kind::drag, 4); }
  void wheel(Options& o, const std::string& v) { screenEvent(o, v, ScreenEvent::Kind::wheel, 3); }
  void page(Options& o, const std::string& v) {
    if (const auto n = whole(v, 1, 2, "(1 the synthesizer page, 2 the settings page)")) o.page = static_cast<int>(*n);
  }
  void track(Options& o, const std::string& v) {
    if (const auto n = whole(v, 1, 8, "(a modulation track)")) o.track = static_cast<int>(*n);
  }
  void idle(Options& o, const std::string& v) {
    if (const auto n = whole(v, 0, 1000, "passes")) o.idlePasses = static_cast<int>(*n);
  }
  void valuesOut(Options& o, const std::string& v) { o.valuesOut = path(v); }
  void answer(Options& o, const std::string& v) { o.answer = path(v); }

 private:
  void option(Options& o, std::size_t& i);
  void checkTogether(Options& o);

  void fail(const std::string& value, const std::string& reason) {
    if (error_.empty()) error_ = current_ + " " + shown(value) + ": " + reason;
  }

  std::optional<double> decimal(const std::string& v) {
    const auto number = parseDecimal(v);
    if (!number) fail(v, "not a decimal number");
    return number;
  }

  std::optional<double> ranged(const std::string& v, double low, double high, const char* unit) {
    const auto value = decimal(v);
    if (!value) return std::nullopt;
    if (*value < low || *value > high) {
      fail(v, "out of range " + number(low) + ".." + number(high) + " " + unit);
      return std::nullopt;
    }
    return value;
  }

  std::optional<long> whole(const std::string& v, long low, long high, const char* unit) {
    const auto value = parseWhole(v);
    if (!value) {
      fail(v, "not a whole number");
      return std::nullopt;
    }
    if (*value < low || *value > high) {
      fail(v, "out of range " + std::to_string(low) + ".." + std::to_string(high) + " " + unit);
      return std::nullopt;
    }
    return value;
  }

  // "90 3C 64": bytes of two hex digits apart by blanks, a status byte first, then data bytes.
  static bool midiPacket(const std::string& v, std::vector<std::uint8_t>& bytes) {
    std::istringstream words(v);
    std::string word;
    while (words >> word) {
      if (word.size() != 2 || !std::isxdigit(static_cast<unsigned char>(word[0])) ||
          !std::isxdigit(static_cast<unsigned char>(word[1])) || bytes.size() == 3) {
        return false;
      }
      const auto byte = static_cast<std::uint8_t>(std::stoi(word, nullptr, 16));
      if ((byte >= 0x80) != bytes.empty()) return false;
      bytes.push_back(byte);
    }
    return !bytes.empty();
  }

  std::string path(const std::string& v) {
    if (v.empty()) fail(v, "an empty path");
    return v;
  }

  // "X,Y[,MODS]" (a click), "X1,Y1,X2,Y2[,MODS]" (a drag) or "X,Y,STEPS" (a wheel): `numbers` whole numbers.
  void screenEvent(Options& o, const std::string& v, ScreenEvent::Kind kind, std::size_t numbers) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
      const std::size_t comma = v.find(',', from);
      parts.push_back(v.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    const bool modsAllowed = kind != ScreenEvent::Kind::wheel;
    if (parts.size() != numbers && !(modsAllowed && parts.size() == numbers + 1)) {
      const char* form = kind == ScreenEvent::Kind::click  ? "not X,Y[,MODS]"
                         : kind == ScreenEvent::Kind::drag ? "not X1,Y1,X2,Y2[,MODS]"
                                                           : "not X,Y,STEPS";
      return fail(v, form);
    }
    std::vector<long> values;
    for (std::size_t i = 0; i < numbers; ++i) {
      const auto n = parseWhole(parts[i]);
      const bool isStep = kind == ScreenEvent::Kind::wheel && i == 2;
      const long limit = isStep ? 100 : (i % 2 == 0 ? kWindowWidth - 1 : kWindowHeight - 1);
      if (!n || (isStep ? (*n == 0 || *n < -limit || *n > limit) : (*n < 0 || *n > limit))) {
        return fail(v, isStep ? "STEPS must be a whole number -100..100 other than 0"
                              : "coordinates are whole window pixels, x 0..999 and y 0..701");
      }
      values.push_back(*n);
    }
    ScreenEvent event;
    event.kind = kind;
    event.x = static_cast<int>(values[0]);
    event.y = static_cast<int>(values[1]);
    if (kind == ScreenEvent::Kind::drag) {
      event.toX = static_cast<int>(values[2]);
      event.toY = static_cast<int>(values[3]);
    }
    if (kind == ScreenEvent::Kind::wheel) event.steps = static_cast<int>(values[2]);
    long button = kLButton;
    long modifiers = 0;
    if (parts.size() > numbers) {
      const std::string& mods = parts.back();
      for (std::size_t i = 0; i < mods.size(); ++i) {
        const char m = mods[i];
        const long bit = m == 'r' ? kRButton : m == 'm' ? kMButton : m == 's' ? kShift : m == 'c' ? kControl
                         : m == 'a' ? kAlt : m == 'd' ? kDoubleClick : 0;
        if (bit == 0 || mods.find(m) != i) return fail(v, "MODS are r, m, s, c, a, d, each once");
        if (bit == kRButton || bit == kMButton) {
          if (button != kLButton) return fail(v, "MODS take one of r and m");
          button = bit;
        } else {
          modifiers |= bit;
        }
      }
    }
    event.buttons = (kind == ScreenEvent::Kind::wheel ? 0 : button) | modifiers;
    o.events.push_back(event);
  }

  std::optional<ControlChange> controlChange(const std::string& text, const std::string& typed) {
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
      fail(typed, "not CONTROL=VALUE (CONTROL a number or name as params lists it, VALUE 0 to 1)");
      return std::nullopt;
    }
    const std::string valueText = text.substr(equals + 1);
    const auto value = parseDecimal(valueText);
    if (!value) {
      fail(typed, "the value " + shown(valueText) + " is no decimal number");
      return std::nullopt;
    }
    if (*value < 0.0 || *value > 1.0) {
      fail(typed, "the value is out of range 0..1");
      return std::nullopt;
    }
    return ControlChange{text.substr(0, equals), *value, current_ + " " + typed};
  }

  const std::vector<std::string>& args_;
  std::string current_;  // the option being read
  std::string error_;
};

// Every option, with the verbs that take it.
constexpr unsigned kStateVerbs = kRender | kParams | kScreenshot | kEdit;

const OptionSpec kOptions[] = {
    {"--seconds", true, kRender | kScreenshot, &Parser::seconds},
    {"--bars", true, kRender, &Parser::bars},
    {"--tempo", true, kRender, &Parser::tempo},
    {"--rate", true, kRender, &Parser::rate},
    {"--block", true, kRender, &Parser::block},
    {"--notes", true, kStateVerbs, &Parser::notes},
    {"--midi-in", true, kRender | kScreenshot, &Parser::midiIn},
    {"--preset", true, kStateVerbs, &Parser::preset},
    {"--session-in", true, kStateVerbs, &Parser::sessionIn},
    {"--set", true, kStateVerbs, &Parser::set},
    {"--at", true, kRender, &Parser::at},
    {"--control", true, kParams, &Parser::control},
    {"--mono", false, kRender, &Parser::mono},
    {"--bypass", false, kRender | kParams, &Parser::bypass},
    {"--wav", true, kRender | kEdit, &Parser::wav},
    {"--pcm24", false, kRender | kEdit, &Parser::pcm24},
    {"--midi", true, kRender | kEdit, &Parser::midi},
    {"--session-out", true, kRender | kScreenshot | kEdit, &Parser::sessionOut},
    {"--tail", true, kRender, &Parser::tail},
    {"--save-settings", false, kStateVerbs, &Parser::saveSettings},
    {"--quiet", false, kRender | kEdit, &Parser::quiet},
    {"--help", false, kStateVerbs, &Parser::help},
    {"--png", true, kScreenshot, &Parser::png},
    {"--click", true, kScreenshot, &Parser::click},
    {"--drag", true, kScreenshot, &Parser::drag},
    {"--wheel", true, kScreenshot, &Parser::wheel},
    {"--page", true, kScreenshot, &Parser::page},
    {"--track", true, kScreenshot, &Parser::track},
    {"--idle", true, kScreenshot, &Parser::idle},
    {"--values-out", true, kScreenshot, &Parser::valuesOut},
    {"--answer", true, kScreenshot, &Parser::answer},
};

void Parser::option(Options& o, std::size_t& i) {
  const std::string& name = args_[i];
  current_ = name;
  const auto spec = std::find_if(std::begin(kOptions), std::end(kOptions),
                                 [&](const OptionSpec& s) { return name == s.name; });
  const unsigned verb = 1u << static_cast<int>(o.command);
  if (spec == std::end(kOptions) || (spec->verbs & verb) == 0) {
    error_ = name + ": no option of " + verbName(o.command);
    return;
  }
  std::string value;
  if (spec->takesValue) {
    if (i + 1 >= args_.size()) {
      error_ = name + ": needs a value";
      return;
    }
    value = args_[++i];
  }
  (this->*spec->apply)(o, value);
}

void Parser::checkTogether(Options& o) {
  if (o.command == Command::screenshot && o.pngPath.empty() && !o.verbHelp) {
    error_ = "--png: screenshot needs the picture's path";
    return;
  }
  if (o.command == Command::edit) {
    for (const auto& [name, out] : {std::pair{"--wav", &o.wavPath}, std::pair{"--midi", &o.midiPath},
                                    std::pair{"--session-out", &o.sessionOut}}) {
      if (*out == "-") {
        error_ = std::string(name) + " -: edit writes files only (its length is known when the window closes)";
        return;
      }
    }
  }
  if (o.seconds && o.bars) {
    error_ = "--bars: --seconds and --bars exclude each other";
    return;
  }
  if (o.wavPath == "-" && (o.midiPath == "-" || o.sessionOut == "-")) {
    error_ = std::string(o.midiPath == "-" ? "--midi" : "--session-out") + " -: standard output already takes --wav -";
    return;
  }
  if (o.midiPath == "-" && o.sessionOut == "-") {
    error_ = "--session-out -: standard output already takes --midi -";
    return;
  }
  const double end = o.lengthSeconds() + o.tail;
  for (const TimedChange& t : o.timed) {
    if (t.seconds > end) {
      error_ = t.change.option + ": after the render's end at " + number(end) + " s";
      return;
    }
  }
}

}  // namespace

std::optional<double> parseDecimal(const std::string& text) {
  // Only what a person types as a decimal number: from_chars alone would
  // also take "inf" and "nan".
  std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;  // digits are looked for after a sign
  bool digits = false;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  // from_chars takes a minus but no plus; a sign after the plus is no number.
  at = text[0] == '+' ? 1 : 0;
  if (at == 1 && (text[1] == '+' || text[1] == '-')) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + at, end, value, std::chars_format::general);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

double Options::playedTempo() const {
  constexpr double kStartTempo = 120.0;
  if (tempo >= kHighestFollowedTempo) return kStartTempo;
  return std::max(tempo, kLowestFollowedTempo);
}

double Options::lengthSeconds() const {
  if (bars) return *bars * 4.0 * 60.0 / playedTempo();
  return seconds.value_or(8.0);
}

std::vector<int> Options::heldKeys() const {
  // A screenshot plays only with --seconds; without it no key is ever held,
  // and --set must act on the pattern the editor then shows.
  if (command == Command::screenshot && !seconds) return {};
  if (notes) return *notes;
  if (!midiIn.empty()) return {};
  return {kDefaultKey};
}

ParseResult parseCommandLine(const std::vector<std::string>& arguments) { return Parser(arguments).run(); }

const char* verbName(Command verb) {
  for (const VerbSpec& known : kVerbs) {
    if (known.command == verb) return known.name;
  }
  return "pelkor-host";
}

namespace {

const char kRenderUsage[] = R"(Usage: pelkor-host render [--seconds S | --bars N] [--tempo BPM] [--rate HZ] [--block FRAMES]
    [--notes LIST] [--midi-in FILE.mid] [--session-in FILE] [--preset FILE.hve]
    [--set CONTROL=VALUE]... [--at SECONDS:CONTROL=VALUE]... [--mono] [--bypass]
    [--wav OUT.wav] [--pcm24] [--midi OUT.mid] [--session-out FILE] [--tail SECONDS]
    [--save-settings] [--quiet]

Plays the plug-in with its transport running from bar 1:
  --seconds S        length in seconds, above 0 up to 86400 (default 8)
  --bars N           length in bars of 4/4 instead, at the tempo the plug-in plays
  --tempo BPM        host tempo, 20 to 999 (default 120); the plug-in plays slower tempos
                     at 45 and does not follow 500 and above (playing on at 120)
  --rate HZ          sample rate, 11025 to 196000 (default 44100)
  --block FRAMES     variable blocks of up to FRAMES, 1 to 4096 (default: fixed blocks of 32)
  --notes LIST       keys held from the start, names (C3 = 60, sharps # or flats b) or MIDI
                     numbers, separated by spaces or commas (default "E1" without --midi-in:
                     it starts pattern 4, the default pattern; keys 60 to 84 only transpose)
  --midi-in FILE     a Standard MIDI File (format 0 or 1, its tempo map) played into the
                     plug-in's MIDI input, each message at its time
  --session-in FILE  a session chunk saved by --session-out, restored into the instance
  --preset FILE      a main preset (.hve), loaded through the plug-in's preset loader
  --set CONTROL=VALUE  host control CONTROL (its number or name, as params lists them) to
                     VALUE 0 to 1, once the pattern the held keys select is current
  --at S:CONTROL=VALUE  the same at the first block that starts at or after S seconds
  --mono             the mono type
  --bypass           master bypass on
  --wav OUT.wav      the audio, 32-bit float (--pcm24: 24-bit, clipped); RF64 past 4 GiB
  --midi OUT.mid     the plug-in's MIDI output as a Standard MIDI File (480 ticks per quarter,
                     the tempo it plays), ending at the render's length
  --session-out FILE the session chunk after the render
  --tail SECONDS     after the length, release the keys, stop the transport and render on for
                     up to SECONDS, ending after 0.5 s below -90 dBFS (default 0)
  --save-settings    write the plug-in's per-user settings back (default: a private copy)
  --quiet            no summary and no notes on stderr
A path of "-" writes to standard output. State goes on in this order: --session-in,
--preset, then (after the first control tick) each --set, then --bypass.
)";

const char kParamsUsage[] = R"(Usage: pelkor-host params [--session-in FILE] [--preset FILE.hve] [--notes LIST]
    [--set CONTROL=VALUE]... [--bypass] [--control CONTROL] [--save-settings]

Prints each host control as a render plays it (after the same state, keys and first control
tick): number, tab, name, tab, value, tab, its range from the text at 0 to the text at 1.
  --control CONTROL  instead, each step of a stepped control: the value to set, tab, its text
                     (for Root_Key the notes, for Scale the scale names); a * marks the current
)";

const char kScreenshotUsage[] = R"(Usage: pelkor-host screenshot --png OUT.png [--click X,Y[,MODS]]... [--drag X1,Y1,X2,Y2[,MODS]]...
    [--wheel X,Y,STEPS]... [--midi-in "HEX BYTES"]... [--page N] [--track K] [--idle N]
    [--seconds S] [--notes LIST] [--preset FILE.hve] [--session-in FILE] [--set CONTROL=VALUE]...
    [--answer PATH] [--session-out FILE] [--values-out FILE] [--save-settings]

Opens the editor in a window without a screen, as a host shows it, runs the mouse events in
order and writes the window as a 1000 x 702 PNG:
  --seconds S        first plays S seconds from bar 1 (with the --notes keys held)
  --page N           1 the synthesizer page, 2 the settings page (before the events)
  --track K          modulation track K, 1 to 8 (before the events)
  --click X,Y[,MODS] a press and release at window pixel X, Y; MODS: r right, m middle,
                     s shift, c control, a alt, d double click (left button without r or m)
  --drag X1,Y1,X2,Y2[,MODS]  a press at X1, Y1, moves a pixel at a time, the release at X2, Y2
  --wheel X,Y,STEPS  the wheel turned STEPS (up positive) over X, Y
  --midi-in "HEX BYTES"  one MIDI packet through the input before the next block, such as
                     "90 3C 64" (a status byte, then up to two data bytes)
  --answer PATH      every file dialog answers PATH (without it every dialog is cancelled)
  --idle N           idle passes after the window opens and after each event, each after one
                     32-frame block (default 3)
  --values-out FILE  the plug-in's parameters 0 to 585 that have a descriptor: index, tab,
                     name, tab, normalised value
  --session-out FILE the session chunk after the events
The state options and --set are those of render.
)";

const char kEditUsage[] = R"(Usage: pelkor-host edit [--session-in FILE] [--preset FILE.hve] [--set CONTROL=VALUE]...
    [--notes LIST] [--wav OUT.wav] [--pcm24] [--midi OUT.mid] [--session-out FILE]
    [--save-settings] [--quiet]

Shows the editor in a window "Pelkor" on the display while the plug-in plays from bar 1 in
real time (the held keys as render's). Closing the window ends the run and writes the outputs
as render does. Needs a display (exit 1 without one).
)";

const VerbSpec kVerbs[4] = {{"render", Command::render, kRenderUsage},
                            {"params", Command::params, kParamsUsage},
                            {"screenshot", Command::screenshot, kScreenshotUsage},
                            {"edit", Command::edit, kEditUsage}};

}  // namespace

std::string verbHelpText(Command verb) {
  for (const VerbSpec& known : kVerbs) {
    if (known.command == verb) return known.usage;
  }
  return helpText();
}

std::string helpText() {
  std::string text = "pelkor-host: plays the Pelkor step sequencer through its host adapter, headless.\n";
  for (const VerbSpec& verb : kVerbs) text.append("\n").append(verb.usage);
  return text.append("\n  pelkor-host --help | --version\n\nExit status: 0 done, 1 failure, 2 usage error.\n");
}

}  // namespace pelkor_host
