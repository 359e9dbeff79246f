#pragma once
// Growing an effect's delay line when the sample rate changes, without ever
// leaving it half-sized: the new block is allocated before the old one goes,
// so an allocation that fails (std::bad_alloc) leaves the line as it was.
// Off the audio thread (construction and sampleRateChanged(false) only).

#include "foundation/SampleBuffer.h"

/**
 * Makes `line` hold `frames` floats: when it holds fewer, it grows to
 * exactly `frames` and is zeroed, as a newly allocated line would be;
 * otherwise only its size changes and its samples stay. Answers whether it
 * grew. Throws std::bad_alloc with the line unchanged.
 */
inline bool growLine(SampleBuffer& line, int frames) {
  if (frames <= line.capacity) {
    line.size = frames < 0 ? 0 : frames;
    return false;
  }
  line.resizeFloatBuffer(frames);
  line.clear();
  return true;
}
