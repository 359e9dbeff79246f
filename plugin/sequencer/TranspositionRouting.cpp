#include "plugin/sequencer/TranspositionRouting.h"

#include "plugin/values/DerivedNodes.h"

void TranspositionRouting::route() {
  const bool keyHeld = transposeKey >= 0.0f;
  const float modeValue = selectAbove(keyboardMode, transposeKey - 12.0f, transposeKey);
  keyValue = keyHeld && !(recording > 0.0f) ? modeValue : kNoTransposition;
  semitoneTransposition = selectAbove(transpositionMode, kNoTransposition, keyValue);
  scaleStepTransposition = selectAbove(transpositionMode, keyValue, kNoTransposition);
}

void TranspositionRouting::computeRecordingValue() {
  const float offset = selectAbove(keyboardMode, 24.0f, 12.0f);
  recordingValue = clampValue(transposeKey - offset, -12.0f, 12.0f);
}
