// The five global lane buttons: they act on every step lane of the current
// pattern at once, on their release, once per release, and from the audio
// thread only at the editor's next idle pass.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <utility>
#include <vector>

#include "foundation/HvCopyHelper.h"
#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::laneRow;
using testing_support::PluginModelTest;

constexpr int kShiftBackward = 536;
constexpr int kShiftForward = 537;
constexpr int kGlobalCopy = 538;
constexpr int kGlobalPaste = 539;
constexpr int kGlobalRandom = 544;

class GlobalLaneCommands : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
    lanes = &plugin->sequencerLanes;
  }

  void click(int index) { testing_support::click(*plugin, index); }
  bool takeRedrawRequest() { return plugin->system.redrawRequest.exchange(false); }

  static std::pair<int, int> firstZone(HvFloatZoneContainer& loopBar, int handler) {
    const HvZone* zone = loopBar.handlerAt(handler)->zoneAt(0);
    return zone == nullptr ? std::pair{-1, -1} : std::pair{zone->getLow(), zone->getHigh()};
  }

  /** The id-1 lanes of 32 steps, as tables and as lines, and the twelve loop bars the global copy carries. */
  struct StepLanes {
    std::vector<HvTableXY*> tables;
    std::vector<HvStepLine*> lines;
    std::vector<HvFloatZoneContainer*> loopBars;
  };
  StepLanes stepLanes() {
    StepLanes all{{&lanes->pitchLane, &lanes->velocityLane, &lanes->gateLane},
                  {&lanes->pitchLockLane, &lanes->muteLane, &lanes->octaveLane, &lanes->pitchBendLane,
                   &lanes->chordLane, &lanes->rollLane, &lanes->randomLane},
                  {&lanes->pitchLoopBar, &lanes->performanceLoopBar, &lanes->velocityLoopBar, &lanes->gateLoopBar}};
    for (int k = 0; k < kModulationTrackCount; ++k) {
      all.tables.push_back(&plugin->modulationTracks.track(k).modLane);
      all.loopBars.push_back(&plugin->modulationTracks.track(k).modLoopZones);
    }
    return all;
  }
  /** Every lane and loop bar edits `pattern`, as the engine's tick leaves them. */
  void pointAt(int pattern) {
    lanes->pointAtPattern(static_cast<float>(pattern));
    StepLanes all = stepLanes();
    for (HvTableXY* table : all.tables) table->setRowPosition(static_cast<float>(pattern));
    for (HvFloatZoneContainer* loopBar : all.loopBars) loopBar->setEditIndex(pattern);
  }
  /** The rows of `pattern` of every lane, then the loop zone of every loop bar, in one list. */
  std::vector<std::vector<float>> contents(int pattern) {
    std::vector<std::vector<float>> rows;
    StepLanes all = stepLanes();
    for (HvTableXY* table : all.tables) rows.push_back(laneRow(*table, pattern));
    for (HvStepLine* line : all.lines) rows.push_back(laneRow(*line, pattern));
    for (HvFloatZoneContainer* loopBar : all.loopBars) {
      const auto [low, high] = firstZone(*loopBar, pattern);
      rows.push_back({static_cast<float>(low), static_cast<float>(high)});
    }
    return rows;
  }
  /** A mark of its own on step 3 of every lane and a loop of its own on every loop bar, in `pattern`. */
  void markEverything(int pattern) {
    StepLanes all = stepLanes();
    float mark = 0.02f;
    for (HvTableXY* table : all.tables) table->setStepInRow(3, pattern, mark += 0.02f);
    pointAt(pattern);
    int value = 0;
    for (HvStepLine* line : all.lines) line->setStep(3, static_cast<float>(value++ % 2 + 1));
    int low = 0;
    for (HvFloatZoneContainer* loopBar : all.loopBars) {
      loopBar->handlerAt(pattern)->zoneAt(0)->setRange(low, low + 2);
      loopBar->handlerAt(pattern)->rebuildKeyTables();
      ++low;
    }
  }
  /** Nothing copied yet, as in a process that has just started. */
  static void emptyTheCopyStores() {
    for (HvCopyHelper* store : {&tableCopyStore(), &btnLineCopyStore(), &listLineCopyStore(), &zoneStore()}) {
      store->clear();
    }
  }

  std::unique_ptr<HvUniClient> plugin;
  SequencerLanes* lanes = nullptr;
};

