#include "widgets/lanes/HvListLine.h"

#include <algorithm>
#include <cmath>

#include "foundation/HvCopyHelper.h"

HvListLine::HvListLine(HvSystemInfo* system, int steps, int rows, bool unregistered)
    : HvStepLine(system, steps, rows, unregistered) {
  registerWith(system);
}

void HvListLine::init() { fillCurrentRow(defaultValue); }

void HvListLine::cycleStepUp(int i) {
  if (i < 0 || i >= getSteps()) return;
  const float v = getStep(i) + 1.0f;
  setStep(i, v >= max.load() ? 0.0f : v);
}

void HvListLine::cycleStepDown(int i) {
  if (i < 0 || i >= getSteps()) return;
  const float v = getStep(i);
  setStep(i, v <= 0.0f ? max.load() - 1.0f : v - 1.0f);
}

int HvListLine::stepUp(int from, int to) {
  const int end = std::clamp(to, 0, getSteps());
  for (int i = std::max(from, 0); i < end; ++i) cycleStepUp(i);
  return end;
}

int HvListLine::stepDown(int from, int to) {
  const int end = std::clamp(to, 0, getSteps());
  for (int i = std::max(from, 0); i < end; ++i) cycleStepDown(i);
  return end;
}

void HvListLine::setStepNormalised(int step, float v) {
  setStep(step, std::trunc((max.load() - 1.0f) * v + 0.5f));
}

float HvListLine::randomValue(float r) const { return std::trunc(r * (max.load() - 1.0f)); }

HvCopyHelper& HvListLine::copyStore() const { return listLineCopyStore(); }

HvCopyHelper& HvListLine::laneStore() const { return listLineLaneStore(); }

HvStepLine* HvListLine::newLineOfSameShape() const { return new HvListLine(system, getSteps(), getRowCount(), true); }
