#pragma once
// What a test reads back of an audio file a program wrote, through libsndfile.

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct SoundFile {
  int channels = 0;
  int rate = 0;
  int format = 0;              ///< libsndfile's format word
  std::vector<float> samples;  ///< interleaved
  long long frames() const { return channels == 0 ? 0 : static_cast<long long>(samples.size()) / channels; }
  /** Channel `c` alone. */
  std::vector<float> channel(int c) const;
};

/** The audio file at `path`, or nothing when libsndfile cannot read it whole. */
std::optional<SoundFile> readSoundFile(const std::string& path);

}  // namespace testing_support
