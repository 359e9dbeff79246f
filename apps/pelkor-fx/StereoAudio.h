#pragma once
// The audio pelkor-fx runs through an effect: the input file's frames as two
// channels (a mono file feeds both), followed by the tail's silence.

#include <string>
#include <vector>

namespace pelkor_fx {

/** Two equal-length channels at one rate. */
struct StereoAudio {
  long rate = 0;
  std::vector<float> left;
  std::vector<float> right;

  long frames() const { return static_cast<long>(left.size()); }
  /** The largest absolute sample of both channels. */
  float peak() const;
  /** The frames interleaved, left first. */
  std::vector<float> interleaved() const;
};

/** Most frames a run holds (both channels of 2^27 frames: 1 GiB). */
inline constexpr long kMaxRunFrames = 1L << 27;

/**
 * Reads `path` (any format libsndfile reads, one or two channels, 11,025 to
 * 196,000 Hz) into `audio` with `tailSeconds` of silence appended; "" or
 * why it cannot.
 */
std::string readStereoAudio(const std::string& path, double tailSeconds, StereoAudio& audio);

}  // namespace pelkor_fx
