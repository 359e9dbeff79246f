#include "plugin/sequencer/BeatGrid.h"

#include <cmath>
#include <cstdint>

#include "foundation/HvSystemInfo.h"

namespace {

// `unitsPerQuarter` grid units to a quarter note, `quartersPerUnit` its inverse.
int samplesToNextLine(const HvSystemInfo& info, double position, double unitsPerQuarter, double quartersPerUnit) {
  if (!std::isfinite(position)) return 0;
  const double units = position * unitsPerQuarter;
  // Floor, not truncation: below zero the fraction still runs up to the next
  // line, and at or above zero the two agree.
  const double fraction = units - std::floor(units);
  if (fraction == 0.0) return 0;
  const double samples = (1.0 - fraction) * static_cast<double>(info.samplesPerBeat) * quartersPerUnit;
  return static_cast<int>(static_cast<int64_t>(samples));
}

}  // namespace

int samplesToNextSixteenth(const HvSystemInfo& info, double position) {
  return samplesToNextLine(info, position, 4.0, 0.25);
}

int samplesToNextEighth(const HvSystemInfo& info, double position) {
  return samplesToNextLine(info, position, 2.0, 0.5);
}

int samplesToNextQuarter(const HvSystemInfo& info, double position) {
  return samplesToNextLine(info, position, 1.0, 1.0);
}

int samplesToNextHalf(const HvSystemInfo& info, double position) {
  return samplesToNextLine(info, position, 0.5, 2.0);
}

int samplesToNextBar(const HvSystemInfo& info, double position) {
  return samplesToNextLine(info, position, 0.25, 4.0);
}
