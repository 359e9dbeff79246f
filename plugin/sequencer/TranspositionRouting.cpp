#include "plugin/sequencer/TranspositionRouting.h"

#include "plugin/values/DerivedNodes.h"

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}  // namespace

void TranspositionRouting::route() {
  const float key = transposeKey.load(kRelaxed);
  const float mode = transpositionMode.load(kRelaxed);
  const bool keyHeld = key >= 0.0f;
  const float modeValue = selectAbove(keyboardMode.load(kRelaxed), key - 12.0f, key);
  const float value = keyHeld && !(recording.load(kRelaxed) > 0.0f) ? modeValue : kNoTransposition;
  keyValue.store(value, kRelaxed);
  semitoneTransposition.store(selectAbove(mode, kNoTransposition, value), kRelaxed);
  scaleStepTransposition.store(selectAbove(mode, value, kNoTransposition), kRelaxed);
}

void TranspositionRouting::computeRecordingValue() {
  const float offset = selectAbove(keyboardMode.load(kRelaxed), 24.0f, 12.0f);
  recordingValue.store(clampValue(transposeKey.load(kRelaxed) - offset, -12.0f, 12.0f), kRelaxed);
}
