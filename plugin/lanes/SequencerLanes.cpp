#include "plugin/lanes/SequencerLanes.h"

#include <cstddef>
#include <initializer_list>

#include "foundation/HvZone.h"
#include "plugin/lanes/BendShapes.h"
#include "plugin/lanes/DefaultLanePatterns.h"

namespace {

// The five performance lanes let the random command leave nine steps in ten
// at their first choice.
constexpr float kPerformanceZeroChance = 0.9f;

// Flag words of the lane tables: the view's display bits, with integer values
// (0x8000) on the pitch lane and interpolated reads (0x8) on the bend curves.
constexpr uint32_t kPitchLaneFlags = 0x01A28300;
constexpr uint32_t kLevelLaneFlags = 0x01220200;  // velocity and gate
constexpr uint32_t kBendShapeFlags = 0x00020208;

int heldStep(float v) {
  if (!(v > 0.0f)) return 0;  // NaN too
  if (v >= static_cast<float>(kLaneSteps)) return kLaneSteps;
  return static_cast<int>(v);
}

void configureList(HvListLine& line, float choices, int id, int laneKey, int copyKey, float zeroChance,
                   float clearValue) {
  line.max.store(choices);
  line.setId(id);
  line.setLaneKey(laneKey);
  line.setCopyKey(copyKey);
  line.density = zeroChance;
  line.defaultValue = clearValue;
}

void configureButtons(HvBtnLine& line, int laneKey, int copyKey) {
  line.defaultValue = 0.0f;
  line.init();  // every step of every pattern off
  line.max.store(1.0f);
  line.setId(1);
  line.setLaneKey(laneKey);
  line.setCopyKey(copyKey);
}

void fillRow(HvTableXY& table, int row, const std::array<float, kLaneSteps>& steps) {
  for (int column = 0; column < kLaneSteps; column += 8) {
    std::array<float, 8> group{};
    for (int i = 0; i < 8; ++i) group[static_cast<std::size_t>(i)] = steps[static_cast<std::size_t>(column + i)];
    fillRowSteps(table, row, column, group);
  }
  table.setRowPosition(static_cast<float>(row));
}

}  // namespace

void addLoopZone(HvFloatZoneContainer& loopBar, int handler, const LoopZone& zone) {
  HvFloatZoneHandler* target = loopBar.handlerAt(handler);
  if (target == nullptr) return;
  HvZone* fresh = target->createZone(0);
  if (fresh == nullptr) return;
  fresh->setRange(zone.first, zone.last);
  target->addZone(fresh);
}

void configureLoopBar(HvFloatZoneContainer& loopBar, int copyKey, const PatternLoopZones& zones) {
  loopBar.setRandomZoneLimit(kLaneSteps);
  loopBar.setCopyKey(copyKey);
  for (int pattern = 0; pattern < kLanePatterns; ++pattern) {
    addLoopZone(loopBar, pattern, zones[static_cast<std::size_t>(pattern)]);
  }
}

StepSpan LaneRange::steps() const {
  const int end = heldStep(to.load(std::memory_order_relaxed));
  if (end == 0) return {0, kLaneSteps};
  const int first = heldStep(from.load(std::memory_order_relaxed));
  return {first < end ? first : end, end};
}

void fillRowSteps(HvTableXY& table, int row, int column, const std::array<float, 8>& values) {
  HvTable* target = table.getRow(row);
  if (target == nullptr) return;
  for (int i = 0; i < 8; ++i) target->setRawValue(column + i, values[static_cast<std::size_t>(i)]);
}

SequencerLanes::SequencerLanes(HvSystemInfo* system)
    : repeatLane(system, 8, 1, false),
      patternLoopBar(system, 0, 8, false),
      patternChainLane(system, 8, 1, false),
      pitchLoopBar(system, 0, kLanePatterns, false),
      performanceLoopBar(system, 0, kLanePatterns, false),
      randomLane(system, kLaneSteps, kLanePatterns, false),
      pitchLane(system, kLaneSteps, 1, false),
      pitchLockLane(system, kLaneSteps, kLanePatterns, false),
      rollLane(system, kLaneSteps, kLanePatterns, false),
      rollVelocityTable(system, 4, 0, false),
      velocityLoopBar(system, 0, kLanePatterns, false),
      gateLoopBar(system, 0, kLanePatterns, false),
      muteLane(system, kLaneSteps, kLanePatterns, false),
      velocityLane(system, kLaneSteps, 1, false),
      gateLane(system, kLaneSteps, 1, false),
      chordLane(system, kLaneSteps, kLanePatterns, false),
      octaveLane(system, kLaneSteps, kLanePatterns, false),
      pitchBendLane(system, kLaneSteps, kLanePatterns, false),
      bendShapeTable(system, kLaneSteps, 0, false) {}

