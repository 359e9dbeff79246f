// The sequencer lanes as a new instance holds them: each lane's shape,
// range, keys and identity, the default patterns, the initial loop zones,
// the step range of the lane commands, and the links of the lanes, loop bars
// and mouse areas to their descriptors.

#include "plugin/lanes/SequencerLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "foundation/HvZone.h"
#include "plugin/HvUniClient.h"
#include "plugin/model/RegistrationTables.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

class ConfiguredLanes : public ::testing::Test {
 protected:
  ConfiguredLanes() { lanes.configure(); }

  HvSystemInfo system{4, nullptr, nullptr};
  SequencerLanes lanes{&system};
};

std::vector<float> rowOf(HvTableXY& table, int row) {
  std::vector<float> values;
  for (int step = 0; step < kLaneSteps; ++step) values.push_back(table.getStepInRow(step, row));
  return values;
}

// The registered lanes and loop bars, in registration order, without the
// loop bars' handlers (they register too, with id -1).
std::vector<const HvInitInterface*> registeredLanes(const HvSystemInfo& system) {
  std::vector<const HvInitInterface*> lanes;
  for (const HvInitInterface* lane : system.lanes) {
    if (lane->getId() != -1) lanes.push_back(lane);
  }
  return lanes;
}

std::vector<float> padded(std::vector<float> head, float rest = 0.0f) {
  head.resize(kLaneSteps, rest);
  return head;
}

struct TableLaneCase {
  const char* name;
  HvTableXY SequencerLanes::*lane;
  int rows;
  float min;
  float max;
  float clearValue;
  int id;
  int laneKey;
  int copyKey;
  uint32_t flags;
};

TEST_F(ConfiguredLanes, TableLanesTakeTheirRangeKeysAndFlagWordOnTheLaneAndEveryRow) {
  const TableLaneCase cases[] = {
      {"pitch", &SequencerLanes::pitchLane, 16, -12.0f, 12.0f, 0.5f, 1, 1, 2220, 0x01A28300},
      {"velocity", &SequencerLanes::velocityLane, 16, 0.0f, 1.0f, 0.0f, 1, 3, 2494, 0x01220200},
      {"gate", &SequencerLanes::gateLane, 16, 0.0f, 1.0f, 0.5f, 1, 3, 2624, 0x01220200},
      {"bend shapes", &SequencerLanes::bendShapeTable, 30, -1.0f, 1.0f, 0.0f, 0, -1, 2772, 0x00020208},
  };
  for (const TableLaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    HvTableXY& lane = lanes.*c.lane;
    EXPECT_EQ(lane.getCount(), kLaneSteps);
    ASSERT_EQ(lane.getRowCount(), c.rows);
    EXPECT_EQ(lane.min, c.min);
    EXPECT_EQ(lane.max, c.max);
    EXPECT_EQ(lane.defaultValue, c.clearValue);
    EXPECT_EQ(lane.getId(), c.id);
    EXPECT_EQ(lane.getLaneKey(), c.laneKey);
    EXPECT_EQ(lane.getCopyKey(), c.copyKey);
    EXPECT_EQ(lane.flags.load(), c.flags);
    // Row 0 takes the bounds and the flag word before the rows are made;
    // the rows made after it take the lane's bounds.
    for (int row = 0; row < c.rows; ++row) {
      const HvTable* table = lane.getRow(row);
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(table->min, c.min) << row;
      EXPECT_EQ(table->max, c.max) << row;
      EXPECT_EQ(table->getCount(), kLaneSteps) << row;
    }
    EXPECT_EQ(lane.getRow(0)->flags.load(), c.flags);
  }
  EXPECT_TRUE(lanes.pitchLane.hasFlags(HvTable::kIntegerValues));
  EXPECT_TRUE(lanes.bendShapeTable.hasFlags(HvTable::kInterpolate));
}

struct LineLaneCase {
  const char* name;
  HvStepLine* line;
  bool buttons;
  int steps;
  int rows;
  float max;
  float zeroChance;
  float clearValue;
  int id;
  int laneKey;
  int copyKey;
};

