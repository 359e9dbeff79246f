#pragma once
// The command line of pelkor-host: what to do and with which settings.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelkor_host {

enum class Command { render, params, help, version };

/** Everything a command line may set; defaults as a plain render. */
struct Options {
  Command command = Command::render;
  std::optional<double> seconds;  ///< --seconds (default 8)
  std::optional<int> bars;        ///< --bars: bars of 4/4
  double tempo = 120.0;           ///< 20 to 999 BPM
  long rate = 44100;              ///< 11,050 to 196,000 Hz
  std::optional<long> block;      ///< --block: variable blocks of that many frames (1 to 4,096); else fixed 32
  std::vector<int> notes{40};     ///< keys held from the start ("E1")
  std::string preset;
  std::vector<std::pair<long, double>> sets;  ///< control number, value 0..1
  bool mono = false;
  bool bypass = false;
  std::string wavPath;
  bool pcm24 = false;
  std::string midiPath;
  std::string sessionIn;
  std::string sessionOut;
  bool quiet = false;

  /**
   * The tempo the plug-in plays at the host's `tempo`: it raises slower
   * tempos to its lowest and does not follow its highest and above, playing
   * on at the 120 BPM it starts with. The MIDI file and `--bars` count in it.
   */
  double playedTempo() const;
  /** The render's length in seconds. */
  double lengthSeconds() const;
};

/** A parsed command line, or the reason it is no valid one. */
struct ParseResult {
  Options options;
  std::string usageError;  ///< empty when the line is valid
};

/** Parses the arguments after the program name. */
ParseResult parseCommandLine(const std::vector<std::string>& arguments);

/** The --help text. */
const char* helpText();

}  // namespace pelkor_host