void SequencerLanes::configure() {
  // 1, 2: the pattern chain, with its loop over the first four slots.
  configureList(repeatLane, 16.0f, 0, HvInitInterface::kNoKey, 745, 0.0f, 8.0f);
  patternLoopBar.setRandomZoneLimit(16);
  patternLoopBar.setCopyKey(766);
  addLoopZone(patternLoopBar, 0, kPatternChainLoopZone);
  configureList(patternChainLane, 16.0f, 0, HvInitInterface::kNoKey, 701, 0.0f, 8.0f);

  // 3, 4
  configureLoopBar(pitchLoopBar, 667, kPitchLoopZones);
  configureLoopBar(performanceLoopBar, 1060, kPerformanceLoopZones);
  configureList(randomLane, 17.0f, 1, 7, 1024, kPerformanceZeroChance, 0.0f);

  // 5: the pitch group. A cleared pitch step holds 0.5, between two degrees.
  configureLaneTable(pitchLane, -12.0f, 12.0f, 0.5f, 1, 2220, kPitchLaneFlags);
  pitchLane.setRowCount(kLanePatterns);
  for (const LanePatternRow& row : kDefaultPitchPatterns) fillRow(pitchLane, row.pattern, row.steps);
  configureButtons(pitchLockLane, 0, 2272);

  // 6, 7
  configureList(rollLane, 18.0f, 1, 6, 2130, kPerformanceZeroChance, 0.0f);
  configureLoopBar(velocityLoopBar, 2408, kVelocityLoopZones);
  configureLoopBar(gateLoopBar, 2564, kGateLoopZones);

  // 8, 9: the velocity group.
  configureButtons(muteLane, 1, 2372);
  configureLaneTable(velocityLane, 0.0f, 1.0f, 0.0f, 3, 2494, kLevelLaneFlags);
  velocityLane.setRowCount(kLanePatterns);
  for (const LanePatternRow& row : kDefaultVelocityPatterns) fillRow(velocityLane, row.pattern, row.steps);

  // 10: the gate lane; velocity and gate share lane key 3, so a lane copy of
  // one pastes into the other.
  configureLaneTable(gateLane, 0.0f, 1.0f, 0.5f, 3, 2624, kLevelLaneFlags);
  gateLane.setRowCount(kLanePatterns);
  fillGatePatterns();

  // 11
  configureList(chordLane, 54.0f, 1, 5, 2070, kPerformanceZeroChance, 0.0f);
  configureList(octaveLane, 4.0f, 1, 2, 2683, kPerformanceZeroChance, 0.0f);
  configureList(pitchBendLane, 20.0f, 1, 4, 2714, kPerformanceZeroChance, 0.0f);

  // 12
  configureLaneTable(bendShapeTable, -1.0f, 1.0f, 0.0f, HvInitInterface::kNoKey, 2772, kBendShapeFlags);
  bendShapeTable.setRowCount(kBendShapeCount);
  fillBendShapes();

  // The fills leave each table on the row filled last; the engine points the
  // lanes at the current pattern only once it runs, so until then the editor
  // would show and edit pattern 4 (pitch, velocity) or 15 (gate) as if it
  // were pattern 0.
  pointAtPattern(0.0f);
  bendShapeTable.setRowPosition(0.0f);
}

void configureLaneTable(HvTableXY& table, float minimum, float maximum, float clearValue, int laneKey,
                                    int copyKey, uint32_t flagWord) {
  HvTable* firstRow = table.getRow(0);
  table.max = maximum;
  table.min = minimum;
  if (firstRow != nullptr) {
    firstRow->max = maximum;
    firstRow->min = minimum;
  }
  table.defaultValue = clearValue;
  table.setLaneKey(laneKey);
  table.setCopyKey(copyKey);
  table.flags.store(flagWord, std::memory_order_release);
  if (firstRow != nullptr) firstRow->flags.store(flagWord, std::memory_order_release);
}

void SequencerLanes::fillGatePatterns() {
  for (int pattern = 0; pattern < kLanePatterns; ++pattern) {
    std::array<float, kLaneSteps> steps{};
    steps.fill(kDefaultGateValue);
    for (const LaneStepValue& exception : kDefaultGateExceptions) {
      if (exception.pattern == pattern) steps[static_cast<std::size_t>(exception.step)] = exception.value;
    }
    fillRow(gateLane, pattern, steps);
  }
}

void SequencerLanes::forgetRecordedRows() {
  for (HvStepLine* line : std::initializer_list<HvStepLine*>{&pitchLockLane, &muteLane, &randomLane, &rollLane,
                                                              &chordLane, &octaveLane, &pitchBendLane}) {
    line->recordRow.store(-1);
  }
}

int SequencerLanes::recordedRow() const {
  // Every step line is written at the same current row; the first one read tells.
  for (const HvStepLine* line : std::initializer_list<const HvStepLine*>{&pitchLockLane, &muteLane, &randomLane,
                                                                          &rollLane, &chordLane, &octaveLane,
                                                                          &pitchBendLane}) {
    const int row = line->recordRow.load();
    if (row >= 0) return row;
  }
  return -1;
}

void SequencerLanes::fillBendShapes() {
  // Rows 21..29 are reserved curves: setRowCount left them at 0.
  for (int shape = 0; shape <= 20; ++shape) fillRow(bendShapeTable, shape, bendShapeCurve(shape));
}

void SequencerLanes::pointAtPattern(float pattern) {
  float held = pattern > 0.0f ? pattern : 0.0f;  // NaN too
  if (held > static_cast<float>(kLanePatterns - 1)) held = static_cast<float>(kLanePatterns - 1);
  const int row = static_cast<int>(held);
  for (HvTableXY* table : {&pitchLane, &velocityLane, &gateLane}) table->setRowPosition(held);
  // Every tick points at the pattern; a row that already holds it is left
  // alone, which spares the audio thread a full fence per store.
  const auto point = [row](std::atomic<int>& at) {
    if (at.load(std::memory_order_relaxed) != row) at.store(row);
  };
  for (HvStepLine* line : std::initializer_list<HvStepLine*>{&pitchLockLane, &muteLane, &randomLane, &rollLane,
                                                              &chordLane, &octaveLane, &pitchBendLane}) {
    point(line->currentRow);
    point(line->playRow);
  }
}