TEST_F(ConfiguredLanes, ButtonAndListLanesTakeTheirChoicesKeysAndZeroChance) {
  const LineLaneCase cases[] = {
      {"pitch lock", &lanes.pitchLockLane, true, 32, 16, 1.0f, 0.0f, 0.0f, 1, 0, 2272},
      {"mute", &lanes.muteLane, true, 32, 16, 1.0f, 0.0f, 0.0f, 1, 1, 2372},
      {"octave", &lanes.octaveLane, false, 32, 16, 4.0f, 0.9f, 0.0f, 1, 2, 2683},
      {"pitch bend", &lanes.pitchBendLane, false, 32, 16, 20.0f, 0.9f, 0.0f, 1, 4, 2714},
      {"chord", &lanes.chordLane, false, 32, 16, 54.0f, 0.9f, 0.0f, 1, 5, 2070},
      {"roll", &lanes.rollLane, false, 32, 16, 18.0f, 0.9f, 0.0f, 1, 6, 2130},
      {"random", &lanes.randomLane, false, 32, 16, 17.0f, 0.9f, 0.0f, 1, 7, 1024},
      {"pattern chain", &lanes.patternChainLane, false, 8, 1, 16.0f, 0.0f, 8.0f, 0, -1, 701},
      {"repeat", &lanes.repeatLane, false, 8, 1, 16.0f, 0.0f, 8.0f, 0, -1, 745},
  };
  for (const LineLaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    HvStepLine& line = *c.line;
    EXPECT_EQ(dynamic_cast<HvBtnLine*>(&line) != nullptr, c.buttons);
    EXPECT_EQ(line.getSteps(), c.steps);
    EXPECT_EQ(line.getRowCount(), c.rows);
    EXPECT_EQ(line.max.load(), c.max);
    EXPECT_FLOAT_EQ(line.density, c.zeroChance);
    EXPECT_EQ(line.defaultValue, c.clearValue);
    EXPECT_EQ(line.getId(), c.id);
    EXPECT_EQ(line.getLaneKey(), c.laneKey);
    EXPECT_EQ(line.getCopyKey(), c.copyKey);
    // No lock, no mute, the first choice: every step of every row holds 0.
    for (int row = 0; row < c.rows; ++row) {
      const float* values = line.rowValues(row);
      ASSERT_NE(values, nullptr);
      EXPECT_TRUE(std::all_of(values, values + c.steps, [](float v) { return v == 0.0f; })) << row;
    }
  }
}

TEST_F(ConfiguredLanes, EveryCopyKeyIsDistinct) {
  std::vector<int> keys;
  for (const HvInitInterface* lane : system.lanes) {
    if (lane->hasCopyKey()) keys.push_back(lane->getCopyKey());
  }
  EXPECT_EQ(keys.size(), 18u);  // 13 lanes and 5 loop bars; the roll velocities keep none
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

TEST_F(ConfiguredLanes, LanesRegisterInConstructionOrderAndOnlyTheStepLanesHaveIdOne) {
  const std::vector<const HvInitInterface*> expected{
      &lanes.repeatLane,    &lanes.patternLoopBar,  &lanes.patternChainLane, &lanes.pitchLoopBar,
      &lanes.performanceLoopBar, &lanes.randomLane, &lanes.pitchLane,        &lanes.pitchLockLane,
      &lanes.rollLane,      &lanes.rollVelocityTable, &lanes.velocityLoopBar, &lanes.gateLoopBar,
      &lanes.muteLane,      &lanes.velocityLane,    &lanes.gateLane,         &lanes.chordLane,
      &lanes.octaveLane,    &lanes.pitchBendLane,   &lanes.bendShapeTable,
  };
  const std::vector<const HvInitInterface*> registered = registeredLanes(system);
  ASSERT_EQ(registered.size(), expected.size());
  int idOne = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(registered[i], expected[i]) << i;
    idOne += registered[i]->getId() == 1;
  }
  EXPECT_EQ(idOne, 10);  // the ten lanes of 32 steps
}

TEST_F(ConfiguredLanes, LoopBarsTakeTheirKeysAndRandomZoneLimits) {
  struct Case {
    const char* name;
    HvFloatZoneContainer* loopBar;
    int handlers;
    int limit;
    int copyKey;
  };
  const Case cases[] = {
      {"pitch", &lanes.pitchLoopBar, 16, 32, 667},         {"velocity", &lanes.velocityLoopBar, 16, 32, 2408},
      {"gate", &lanes.gateLoopBar, 16, 32, 2564},          {"performance", &lanes.performanceLoopBar, 16, 32, 1060},
      {"pattern chain", &lanes.patternLoopBar, 8, 16, 766},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.loopBar->getHandlerCount(), c.handlers);
    EXPECT_EQ(c.loopBar->getRandomZoneLimit(), c.limit);
    EXPECT_EQ(c.loopBar->getCopyKey(), c.copyKey);
    EXPECT_EQ(c.loopBar->getId(), 0);
  }
}

