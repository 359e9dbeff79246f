#include "widgets/lanes/HvBtnLine.h"

#include <cmath>

#include "foundation/HvCopyHelper.h"

HvBtnLine::HvBtnLine(HvSystemInfo* system, int steps, int rows, bool unregistered)
    : HvStepLine(system, steps, rows, unregistered) {
  registerWith(system);
}

void HvBtnLine::init() {
  if (alternate == 0) {
    fillAllRows(defaultValue);
    return;
  }
  float v = defaultValue;
  for (int i = 0; i < getSteps(); ++i) {
    v = 1.0f - v;
    setStep(i, v);
  }
}

void HvBtnLine::cycleStepUp(int i) {
  if (i < 0 || i >= getSteps()) return;
  const float v = getStep(i);
  // At or above max, not only equal to it: a value read from a file beyond
  // max must come back into range instead of growing without end.
  setStep(i, v >= max.load() ? 0.0f : v + 1.0f);
}

void HvBtnLine::cycleStepDown(int i) {
  if (i < 0 || i >= getSteps()) return;
  const float v = getStep(i);
  setStep(i, v <= 0.0f ? max.load() : v - 1.0f);
}

void HvBtnLine::setStepNormalised(int step, float v) { setStep(step, std::trunc(max.load() * v + 0.5f)); }

float HvBtnLine::randomValue(float r) const { return std::trunc(r * max.load() + 0.5f); }

void HvBtnLine::takeRecordMax(int32_t recordMax) { max = static_cast<float>(recordMax); }

HvCopyHelper& HvBtnLine::copyStore() const { return btnLineCopyStore(); }

HvCopyHelper& HvBtnLine::laneStore() const { return btnLineLaneStore(); }

HvStepLine* HvBtnLine::newLineOfSameShape() const { return new HvBtnLine(system, getSteps(), getRowCount(), true); }
