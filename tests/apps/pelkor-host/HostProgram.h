#pragma once
// Runs the built pelkor-host as a user would, in a scratch folder, and reads
// back what it wrote: its exit status, its standard output and error, its
// WAV files (through libsndfile) and its MIDI files (through the tests' own
// reader).

#include <optional>
#include <string>
#include <vector>

#include "tests/support/SmfReader.h"
#include "tests/support/TempDir.h"

namespace host_program {

struct HostRun {
  int status = -1;
  std::string out;
  std::string err;
};

/** Runs pelkor-host with `arguments` in `folder`. */
HostRun runHost(const testing_support::TempDir& folder, const std::vector<std::string>& arguments);

struct Wav {
  int channels = 0;
  int rate = 0;
  int format = 0;  ///< libsndfile's format word
  std::vector<float> samples;  ///< interleaved
  long long frames() const { return channels == 0 ? 0 : static_cast<long long>(samples.size()) / channels; }
};

/** The WAV file at `path`, or nothing when libsndfile cannot read it. */
std::optional<Wav> readWav(const std::string& path);

/** The MIDI file at `path`, parsed by the tests' reader. */
std::optional<testing_support::SmfFile> readMidi(const std::string& path);

}  // namespace host_program