// The single zone of `loopBar`'s handler `handler` as {low, high}; {-1, -1} without exactly one.
std::pair<int, int> zoneOf(const HvFloatZoneContainer& loopBar, int handler) {
  const HvFloatZoneHandler* h = loopBar.handlerAt(handler);
  if (h == nullptr || h->zoneCount() != 1) return {-1, -1};
  const HvZone* zone = h->zoneAt(0);
  return {zone->getLow(), zone->getHigh()};
}

TEST_F(ConfiguredLanes, EachPatternHasItsInitialLoopZone) {
  const std::pair<int, int> eight{0, 7};
  const std::pair<int, int> fromSeven{7, 14};
  const std::pair<int, int> whole{0, 31};
  for (int pattern = 0; pattern < kLanePatterns; ++pattern) {
    SCOPED_TRACE(pattern);
    const bool pitchFromSeven = pattern == 1 || pattern == 13;
    EXPECT_EQ(zoneOf(lanes.pitchLoopBar, pattern), pattern == 3 ? whole : pitchFromSeven ? fromSeven : eight);
    EXPECT_EQ(zoneOf(lanes.velocityLoopBar, pattern), pattern == 0 ? whole : eight);
    EXPECT_EQ(zoneOf(lanes.gateLoopBar, pattern), eight);
    EXPECT_EQ(zoneOf(lanes.performanceLoopBar, pattern), eight);
  }
  // The pattern chain loops over its first four slots; its other handlers hold no zone.
  EXPECT_EQ(zoneOf(lanes.patternLoopBar, 0), (std::pair<int, int>{0, 3}));
  for (int slot = 1; slot < 8; ++slot) EXPECT_EQ(lanes.patternLoopBar.handlerAt(slot)->zoneCount(), 0) << slot;
}

TEST_F(ConfiguredLanes, DefaultPitchAndVelocityPatternsAndUnfilledRowsAtZero) {
  EXPECT_EQ(rowOf(lanes.pitchLane, 0), padded({4, 3, 3, 1, -1, -2, 1, 4}));
  EXPECT_EQ(rowOf(lanes.pitchLane, 4), padded({0, 0, 0, 5, 0, -6, -4, -3}));
  EXPECT_EQ(rowOf(lanes.velocityLane, 0), padded({0.953846f}));
  EXPECT_EQ(rowOf(lanes.velocityLane, 1), padded({0.676923f, 0.676923f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.615385f,
                                                  0.646154f, 0.630769f}));
  EXPECT_EQ(rowOf(lanes.velocityLane, 4), padded({0.815385f, 0.523077f, 0.523077f, 0.507692f, 0.446154f,
                                                  0.446154f, 0.6f, 0.692308f}));
  // A row no fill touched holds 0, although the pitch lane clears to 0.5.
  for (int row = 0; row < kLanePatterns; ++row) {
    if (row != 0 && row != 4) {
      EXPECT_EQ(rowOf(lanes.pitchLane, row), padded({})) << row;
    }
    if (row != 0 && row != 1 && row != 4) {
      EXPECT_EQ(rowOf(lanes.velocityLane, row), padded({})) << row;
    }
  }
  // Step 0's mirror follows the raw fill, so interpolated reads past the end wrap to it.
  EXPECT_EQ(lanes.pitchLane.getRow(0)->rawValue(kLaneSteps), 4.0f);
}

TEST_F(ConfiguredLanes, DefaultGatePatternsHoldAHalfExceptTheListedSteps) {
  std::vector<float> pattern0(kLaneSteps, 0.5f);
  const float shaped[] = {0.507692f, 0.246154f, 0.184615f, 0.215385f, 0.323077f, 0.553846f, 0.630769f};
  std::copy(std::begin(shaped), std::end(shaped), pattern0.begin());
  pattern0[14] = pattern0[15] = pattern0[16] = 0.507692f;
  std::vector<float> pattern1(kLaneSteps, 0.5f);
  pattern1[4] = 0.507692f;
  std::vector<float> pattern3(kLaneSteps, 0.5f);
  pattern3[0] = pattern3[14] = pattern3[15] = pattern3[16] = 0.507692f;
  for (int row = 0; row < kLanePatterns; ++row) {
    const std::vector<float>& expected =
        row == 0 ? pattern0 : row == 1 ? pattern1 : row == 3 ? pattern3 : std::vector<float>(kLaneSteps, 0.5f);
    EXPECT_EQ(rowOf(lanes.gateLane, row), expected) << row;
  }
}

