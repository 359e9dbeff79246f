#include "editor/window/PitchLevelHeights.h"

#include <bit>
#include <cstdint>

namespace {

bool fill(SampleBuffer& heights) {
  heights.allocate(static_cast<int>(kPitchLevelHeights.size()));
  for (std::size_t i = 0; i < kPitchLevelHeights.size(); ++i) {
    heights.data[i] = std::bit_cast<float>(static_cast<int32_t>(kPitchLevelHeights[i]));
  }
  return true;
}

}  // namespace

SampleBuffer& pitchLevelHeights() {
  static SampleBuffer heights;
  static const bool filled = fill(heights);
  (void)filled;
  return heights;
}
