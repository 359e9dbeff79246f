#pragma once
// The interpolated read of the two tempo choruses' lines: a delay behind the
// write position, held to the line less 2 samples, wrapped once by the whole
// length, and a position left between −1 and 0 read as position 0 (never an
// extrapolation from the first two samples). Audio thread.

#include <cstdint>

#include "effects/base/LineReads.h"

/** The sample `delay` samples behind `writeIndex` in the circular line `samples` of `length` samples. */
inline float readBehind(const float* samples, int32_t writeIndex, int32_t length, double delay) {
  const double held = heldDelay(delay, static_cast<double>(length - 2));
  // The position is a float, as the lines' own arithmetic keeps it.
  double position = static_cast<double>(static_cast<float>(static_cast<double>(writeIndex) - held));
  if (position <= -1.0) position += static_cast<double>(length);
  const ReadPoint point = circularReadPoint(position, length);
  const double a = static_cast<double>(samples[point.index]);
  return static_cast<float>(a + (static_cast<double>(samples[point.next]) - a) * point.fraction);
}