TEST_F(ConfiguredLanes, EveryLaneShowsPatternZeroAfterTheFills) {
  for (HvTableXY* table : {&lanes.pitchLane, &lanes.velocityLane, &lanes.gateLane, &lanes.bendShapeTable}) {
    EXPECT_EQ(table->getRowPosition(), 0.0f);
    EXPECT_EQ(table->getCurrentRow(), 0);
  }
  EXPECT_EQ(lanes.pitchLane.readStep(0), 4.0f);
  EXPECT_EQ(lanes.pitchLockLane.currentRowIndex(), 0);
}

TEST_F(ConfiguredLanes, PointingAtAPatternMovesTablesAndLinesAndHoldsItToTheRows) {
  lanes.pointAtPattern(4.0f);
  EXPECT_EQ(lanes.pitchLane.readStep(3), 5.0f);
  EXPECT_EQ(lanes.muteLane.currentRowIndex(), 4);
  EXPECT_EQ(lanes.chordLane.playRowIndex(), 4);
  for (float outside : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    lanes.pointAtPattern(outside);
    EXPECT_EQ(lanes.gateLane.getCurrentRow(), 0);
    EXPECT_EQ(lanes.rollLane.currentRow.load(), 0);
  }
  lanes.pointAtPattern(99.0f);
  EXPECT_EQ(lanes.velocityLane.getCurrentRow(), 15);
  EXPECT_EQ(lanes.randomLane.currentRow.load(), 15);
}

TEST(LaneRange, TruncatesBothEndsAndHoldsThemToTheRow) {
  struct Case {
    float from;
    float to;
    int expectedFrom;
    int expectedTo;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.0f, 8.0f, 0, 8},     {7.0f, 15.0f, 7, 15},  {2.9f, 6.7f, 2, 6},  // as latched, truncated
      {0.0f, 0.0f, 0, 32},    {5.0f, 0.0f, 0, 32},                         // nothing latched: the whole row
      {-4.0f, 40.0f, 0, 32},  {nan, 8.0f, 0, 8},     {3.0f, nan, 0, 32},  // held to 0..32, NaN as 0
      {20.0f, 10.0f, 10, 10},                                              // start past the end: empty
  };
  for (const Case& c : cases) {
    LaneRange range;
    range.set(c.from, c.to);
    const StepSpan span = range.steps();
    EXPECT_EQ(span.from, c.expectedFrom) << c.from << ".." << c.to;
    EXPECT_EQ(span.to, c.expectedTo) << c.from << ".." << c.to;
  }
}

