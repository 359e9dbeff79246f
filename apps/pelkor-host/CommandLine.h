#pragma once
// The command line of pelkor-host: which verb, and the options it takes.
// Each verb has its own set of options and its own usage text; an option
// names the verbs that take it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelkor_host {

/** The verbs, and the two bare options --help and --version. */
enum class Command { render, params, screenshot, edit, help, version };

/** A control change as typed: a control (number or name, resolved against the plug-in) and a value 0 to 1. */
struct ControlChange {
  std::string control;  ///< "19" or "Synth_Level" (names compare regardless of ASCII case)
  double value = 0.0;
  std::string option;   ///< the option as typed, for messages ("--set Root_Key=1")
};

/** A control change at a time of the render. */
struct TimedChange {
  double seconds = 0.0;
  ControlChange change;
};

/**
 * An event of screenshot: a mouse event in window pixels, with the toolkit's
 * button and modifier bits, or a MIDI packet for the plug-in's input.
 */
struct ScreenEvent {
  enum class Kind { click, drag, wheel, midi };
  Kind kind = Kind::click;
  int x = 0;
  int y = 0;
  int toX = 0;  ///< a drag's end
  int toY = 0;
  int steps = 0;        ///< a wheel's turn, up positive
  long buttons = 0;     ///< the button (left unless r or m) and the modifiers (s, c, a, d)
  std::vector<std::uint8_t> bytes;  ///< a MIDI packet: a status byte and up to two data bytes
};

/** Everything a command line may set; defaults as a plain render. */
struct Options {
  Command command = Command::render;
  bool verbHelp = false;          ///< `render --help`: the verb's usage
  std::optional<double> seconds;  ///< --seconds (default 8)
  std::optional<int> bars;        ///< --bars: bars of 4/4
  double tempo = 120.0;           ///< 20 to 999 BPM
  long rate = 44100;              ///< kLowestRate to kHighestRate Hz
  std::optional<long> block;      ///< --block: variable blocks of that many frames (1 to 4,096); else fixed 32
  std::optional<std::vector<int>> notes;  ///< --notes: keys held from the start
  std::string midiIn;             ///< render --midi-in: a Standard MIDI File played into the plug-in
  std::string preset;
  std::string sessionIn;
  std::vector<ControlChange> sets;  ///< --set, in order
  std::vector<TimedChange> timed;   ///< --at, in order
  std::string control;            ///< params --control: the control whose steps to list
  bool mono = false;
  bool bypass = false;
  std::optional<std::string> wavPath;  ///< "-": standard output
  bool pcm24 = false;
  std::optional<std::string> midiPath;  ///< "-": standard output
  std::optional<std::string> sessionOut;
  double tail = 0.0;              ///< --tail: seconds rendered on after the keys are released, at most
  bool saveSettings = false;      ///< write the plug-in's per-user settings back
  bool quiet = false;
  // screenshot
  std::string pngPath;               ///< --png: the window's picture
  std::vector<ScreenEvent> events;   ///< --click, --drag, --wheel, --midi-in, in order
  std::optional<std::string> answer;  ///< --answer: what every file dialog answers (else cancel)
  std::optional<int> page;           ///< --page: 1 the synthesizer page, 2 the settings page
  std::optional<int> track;          ///< --track: modulation track 1..8
  int idlePasses = 3;                ///< --idle: the window's idle passes after each event
  std::optional<std::string> valuesOut;  ///< --values-out: the plug-in's parameter values

  /**
   * The tempo the plug-in plays at the host's `tempo`: it raises slower
   * tempos to its lowest and does not follow its highest and above, playing
   * on at the 120 BPM it starts with. The MIDI file and `--bars` count in it.
   */
  double playedTempo() const;
  /** The render's length in seconds, the tail not counted. */
  double lengthSeconds() const;
  /** The keys held from the start: --notes, else E1 unless a --midi-in file plays; none in a screenshot that plays nothing. */
  std::vector<int> heldKeys() const;
};

inline constexpr long kLowestRate = 11025;
inline constexpr long kHighestRate = 196000;
inline constexpr double kLongestRender = 86400.0;  ///< seconds, for --seconds, --at and --tail alike

/** A parsed command line, or the reason it is no valid one. */
struct ParseResult {
  Options options;
  std::string usageError;  ///< empty when the line is valid; "OPTION: reason" otherwise
};

/** Parses the arguments after the program name. */
ParseResult parseCommandLine(const std::vector<std::string>& arguments);

/** The text of --help: every verb. */
std::string helpText();

/** The usage of one verb, for `VERB --help`. */
std::string verbHelpText(Command verb);

/** The verb's name as typed ("render"), or "pelkor-host" for the bare options. */
const char* verbName(Command verb);

/**
 * A number as the command line takes it: decimal digits with an optional
 * sign, fraction and exponent, finite. Hex, "inf", "nan", blanks and empty
 * texts are none.
 */
std::optional<double> parseDecimal(const std::string& text);

}  // namespace pelkor_host
