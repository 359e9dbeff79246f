#include "plugin/lanes/LaneEdits.h"

#include <initializer_list>
#include <type_traits>

#include "plugin/values/ParameterMath.h"

namespace {

using G = LaneGroup;
using Op = LaneOperation;

}  // namespace

template <typename Lane>
void applyLaneOperation(Lane& lane, LaneOperation operation, StepSpan span) {
  constexpr bool isTable = std::is_same_v<Lane, HvTableXY>;
  constexpr bool isList = std::is_same_v<Lane, HvListLine>;
  switch (operation) {
    case Op::shiftBackward: lane.rotateLeft(span.from, span.to); break;
    case Op::shiftForward: lane.rotateRight(span.from, span.to); break;
    case Op::copy: lane.copyLane(span.from, span.to); break;
    case Op::paste: lane.pasteLane(span.from, span.to); break;
    case Op::clear:
      // A table clears its current row to its clear value, a list line its
      // current row, a button line every row.
      if constexpr (isTable) {
        lane.resetToDefault();
      } else {
        lane.init();
      }
      break;
    case Op::shiftUp:
      if constexpr (isTable) lane.shiftUp(span.from, span.to);
      break;
    case Op::shiftDown:
      if constexpr (isTable) lane.shiftDown(span.from, span.to);
      break;
    case Op::random:
      if constexpr (isTable || isList) lane.randomize();
      break;
    case Op::mutate:
      if constexpr (isTable) {
        lane.jitter();
      } else if constexpr (isList) {
        lane.varyChoices();
      }
      break;
  }
}

template void applyLaneOperation<HvTableXY>(HvTableXY&, LaneOperation, StepSpan);

const std::array<LaneCommand, kLaneCommandCount> kLaneCommands{{
    {389, G::pitch, Op::shiftBackward},
    {390, G::pitch, Op::shiftForward},
    {391, G::pitch, Op::shiftUp},
    {392, G::pitch, Op::shiftDown},
    {393, G::pitch, Op::copy},
    {394, G::pitch, Op::paste},
    {395, G::pitch, Op::clear},
    {409, G::pitch, Op::random},
    {410, G::pitch, Op::mutate},
    {414, G::velocity, Op::shiftBackward},
    {415, G::velocity, Op::shiftForward},
    {416, G::velocity, Op::shiftUp},
    {417, G::velocity, Op::shiftDown},
    {418, G::velocity, Op::copy},
    {419, G::velocity, Op::paste},
    {420, G::velocity, Op::clear},
    {451, G::velocity, Op::random},
    {452, G::velocity, Op::mutate},
    {421, G::gate, Op::shiftBackward},
    {422, G::gate, Op::shiftForward},
    {423, G::gate, Op::shiftUp},
    {424, G::gate, Op::shiftDown},
    {425, G::gate, Op::copy},
    {426, G::gate, Op::paste},
    {427, G::gate, Op::clear},
    {455, G::gate, Op::random},
    {456, G::gate, Op::mutate},
    {522, G::performance, Op::shiftBackward},
    {523, G::performance, Op::shiftForward},
    {524, G::performance, Op::copy},
    {525, G::performance, Op::paste},
    {526, G::performance, Op::clear},
    {532, G::performance, Op::random},
    {533, G::performance, Op::mutate},
}};

int laneCommandPosition(int index) {
  for (int position = 0; position < kLaneCommandCount; ++position) {
    if (kLaneCommands[static_cast<std::size_t>(position)].index == index) return position;
  }
  return -1;
}

bool writeLaneStep(SequencerLanes& lanes, int index, int step, float value) {
  HvTableXY* table = nullptr;
  HvBtnLine* buttons = nullptr;
  HvListLine* list = nullptr;
  switch (index) {
    case 337: list = &lanes.pitchBendLane; break;
    case 339: list = &lanes.chordLane; break;
    case 341: list = &lanes.octaveLane; break;
    case 388: buttons = &lanes.pitchLockLane; break;
    case 397: table = &lanes.pitchLane; break;
    case 413: buttons = &lanes.muteLane; break;
    case 430: table = &lanes.velocityLane; break;
    case 431: table = &lanes.gateLane; break;
    case 463: list = &lanes.rollLane; break;
    case 464: list = &lanes.randomLane; break;
    default: return false;
  }
  if (step < 0 || step >= kLaneSteps) return false;
  if (table != nullptr) {
    table->writeNormalised(static_cast<float>(step), value);  // clamps to 0..1 itself
  } else if (buttons != nullptr) {
    // A state or a choice is an index into the engine's tables: held to 0..1
    // here, so that no value from outside stores one past the last.
    buttons->setStepNormalised(step, clampUnit(value));
  } else {
    list->setStepNormalised(step, clampUnit(value));
  }
  return true;
}

void runLaneCommand(SequencerLanes& lanes, const LaneCommand& command) {
  const LaneOperation operation = command.operation;
  switch (command.group) {
    case G::pitch: {
      const StepSpan span = lanes.pitchRange.steps();
      applyLaneOperation(lanes.pitchLane, operation, span);
      applyLaneOperation(lanes.pitchLockLane, operation, span);
      break;
    }
    case G::velocity: {
      const StepSpan span = lanes.velocityRange.steps();
      applyLaneOperation(lanes.muteLane, operation, span);
      applyLaneOperation(lanes.velocityLane, operation, span);
      break;
    }
    case G::gate:
      applyLaneOperation(lanes.gateLane, operation, lanes.gateRange.steps());
      break;
    case G::performance: {
      const StepSpan span = lanes.performanceRange.steps();
      for (HvListLine* lane : {&lanes.randomLane, &lanes.rollLane, &lanes.chordLane, &lanes.octaveLane,
                               &lanes.pitchBendLane}) {
        applyLaneOperation(*lane, operation, span);
      }
      break;
    }
  }
}