TEST(FillRowSteps, WritesEightRawValuesAndLeavesOtherRowsAndOutsideStepsAlone) {
  HvSystemInfo system{4, nullptr, nullptr};
  HvTableXY table(&system, 32, 1, true);
  table.min = 0.0f;
  table.max = 1.0f;
  table.setRowCount(2);
  fillRowSteps(table, 1, 28, {5.0f, -2.0f, 0.25f, 0.5f, 7.0f, 8.0f, 9.0f, 10.0f});  // beyond the bounds: raw
  EXPECT_EQ(table.getStepInRow(28, 1), 5.0f);
  EXPECT_EQ(table.getStepInRow(29, 1), -2.0f);
  EXPECT_EQ(table.getStepInRow(31, 1), 0.5f);
  EXPECT_EQ(table.getStepInRow(28, 0), 0.0f);
  fillRowSteps(table, 2, 0, {1, 1, 1, 1, 1, 1, 1, 1});  // no such row
  fillRowSteps(table, -1, 0, {1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(table.getRowCount(), 2);
}

// --- In the plug-in ------------------------------------------------------------------------

using LaneLinks = testing_support::PluginModelTest;

bool holdsKind(const HvChunkableClass* object, StateRecordKind kind) {
  switch (kind) {
    case StateRecordKind::tableXY: return dynamic_cast<const HvTableXY*>(object) != nullptr;
    case StateRecordKind::listLine: return dynamic_cast<const HvListLine*>(object) != nullptr;
    case StateRecordKind::btnLine: return dynamic_cast<const HvBtnLine*>(object) != nullptr;
    case StateRecordKind::zoneContainer: return dynamic_cast<const HvFloatZoneContainer*>(object) != nullptr;
    case StateRecordKind::mouseArea: return dynamic_cast<const HvMouseAreaChunk*>(object) != nullptr;
    case StateRecordKind::value: return object == nullptr;
  }
  return false;
}

TEST_F(LaneLinks, EveryLaneDescriptorIsLinkedToAnObjectOfItsKindAndNoObjectTwice) {
  auto plugin = makePlugin();
  std::vector<std::pair<int, StateRecordKind>> objects;
  for (const StateListEntry& entry : kStateListBank0) objects.emplace_back(entry.tag, entry.record);
  for (const UnstoredDescriptorEntry& entry : kUnstoredDescriptorTable) objects.emplace_back(entry.tag, entry.record);
  std::vector<const HvChunkableClass*> linked;
  for (const auto& [tag, kind] : objects) {
    if (kind == StateRecordKind::value) continue;
    const ControlDescriptor* d = plugin->descriptorOf(tag);
    ASSERT_NE(d, nullptr) << tag;
    EXPECT_TRUE(d->linkedObject != nullptr && holdsKind(d->linkedObject, kind)) << tag;
    EXPECT_EQ(d->valuePointer, nullptr) << tag;
    linked.push_back(d->linkedObject);
  }
  EXPECT_EQ(linked.size(), 40u);  // 16 tables, 7 list lines, 2 button lines, 13 loop bars, 2 mouse areas
  std::sort(linked.begin(), linked.end());
  EXPECT_EQ(std::adjacent_find(linked.begin(), linked.end()), linked.end());

  const SequencerLanes& lanes = plugin->sequencerLanes;
  EXPECT_EQ(plugin->descriptorOf(397)->linkedObject, &lanes.pitchLane);
  EXPECT_EQ(plugin->descriptorOf(397)->stateId, 64);
  EXPECT_EQ(plugin->descriptorOf(336)->linkedObject, &lanes.bendShapeTable);
  EXPECT_EQ(plugin->descriptorOf(336)->stateId, -1);  // the curves always come from the model build
  EXPECT_EQ(plugin->descriptorOf(347)->linkedObject, &lanes.patternLoopBar);
  EXPECT_EQ(plugin->descriptorOf(511)->linkedObject, &lanes.performanceLoopBar);
  EXPECT_EQ(plugin->descriptorOf(89)->linkedObject, &plugin->trackAndDisplayLanes.tracks[0].stepTable);
  EXPECT_EQ(plugin->descriptorOf(299)->linkedObject, &plugin->trackAndDisplayLanes.tracks[7].loopBar);
  EXPECT_EQ(plugin->descriptorOf(548)->linkedObject, &plugin->mouseAreas.keyboardArea);
  EXPECT_EQ(plugin->descriptorOf(358)->linkedObject, &plugin->mouseAreas.patternLockArea);
  for (int i = 0; i < MouseAreaValues::kCount; ++i) {
    EXPECT_EQ(plugin->mouseAreas.keyboardArea.targets[i], &plugin->keyboardAreaValues.values[i]) << i;
    EXPECT_EQ(plugin->mouseAreas.patternLockArea.targets[i], &plugin->patternLockAreaValues.values[i]) << i;
  }
}

TEST_F(LaneLinks, ThePlugInsLanesAreConfiguredAndRegisteredWithItsContext) {
  auto plugin = makePlugin();
  EXPECT_EQ(plugin->sequencerLanes.pitchLane.getRowCount(), 16);
  EXPECT_EQ(plugin->sequencerLanes.pitchLane.getStepInRow(0, 0), 4.0f);
  // 19 lanes, then the eight tracks (loop bar, step table) and the three display tables.
  const std::vector<const HvInitInterface*> registered = registeredLanes(plugin->system);
  ASSERT_EQ(registered.size(), 19u + 16u + 3u);
  EXPECT_EQ(registered.front(), &plugin->sequencerLanes.repeatLane);
  EXPECT_EQ(registered[19], &plugin->trackAndDisplayLanes.tracks[0].loopBar);
  EXPECT_EQ(registered[20], &plugin->trackAndDisplayLanes.tracks[0].stepTable);
  EXPECT_EQ(registered.back(), &plugin->trackAndDisplayLanes.gateDisplayLane);
}

}  // namespace
