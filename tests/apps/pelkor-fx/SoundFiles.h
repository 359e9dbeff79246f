#pragma once
// What the runner's tests read back of the files it writes, through
// libsndfile (inputs are written with the sample tests' writeAudioFile).

#include <optional>
#include <string>
#include <vector>

namespace fx_tests {

struct Sound {
  int channels = 0;
  int rate = 0;
  int format = 0;              ///< libsndfile's format word
  std::vector<float> samples;  ///< interleaved
  long frames() const { return channels == 0 ? 0 : static_cast<long>(samples.size()) / channels; }
  /** Channel `c` alone. */
  std::vector<float> channel(int c) const;
};

/** The file at `path`, or nothing when libsndfile cannot read it. */
std::optional<Sound> readSound(const std::string& path);

}  // namespace fx_tests