TEST_F(GlobalLaneCommands, ThePressOnlyStoresTheSwitchAndTheReleaseRotatesEveryWholeRowOnce) {
  const std::vector<float> pitch = laneRow(lanes->pitchLane, 0);
  lanes->pitchRange.set(0.0f, 8.0f);  // a group range the global shift ignores
  plugin->setParameter(kShiftBackward, 0.5f);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch);
  EXPECT_EQ(plugin->record(kShiftBackward).derivedValue(), 1.0f);

  const std::vector<float> velocity = laneRow(lanes->velocityLane, 0);
  takeRedrawRequest();
  plugin->setParameter(kShiftBackward, 0.0f);
  std::vector<float> rotated(pitch.begin() + 1, pitch.end());
  rotated.push_back(pitch.front());
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), rotated);  // 4, 3, 3, 1, ... gives 3, 3, 1, ..., 0, 4
  EXPECT_EQ(laneRow(lanes->velocityLane, 0).front(), velocity[1]);
  EXPECT_EQ(laneRow(lanes->velocityLane, 0).back(), velocity.front());
  EXPECT_TRUE(takeRedrawRequest());

  // A second release with nothing pressed in between runs nothing.
  plugin->setParameter(kShiftBackward, 0.0f);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), rotated);

  click(kShiftForward);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch);
}

TEST_F(GlobalLaneCommands, CopyInOnePatternAndPasteInAnotherCarriesEveryLaneAndTheLoopZones) {
  lanes->pitchLoopBar.setEditIndex(0);
  lanes->gateLoopBar.setEditIndex(0);
  lanes->pitchLockLane.setStep(6, 1.0f);
  const std::pair<int, int> pitchZone = firstZone(lanes->pitchLoopBar, 0);
  const std::pair<int, int> gateZone = firstZone(lanes->gateLoopBar, 0);
  click(kGlobalCopy);

  lanes->pointAtPattern(4.0f);
  lanes->pitchLoopBar.setEditIndex(4);
  lanes->gateLoopBar.setEditIndex(4);
  lanes->pitchLoopBar.handlerAt(4)->zoneAt(0)->setRange(20, 21);
  click(kGlobalPaste);

  EXPECT_EQ(laneRow(lanes->pitchLane, 4), laneRow(lanes->pitchLane, 0));
  EXPECT_EQ(laneRow(lanes->velocityLane, 4), laneRow(lanes->velocityLane, 0));
  EXPECT_EQ(laneRow(lanes->gateLane, 4), laneRow(lanes->gateLane, 0));
  EXPECT_EQ(laneRow(lanes->pitchLockLane, 4), laneRow(lanes->pitchLockLane, 0));
  EXPECT_EQ(lanes->pitchLockLane.getStep(6), 1.0f);
  EXPECT_EQ(firstZone(lanes->pitchLoopBar, 4), pitchZone);
  EXPECT_EQ(firstZone(lanes->gateLoopBar, 4), gateZone);

  // A paste does not use the copy up: it pastes again into another pattern.
  lanes->pointAtPattern(9.0f);
  click(kGlobalPaste);
  EXPECT_EQ(laneRow(lanes->pitchLane, 9), laneRow(lanes->pitchLane, 0));
}

TEST_F(GlobalLaneCommands, CopyAndPasteCarryEveryStepLaneAndTheTwelveLoopBars) {
  StepLanes all = stepLanes();
  int registered = 0;
  for (const HvInitInterface* lane : plugin->system.lanes) registered += lane->getId() == 1 ? 1 : 0;
  EXPECT_EQ(static_cast<std::size_t>(registered), all.tables.size() + all.lines.size());  // the list is whole
  EXPECT_EQ(all.loopBars.size(), 12u);

  markEverything(0);
  const std::vector<std::vector<float>> pattern0 = contents(0);
  ASSERT_NE(pattern0, contents(4));
  click(kGlobalCopy);
  pointAt(4);
  click(kGlobalPaste);
  EXPECT_EQ(contents(4), pattern0);
}

