#pragma once
// Writes a render as a WAV file through libsndfile: 32-bit float, or 24-bit
// PCM with clipping. The file is written beside the target first and takes
// its place only when complete.

#include <cstdint>
#include <string>
#include <vector>

namespace pelkor_host {

struct WavWrite {
  std::string failure;       ///< empty on success
  std::int64_t clipped = 0;  ///< samples beyond full scale (24-bit only)
};

/** Writes `samples` (interleaved, `channels` per frame) at `rate` to `path`. */
WavWrite writeWavFile(const std::string& path, const std::vector<float>& samples, int channels, long rate, bool pcm24);

}  // namespace pelkor_host
