#pragma once
// Runs the built pelkor-host as a user would, in a scratch folder, and reads
// back what it wrote: its exit status, its standard output and error, its
// WAV files (through libsndfile) and its MIDI files (through the tests' own
// reader), with the notes and tempo they hold.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/SmfReader.h"
#include "tests/support/SoundFileReading.h"
#include "tests/support/TempDir.h"

namespace host_program {

struct HostRun {
  int status = -1;
  std::string out;
  std::string err;
};

/**
 * Runs pelkor-host with `arguments` in `folder`; `shellPrefix` goes before
 * the program in the shell's command line (variables such as
 * "PELKOR_CONFIG_DIR=/x", or "ulimit -f 64;").
 */
HostRun runHost(const testing_support::TempDir& folder, const std::vector<std::string>& arguments,
                const std::string& shellPrefix = "");

/** "same" when `a` and `b` are equal, else their sizes and the first offset where they differ (for large files). */
std::string sameBytes(const std::string& a, const std::string& b);

using testing_support::linesOf;
using testing_support::shellQuoted;

using Wav = testing_support::SoundFile;
inline std::optional<Wav> readWav(const std::string& path) { return testing_support::readSoundFile(path); }

/** The MIDI file at `path`, parsed by the tests' reader. */
std::optional<testing_support::SmfFile> readMidi(const std::string& path);

/** A render's WAV and MIDI file, read back. */
struct Rendered {
  Wav wav;
  testing_support::SmfFile midi;
  std::string midiBytes;
};

/**
 * Renders with `arguments` (after "render --quiet") into out.wav and
 * out.mid in `folder` and reads both back; a failed run fails the test.
 */
Rendered renderAndRead(const testing_support::TempDir& folder, std::vector<std::string> arguments);

/** The largest absolute sample in dBFS (minus infinity for exact silence). */
double peakDbfs(const Wav& wav);

/** One note of a MIDI file: its note-on and the note-off that ends it. */
struct FileNote {
  std::uint32_t tick = 0;
  int channel = 0;
  int key = 0;
  int velocity = 0;
  std::optional<std::uint32_t> endTick;  ///< none when no note-off follows
};

/**
 * The notes of every track in the order of their note-ons. A note-off
 * (0x8n, or 0x9n with velocity 0) ends the earliest open note of its
 * channel and key.
 */
std::vector<FileNote> notesOf(const testing_support::SmfFile& file);

/** The microseconds per quarter note of each track's tempo events, in file order. */
std::vector<std::uint32_t> tempoEvents(const testing_support::SmfFile& file);

}  // namespace host_program
