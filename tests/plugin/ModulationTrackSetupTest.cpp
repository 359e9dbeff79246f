// The modulation tracks as a new instance builds them: loop zones, seeds,
// step tables with track 3's rows, the track display table, the records and
// the display arrays.

#include <gtest/gtest.h>

#include <set>

#include "plugin/HvUniClient.h"
#include "plugin/lanes/DefaultLanePatterns.h"
#include "plugin/lanes/LaneEdits.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;

class ModulationTrackSetup : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
  }

  ModulationTrack& track(int k) { return plugin->modulationTracks.track(k - 1); }

  static LoopZone zoneOf(HvFloatZoneContainer& loopBar, int pattern) {
    const HvFloatZoneHandler* handler = loopBar.handlerAt(pattern);
    if (handler == nullptr) return {-1, -1};
    return {static_cast<int>(handler->lowKeys[0].load()), static_cast<int>(handler->highKeys[0].load())};
  }

  std::unique_ptr<HvUniClient> plugin;
};

TEST_F(ModulationTrackSetup, LoopBarsStartWithTheTabledZones) {
  for (int k = 1; k <= 8; ++k) {
    HvFloatZoneContainer& loopBar = track(k).modLoopZones;
    EXPECT_EQ(loopBar.getRandomZoneLimit(), 32) << k;
    for (int pattern = 0; pattern < 16; ++pattern) {
      SCOPED_TRACE(testing::Message() << "track " << k << " pattern " << pattern);
      LoopZone expected{0, 7};
      if (k == 5 && pattern < 4) expected = {0, 11};
      if (k != 1 && pattern >= 4) expected = {6, 12};
      const LoopZone zone = zoneOf(loopBar, pattern);
      EXPECT_EQ(zone.first, expected.first);
      EXPECT_EQ(zone.last, expected.last);
    }
  }
}

TEST_F(ModulationTrackSetup, TracksStartWithTheirSeedsAndCandidates) {
  const int32_t seeds[] = {10383, 14945, 8909, 32209, 9758, 24221, 18588, 6422};
  for (int k = 1; k <= 8; ++k) {
    ModulationTrack& t = track(k);
    EXPECT_EQ(t.candidates.random.state, seeds[k - 1]) << k;
    EXPECT_EQ(t.candidates.candidates.entries[2], &t.candidates.randomPosition) << k;
    EXPECT_EQ(t.candidates.candidates.entries[6], &t.candidates.quadruplePosition) << k;
    EXPECT_EQ(t.laneValueSeen, -1234.1234130859375f);
    EXPECT_EQ(t.overrideSeen, -1234.1234130859375f);
    EXPECT_EQ(t.heldValue, 0.0f);
    EXPECT_EQ(t.lastSentMidi, 0.0f);
  }
}

TEST_F(ModulationTrackSetup, StepTablesHaveTheirShapeAndKeys) {
  const int copyKeys[] = {995, 1305, 1424, 1543, 1662, 1781, 1900, 2019};
  const int loopKeys[] = {924, 1252, 1371, 1490, 1609, 1728, 1847, 1966};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    HvTableXY& table = track(k).modLane;
    EXPECT_EQ(table.getRowCount(), 16);
    EXPECT_EQ(table.getLaneKey(), 3);
    EXPECT_EQ(table.getCopyKey(), copyKeys[k - 1]);
    EXPECT_EQ(track(k).modLoopZones.getCopyKey(), loopKeys[k - 1]);
    EXPECT_EQ(table.getId(), 1);
    EXPECT_EQ(table.flags.load(), 0x01220200u);
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(table.getRow(row)->flags.load(), 0x01220200u) << row;
      EXPECT_EQ(table.getRow(row)->max, 1.0f) << row;
      EXPECT_EQ(table.getRow(row)->min, 0.0f) << row;
    }
  }
}

TEST_F(ModulationTrackSetup, TrackThreeHoldsItsFourRowsAndStandsAtTheLast) {
  HvTableXY& table = track(3).modLane;
  EXPECT_FLOAT_EQ(table.getStepInRow(0, 0), 0.026538f);
  EXPECT_FLOAT_EQ(table.getStepInRow(5, 0), 0.370769f);
  EXPECT_FLOAT_EQ(table.getStepInRow(7, 1), 0.107692f);
  EXPECT_FLOAT_EQ(table.getStepInRow(0, 2), 0.538462f);
  EXPECT_FLOAT_EQ(table.getStepInRow(31, 3), 0.462019f);
  EXPECT_EQ(table.getStepInRow(8, 0), 0.0f);   // rows 0 and 1 fill 8 steps only
  EXPECT_EQ(table.getStepInRow(31, 1), 0.0f);
  EXPECT_EQ(table.getStepInRow(3, 4), 0.0f);
  EXPECT_EQ(table.getRowPosition(), 3.0f);
  for (int k : {1, 2, 4, 5, 6, 7, 8}) {
    for (int row = 0; row < 16; ++row) {
      for (int step = 0; step < 32; ++step) ASSERT_EQ(track(k).modLane.getStepInRow(step, row), 0.0f) << k;
    }
  }
}

