#include "plugin/scales/ScaleQuantizer.h"

#include <cstddef>
#include <cstdlib>

namespace {

// Only values closer than this count as near.
constexpr int64_t kFarthestDistance = 100;

}  // namespace

ScaleQuantizer::ScaleQuantizer(const std::array<int32_t, 12>& scaleValues)
    : values(scaleValues), noteCount(1) {
  for (int32_t value : values) {
    if (value != 0) ++noteCount;
  }
  for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
    // A pitch class with nothing within reach still gets a defined value.
    int32_t best = values[0];
    int64_t bestDistance = kFarthestDistance;
    for (int32_t value : values) {
      // 64 bits, so that no 32-bit value can overflow the difference.
      const int64_t distance = std::llabs(static_cast<int64_t>(value) - pitchClass);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = value;
      }
    }
    nearest[static_cast<size_t>(pitchClass)] = best;
  }
}

const ScaleQuantizer globalScaleQuantizer({5, 0, 2, 4, 5, 7, 9, 11, 0, 0, 0, 0});
