#include "plugin/model/PatternParameters.h"

#include <algorithm>

#include "plugin/values/DerivedNodes.h"
#include "plugin/values/EngineInterfaces.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

std::array<std::atomic<float>, kPatternParameterCount> clipboardValues{};
std::atomic<bool> clipboardFilled{false};

int heldPosition(int position) { return std::clamp(position, 0, kPatternParameterCount); }

}  // namespace

void PatternClipboard::store(const std::array<float, kPatternParameterCount>& values) {
  for (int i = 0; i < kPatternParameterCount; ++i) clipboardValues[i].store(values[i], kRelaxed);
  clipboardFilled.store(true, std::memory_order_release);
}

bool PatternClipboard::load(std::array<float, kPatternParameterCount>& values) {
  if (!clipboardFilled.load(std::memory_order_acquire)) return false;
  for (int i = 0; i < kPatternParameterCount; ++i) values[i] = clipboardValues[i].load(kRelaxed);
  return true;
}

bool PatternClipboard::filled() { return clipboardFilled.load(std::memory_order_acquire); }

void PatternClipboard::clear() {
  clipboardFilled.store(false, std::memory_order_release);
  for (auto& v : clipboardValues) v.store(0.0f, kRelaxed);
}

PatternParameters::PatternParameters(ParameterSink& sink) : sink_(sink) {}

int PatternParameters::positionOf(int index) {
  if (index < 0) return -1;
  const auto found = std::find(kPatternParameterTags.begin(), kPatternParameterTags.end(), index);
  return found == kPatternParameterTags.end() ? -1 : static_cast<int>(found - kPatternParameterTags.begin());
}

void PatternParameters::storeParameter(int index, float v) {
  const int position = positionOf(index);
  if (position >= 0) setValue(currentPattern.load(kRelaxed), position, v);
}

void PatternParameters::setCurrentPattern(int pattern) {
  currentPattern.store(std::clamp(pattern, 0, kPatternCount - 1), kRelaxed);
}

bool PatternParameters::selectPattern(int pattern) {
  pattern = std::clamp(pattern, 0, kPatternCount - 1);
  if (pattern == currentPattern.load(kRelaxed)) return false;
  currentPattern.store(pattern, kRelaxed);
  applyPatternParameters(kPatternParameterCount);
  return true;
}

void PatternParameters::applyPatternParameters(int count) {
  count = heldPosition(count);
  const int pattern = currentPattern.load(kRelaxed);
  // Position 24's index −1 is dispatched too: the parameter entry ignores it.
  for (int position = 0; position < count; ++position) {
    sink_.setParameter(kPatternParameterTags[position], value(pattern, position));
  }
}

void PatternParameters::copyPatternParameters() {
  std::array<float, kPatternParameterCount> row{};
  const int pattern = currentPattern.load(kRelaxed);
  for (int position = 0; position < kPatternParameterCount; ++position) row[position] = value(pattern, position);
  PatternClipboard::store(row);
}

void PatternParameters::pastePatternParameters() {
  std::array<float, kPatternParameterCount> row{};
  if (!PatternClipboard::load(row)) return;
  const int pattern = currentPattern.load(kRelaxed);
  for (int position = 0; position < kPatternParameterCount; ++position) setValue(pattern, position, row[position]);
  applyPatternParameters(kPatternParameterCount);
}

void PatternParameters::fillPatternParameters(int from, int to) {
  from = heldPosition(from);
  to = heldPosition(to);
  for (int position = from; position < to; ++position) {
    const int tag = kPatternParameterTags[position];
    if (tag < 0) continue;  // a position without a parameter keeps what it holds
    const float stored = sink_.storedValue(tag);
    for (int pattern = 0; pattern < kPatternCount; ++pattern) setValue(pattern, position, stored);
  }
}

float PatternParameters::value(int pattern, int position) const {
  return patternValues[clampIndex(pattern, kPatternCount)][clampIndex(position, kPatternParameterCount)].load(kRelaxed);
}

void PatternParameters::setValue(int pattern, int position, float v) {
  patternValues[clampIndex(pattern, kPatternCount)][clampIndex(position, kPatternParameterCount)].store(v, kRelaxed);
}
