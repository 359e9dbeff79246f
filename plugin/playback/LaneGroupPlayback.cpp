#include "plugin/playback/LaneGroupPlayback.h"

#include <algorithm>
#include <cmath>

#include "plugin/values/DerivedNodes.h"

namespace {
constexpr float kLastStep = static_cast<float>(kGroupSteps - 1);
}  // namespace

void LaneGroupPlayback::readZone(int handler) {
  zoneLow = 0.0f;
  zoneHigh = kLastStep;
  if (handler < 0) return;
  const HvFloatZoneHandler* current = loopBar_->currentHandler();
  if (current == nullptr) return;
  zoneLow = current->lowKeys[0].load(std::memory_order_relaxed);
  zoneHigh = current->highKeys[0].load(std::memory_order_relaxed);
}

void LaneGroupPlayback::pointLoopBarAt(int pattern) {
  if (loopBar_ == nullptr || pattern < 0 || pattern >= loopBar_->getHandlerCount()) return;
  pointLoopBarAtHandler(pattern);
}


void LaneGroupPlayback::recompute() {
  loopWidth = loopEnd - loopStart;
  length = loopWidth == 0.0f ? 1.0f : loopWidth;
  lastIndex = length - 1.0f;
  candidates_.randomScale = length;
  candidates_.randomPosition = randomMagnitude * length;
}

void LaneGroupPlayback::evaluateAnew(const LaneGroupInputs& in, const PositionInputs& inputs, int handler) {
  evaluatedOnce_ = true;
  evaluatedInputs_ = inputs;
  // The zone acts only when the step count moves on, which evaluates.
  readZone(handler);
  latchLoop(in);
  choosePosition(in, inputs.playbackMode);
}

void LaneGroupPlayback::latchLoop(const LaneGroupInputs& in) {
  const bool ownLoop = in.loopBarMode > 0.0f;
  const auto stepCount = static_cast<float>(in.stepCount);

  // A zone from a file may lie outside the row, run backwards or hold
  // fractions: the latched loop is whole steps within the row, at least one long.
  const int first = clampIndex(zoneLow, kGroupSteps);
  const int last = std::max(clampIndex(zoneHigh, kGroupSteps), first);
  if (stepCount != endTriggerMemory) {
    endTriggerMemory = stepCount;
    if (stepCount > 0.0f) {
      loopEnd = static_cast<float>(last + 1);
      recompute();
      rangeTo = ownLoop ? loopEnd : in.globalTo;
    }
  }
  if (stepCount != startTriggerMemory) {
    startTriggerMemory = stepCount;
    if (stepCount > 0.0f) {
      loopStart = static_cast<float>(first);
      recompute();
      rangeFrom = ownLoop ? loopStart : in.globalFrom;
    }
  }
}

void LaneGroupPlayback::choosePosition(const LaneGroupInputs& in, float playbackMode) {
  PlaybackModeSelector& c = candidates_;
  c.position = unsignedModulo(in.stepCount, length);
  c.backwardPosition = lastIndex - c.position;
  if (c.position != drawPosition) {
    drawPosition = c.position;
    randomDraw = c.random.next();
    randomMagnitude = std::fabs(randomDraw);
    c.randomPosition = randomMagnitude * length;
  }
  c.doublePosition = 2.0f * c.position;
  c.triplePosition = 3.0f * c.position;
  c.quadruplePosition = 4.0f * c.position;
  selectedPosition = c.selectedPosition(playbackMode);

  const float own = unsignedModulo(selectedPosition, length) + loopStart;
  const bool ownLoop = in.loopBarMode > 0.0f;
  playPosition = static_cast<float>(clampIndex(ownLoop ? own : in.globalPlayPosition, kGroupSteps));
}