TEST_F(GlobalLaneCommands, APasteBeforeAnyCopyChangesNothing) {
  emptyTheCopyStores();
  markEverything(2);
  const std::vector<std::vector<float>> before = contents(2);
  takeRedrawRequest();
  click(kGlobalPaste);
  EXPECT_EQ(contents(2), before);
  EXPECT_TRUE(takeRedrawRequest());
}

TEST_F(GlobalLaneCommands, EveryCommandAsksForARedrawOnItsRelease) {
  for (int index : {kShiftBackward, kShiftForward, kGlobalCopy, kGlobalPaste, kGlobalRandom}) {
    takeRedrawRequest();
    plugin->setParameter(index, 0.5f);
    EXPECT_FALSE(takeRedrawRequest()) << index;
    plugin->setParameter(index, 0.0f);
    EXPECT_TRUE(takeRedrawRequest()) << index;
  }
}

TEST_F(GlobalLaneCommands, RandomLeavesTheChainAndRepeatLanesAlone) {
  const std::vector<float> chain = laneRow(lanes->patternChainLane, 0);
  const std::vector<float> repeats = laneRow(lanes->repeatLane, 0);
  const std::vector<float> velocity = laneRow(lanes->velocityLane, 0);
  click(kGlobalRandom);
  EXPECT_EQ(laneRow(lanes->patternChainLane, 0), chain);
  EXPECT_EQ(laneRow(lanes->repeatLane, 0), repeats);
  EXPECT_NE(laneRow(lanes->velocityLane, 0), velocity);
  for (float lock : laneRow(lanes->pitchLockLane, 0)) EXPECT_TRUE(lock == 0.0f || lock == 1.0f);
  // The button lanes are drawn on or off with even odds: 32 steps all off is a chance of 2^-32.
  EXPECT_NE(laneRow(lanes->pitchLockLane, 0), std::vector<float>(32, 0.0f));
  EXPECT_NE(laneRow(lanes->muteLane, 0), std::vector<float>(32, 0.0f));
}

TEST_F(GlobalLaneCommands, ASwitchChangedByAnotherIndexRunsAtTheNextGlobalCase) {
  const std::vector<float> pitch = laneRow(lanes->pitchLane, 0);
  // The switch is stored pressed and released with its case running only on
  // the press (the release arriving through a state read, say) ...
  plugin->setParameter(kShiftBackward, 0.5f);
  plugin->record(kShiftBackward).storeNormalised(0.0f);
  plugin->record(kShiftBackward).storeDerived(0.0f, 0);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch);
  // ... then any of the five cases finds the change and runs it, once.
  plugin->setParameter(kGlobalRandom, 0.5f);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0).front(), pitch[1]);
  plugin->runGlobalLaneCommands();
  EXPECT_EQ(laneRow(lanes->pitchLane, 0).front(), pitch[1]);
}

TEST_F(GlobalLaneCommands, OnTheAudioThreadTheyAreDecidedThereAndRunOnceAtTheIdlePass) {
  const std::vector<float> pitch = laneRow(lanes->pitchLane, 0);
  {
    AudioThreadScope audio;
    click(kShiftBackward);
    click(kShiftBackward);  // two releases before the idle pass: both decided, the action runs once
    EXPECT_NE(plugin->pendingGlobalLaneActions(), 0u);
    plugin->runPendingLaneCommands();  // does nothing on the audio thread
  }
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch);
  plugin->runPendingLaneCommands();
  EXPECT_EQ(plugin->pendingGlobalLaneActions(), 0u);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0).front(), pitch[1]);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0).back(), pitch.front());
  plugin->runPendingLaneCommands();
  EXPECT_EQ(laneRow(lanes->pitchLane, 0).front(), pitch[1]);
}

TEST_F(GlobalLaneCommands, AnIdlePassWithNothingToRunHoldsNoBlockOff) {
  plugin->audioBusy.store(true);  // a block is running
  std::future<void> idle = std::async(std::launch::async, [&] { plugin->runPendingLaneCommands(); });
  const bool returned = idle.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  EXPECT_TRUE(returned) << "the idle pass waited for the block";
  EXPECT_EQ(plugin->processRequest.load(), 0) << "the block was asked to hold off";
  plugin->audioBusy.store(false);
  idle.get();
  EXPECT_FALSE(plugin->laneCommandsPending());
}

}  // namespace