TEST_F(ModulationTrackSetup, TheTenLanesOnLaneKeyThreeTakeOneAnothersCopies) {
  std::vector<HvTableXY*> lanes{&plugin->sequencerLanes.velocityLane, &plugin->sequencerLanes.gateLane};
  for (int k = 1; k <= 8; ++k) lanes.push_back(&track(k).modLane);
  std::set<int> copyKeys;
  for (HvTableXY* lane : lanes) copyKeys.insert(lane->getCopyKey());
  EXPECT_EQ(copyKeys.size(), lanes.size());
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    HvTableXY& source = *lanes[i];
    HvTableXY& target = *lanes[(i + 1) % lanes.size()];
    source.setRowPosition(0.0f);
    target.setRowPosition(0.0f);
    const float marker = 0.1f + 0.05f * static_cast<float>(i);
    source.setStepInRow(2, 0, marker);
    applyLaneOperation(source, LaneOperation::copy, {0, 32});
    applyLaneOperation(target, LaneOperation::paste, {0, 32});
    EXPECT_FLOAT_EQ(target.getStepInRow(2, 0), marker) << i;
  }
}

TEST_F(ModulationTrackSetup, TrackDisplayTableShowsZeroTo127) {
  HvTableXY& display = plugin->trackAndDisplayLanes.trackDisplayTable;
  EXPECT_EQ(display.getRowCount(), 16);
  EXPECT_EQ(display.max, 127.0f);
  EXPECT_EQ(display.min, 0.0f);
  EXPECT_EQ(display.getCopyKey(), 2922);
  EXPECT_EQ(display.getLaneKey(), -1);
  EXPECT_EQ(display.getId(), 0);
  EXPECT_EQ(display.flags.load(), 0x00808000u);
  EXPECT_EQ(display.getRow(15)->flags.load(), 0x00808000u);
  EXPECT_EQ(display.getRow(15)->max, 127.0f);
  EXPECT_EQ(plugin->descriptorOf(258)->linkedObject, &display);
}

TEST_F(ModulationTrackSetup, RecordsStartAsTheTracksNeed) {
  EXPECT_EQ(plugin->record(38).derivedValue(), 0.0f);  // track 1 off
  for (int index = 39; index <= 45; ++index) {
    EXPECT_EQ(plugin->record(index).normalisedValue(), 0.5f) << index;
    EXPECT_EQ(plugin->record(index).derivedValue(), 1.0f) << index;
    EXPECT_EQ(plugin->record(index).integerValue(), 1) << index;
  }
  std::vector<int> switches{82, 83, 84, 85, 86, 87, 88, 98, 99, 236, 241, 250, 252, 253};
  for (int index = 38; index <= 45; ++index) switches.push_back(index);
  for (int index = 302; index <= 309; ++index) switches.push_back(index);
  for (int index : switches) {
    const ControlDescriptor* d = plugin->descriptorOf(index);
    ASSERT_NE(d, nullptr) << index;
    EXPECT_EQ(d->flags, ControlDescriptor::kSwitchFlag) << index;
    EXPECT_EQ(plugin->record(index).derivedValue(), index >= 39 && index <= 45 ? 1.0f : 0.0f) << index;
  }
  for (int index = 262; index <= 297; index += 5) EXPECT_EQ(plugin->record(index).integerValue(), 0) << index;
}

TEST_F(ModulationTrackSetup, DisplayArraysStartUnshown) {
  const ModulationTracks& tracks = plugin->modulationTracks;
  for (int k = 0; k < 8; ++k) EXPECT_EQ(tracks.displaySources[static_cast<std::size_t>(k)], tracks.track(k).rowValues.data());
  EXPECT_EQ(tracks.displaySources[8], tracks.track(7).rowValues.data());
  for (int i = 0; i < 32; ++i) {
    const auto s = static_cast<std::size_t>(i);
    EXPECT_EQ(tracks.lastShown[s], -1.0f);
    EXPECT_EQ(tracks.displayStepWidths[s], 1.0f);
    EXPECT_EQ(tracks.displayColumns[s], static_cast<float>(i));
  }
}

}  // namespace
