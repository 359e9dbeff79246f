#include "plugin/sequencer/PerformanceLine.h"

#include <algorithm>

#include "plugin/values/DerivedNodes.h"

void PerformanceLine::init(int size, RegisteredBufferList* owner) {
  buffer.init(size, true, true, owner);
  length = buffer.size;
  writeIndex = 0;
}

void PerformanceLine::setLength(int samples) {
  buffer.resize(samples);
  length = buffer.size;
  if (writeIndex >= length) writeIndex = 0;
}

float PerformanceLine::process(float in, float delayRuns) {
  // The length may have been set apart from the buffer; never step outside either.
  const int ring = std::min(length, buffer.size);
  delay = delayRuns;
  if (ring <= 0 || buffer.data == nullptr) {
    readValue = in;
    return in;
  }
  const int write = clampIndex(writeIndex, ring);
  buffer.data[write] = in;
  int read = write - clampIndex(delayRuns, ring);
  if (read < 0) read += ring;
  readValue = buffer.data[read];
  writeIndex = write + 1 >= ring ? 0 : write + 1;
  return readValue;
}
