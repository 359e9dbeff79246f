#include "plugin/playback/StepRoll.h"

#include "plugin/scales/ScaleLookups.h"
#include "plugin/values/DerivedNodes.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

// The note that hit positions 2 and 3 play, per kind (the seventh entry of
// each list is never selected by a kind 0..5).
constexpr std::array<int32_t, 7> kThirdHitNote{2, 2, 1, 1, 1, 0, 0};
constexpr std::array<int32_t, 7> kFourthHitNote{3, 3, 2, 0, 0, 1, 1};
// Degrees per note step by group: repeat, up, down (the fourth entry is
// what a group beyond the choices would read).
constexpr std::array<float, 4> kDirections{0.0f, 1.0f, -1.0f, -1.0f};

}  // namespace

RollChoice rollChoiceOf(float r) {
  const int32_t fromOne = clampIndex(r, kRollChoiceCount) - 1;
  RollChoice choice{};
  // Unsigned, so that r = 0 (no roll) gives kind 3 as the engine computes it.
  choice.kind = static_cast<int32_t>(static_cast<uint32_t>(fromOne) % 6u);
  choice.group = fromOne / 6;
  choice.direction = kDirections[static_cast<size_t>(clampIndex(choice.group, 4))];
  choice.positionsPerStep = choice.kind == 1 ? 3.0f : 4.0f;
  return choice;
}

int32_t rollNoteAt(int32_t kind, int32_t position) {
  const auto k = static_cast<size_t>(clampIndex(kind, 6));
  switch (clampIndex(position, kRollPositions)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return kThirdHitNote[k];
    default: return kFourthHitNote[k];
  }
}

void StepRoll::run(float r, float laneStep, const Rates& rates, bool clockRestarted, HvTableXY& shapes) {
  rollValue = static_cast<float>(clampIndex(r, kRollChoiceCount));
  choice = rollChoiceOf(rollValue);

  accumulator += choice.kind == 1 ? rates.threePositions : rates.fourPositions;
  if (!(accumulator < 4.0f)) accumulator = 0.0f;  // NaN too
  // After the addition, so that a new step starts at position 0. The clock's
  // restart counts as a new step: the first step after idling must not start
  // wherever the idle accumulator stood.
  if (laneStep != rollStep || clockRestarted) {
    rollStep = laneStep;
    accumulator = 0.0f;
  }
  position = clampIndex(accumulator, kRollPositions);

  if (rollValue != lastRollValue) {
    lastRollValue = rollValue;
    if (rolling()) {
      tableRow = static_cast<float>(choice.kind + 1);
      shapes.setRowPosition(tableRow);
    }
  }
  const float shape = shapes.readCurrentRowStep(position);
  velocityFactor = rolling() ? shape : 0.0f;
  noteNumber = rolling() ? rollNoteAt(choice.kind, position) : 0;
}

float StepRoll::playedOffset(int32_t scale, float degreePosition, float stepOffset) const {
  if (noteNumber == 0) return stepOffset;
  return scaleRollOffset(scale, degreePosition, static_cast<float>(noteNumber) * choice.direction);
}
