// The lane commands and clean-up passes of a lane table: shifts, rotations,
// reset, jitter and random, and the view's copy-source paste.

#include <atomic>
#include <algorithm>
#include <cmath>

#include "foundation/HvSystemInfo.h"
#include "foundation/LibraryRandom.h"
#include "widgets/lanes/HvTable.h"

bool HvTable::clampRange(int& from, int& to) const {
  from = std::clamp(from, 0, count);
  to = std::clamp(to, from, count);
  return from < to;
}

void HvTable::shiftBy(int from, int to, bool up) {
  if (values == nullptr || static_cast<uint32_t>(from) >= static_cast<uint32_t>(to)) return;
  if (!clampRange(from, to)) return;
  // A 0..1 lane moves by a twentieth of its range, every other lane by one unit.
  const float step = (min == 0.0f && max == 1.0f) ? 0.05f : 1.0f;
  for (int i = from; i < to; ++i) {
    float v = valueAt(i);
    if (up) {
      v += step;
      if (v >= max) v = max;
    } else {
      v -= step;
      if (v < min) v = min;
    }
    storeValue(i, v);
  }
}

void HvTable::shiftUp(int from, int to) { shiftBy(from, to, true); }

void HvTable::shiftDown(int from, int to) { shiftBy(from, to, false); }

void HvTable::resetToDefault() {
  for (int i = 0; i < count; ++i) setStep(i, defaultValue);
}

void HvTable::rotateLeft(int from, int to) {
  if (values == nullptr) return;
  int end = to == 0 ? count : to;
  if (!clampRange(from, end)) return;
  const float first = readStep(from);
  for (int i = from; i < end - 1; ++i) setStep(i, readStep(i + 1));
  setStep(end - 1, first);
}

void HvTable::rotateRight(int from, int to) {
  if (values == nullptr) return;
  int end = to == 0 ? count : to;
  if (!clampRange(from, end)) return;
  const float last = readStep(end - 1);
  for (int i = end - 1; i > from; --i) setStep(i, readStep(i - 1));
  setStep(from, last);
}

void HvTable::jitter() {
  if (values == nullptr) return;
  raiseBusy();
  for (int i = 0; i < count; ++i) {
    const float offset = randomUnit(0) * 0.2f - 0.1f;
    const auto position = static_cast<float>(i);
    writeNormalised(position, readNormalised(position) + offset);
  }
  clearBusy();
}

void HvTable::randomize() {
  if (values == nullptr) return;
  raiseBusy();
  const float low = system != nullptr ? system->randomLow.load(std::memory_order_relaxed) : 0.0f;
  const float high = system != nullptr ? system->randomHigh.load(std::memory_order_relaxed) : 1.0f;
  // With the low end above the high end the band wraps past 1 back to 0.
  float span = std::fabs(low - high);
  if (low > high) span = 1.0f - span;
  for (int i = 0; i < count; ++i) {
    float v = randomUnit(0) * span + low;
    if (v > 1.0f) v -= 1.0f;
    writeNormalised(static_cast<float>(i), v);
  }
  clearBusy();
}

void HvTable::clampValues() {
  if (values == nullptr) return;
  raiseBusy();
  for (int i = 0; i < count; ++i) storeValue(i, clampToBounds(valueAt(i)));  // the mirror follows value 0
  clearBusy();
}

void HvTable::replaceOutOfRange() {
  if (values == nullptr) return;
  raiseBusy();
  for (int i = 0; i < count; ++i) {
    const float v = valueAt(i);
    if (v < min || v > max) storeValue(i, defaultValue);  // the mirror follows value 0
  }
  clearBusy();
}

void HvTable::separateEqualNeighbours() {
  if (values == nullptr || !hasFlags(kNoEqualNeighbours)) return;
  raiseBusy();
  for (int i = 1; i < count; ++i) {
    const float v = valueAt(i);
    if (v == valueAt(i - 1)) storeValue(i, v > max - 0.0001f ? v - 0.0001f : v + 0.0001f);
  }
  // The mirror stays value 0: separating it from the last value alone would
  // make reads between the last and the first step blend towards a value
  // that is not there.
  storeValue(0, valueAt(0));
  clearBusy();
}

void HvTable::smooth(int from, int to) {
  if (values == nullptr) return;
  const int first = std::max(from, 1);
  const int end = std::min(to, count);
  if (first >= end) return;
  raiseBusy();
  for (int i = first; i < end; ++i)
    storeValue(i, 0.1f * valueAt(i - 1) + 0.8f * valueAt(i) + 0.1f * valueAt(i + 1));
  clearBusy();
}

void HvTable::markAsCopySource() { tableCopySource.store(this); }

void HvTable::pasteFromCopySource() {
  HvTable* source = tableCopySource.load();
  if (source == nullptr || source == this || source->getCount() != count) return;
  for (int i = 0; i < count; ++i) setStep(i, source->readStep(i));
}
