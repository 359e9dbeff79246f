// The lanes through the parameter entry: the per-step indices writing one
// step at the edit step, and the commands of the four lane groups, run on
// their button's release over the group's step range, or handed from the
// audio thread to the next idle pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "plugin/lanes/LaneEdits.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::laneRow;
using testing_support::PluginModelTest;

class LaneParameters : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
    lanes = &plugin->sequencerLanes;
  }

  void click(int index) { testing_support::click(*plugin, index); }

  static std::vector<float> steps(HvTableXY& table, int pattern, int from, int to) {
    std::vector<float> all = laneRow(table, pattern);
    return {all.begin() + from, all.begin() + to};
  }
  static void fill(HvTableXY& table, int pattern, const std::vector<float>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) table.setStepInRow(static_cast<int>(i), pattern, values[i]);
  }

  std::unique_ptr<HvUniClient> plugin;
  SequencerLanes* lanes = nullptr;
};

// --- Per-step indices --------------------------------------------------------------------

TEST_F(LaneParameters, PerStepIndicesWriteTheirLaneAtTheEditStep) {
  struct Case {
    int index;
    float value;
    float stored;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {339, 1.0f, 53.0f}, {339, 0.5f, 27.0f},   // trunc(53 · v + 0.5)
      {397, 0.5f, 0.0f},  {397, 1.0f, 12.0f},   {397, 0.0f, -12.0f},  // whole scale steps
      {430, 1.5f, 1.0f},  {430, 0.25f, 0.25f},  {431, 0.75f, 0.75f},
      {337, 1.0f, 19.0f}, {341, 1.0f, 3.0f},    {463, 1.0f, 17.0f},   {464, 1.0f, 16.0f},
      {388, 0.5f, 1.0f},  {388, 0.49f, 0.0f},   {413, 1.0f, 1.0f},
      // Choices and states are indices into the engine's tables: held to the lane.
      {339, 7.0f, 53.0f}, {464, -2.0f, 0.0f},   {337, nan, 0.0f},     {413, 40.0f, 1.0f},
  };
  plugin->editStep.store(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " at " << c.value);
    plugin->setParameter(c.index, c.value);
    const ControlDescriptor* d = plugin->descriptorOf(c.index);
    ASSERT_NE(d, nullptr);
    if (auto* table = dynamic_cast<HvTableXY*>(d->linkedObject)) {
      EXPECT_EQ(table->getStepInRow(5, 0), c.stored);
    } else {
      EXPECT_EQ(dynamic_cast<HvStepLine*>(d->linkedObject)->getStep(5), c.stored);
    }
  }
}

TEST_F(LaneParameters, APerStepWriteChangesOnlyTheEditStepOfTheCurrentPattern) {
  const std::vector<float> pitch0 = laneRow(lanes->pitchLane, 0);
  const std::vector<float> pitch4 = laneRow(lanes->pitchLane, 4);
  const std::vector<float> chord0 = laneRow(lanes->chordLane, 0);
  plugin->editStep.store(5);
  lanes->pointAtPattern(4.0f);
  plugin->setParameter(397, 1.0f);
  plugin->setParameter(339, 1.0f);
  std::vector<float> expected = pitch4;
  expected[5] = 12.0f;
  EXPECT_EQ(laneRow(lanes->pitchLane, 4), expected);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch0);
  std::vector<float> chord4(kLaneSteps, 0.0f);
  chord4[5] = 53.0f;
  EXPECT_EQ(laneRow(lanes->chordLane, 4), chord4);
  EXPECT_EQ(laneRow(lanes->chordLane, 0), chord0);
}

TEST_F(LaneParameters, AnEditStepOutsideTheLaneWritesNothingButTheViewIsStillMarked) {
  auto& editor = editorOf(*plugin);
  editor.openWindow();
  for (int step : {-1, 32, 1000}) {
    plugin->editStep.store(step);
    const std::vector<float> pitch = laneRow(lanes->pitchLane, 0);
    const std::vector<float> mute = laneRow(lanes->muteLane, 0);
    editor.takeDirtyLaneViews();
    plugin->setParameter(397, 1.0f);
    plugin->setParameter(413, 1.0f);
    EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch) << step;
    EXPECT_EQ(laneRow(lanes->muteLane, 0), mute) << step;
    EXPECT_EQ(editor.dirtyLaneViews(), (1u << laneViewBit(397)) | (1u << laneViewBit(413))) << step;
  }
}

// --- Commands ----------------------------------------------------------------------------

TEST_F(LaneParameters, ThePressOnlyStoresTheSwitchAndAsksForARedraw) {
  auto& editor = editorOf(*plugin);
  lanes->pitchRange.set(0.0f, 8.0f);
  const std::vector<float> pitch = laneRow(lanes->pitchLane, 0);
  for (const LaneCommand& command : kLaneCommands) {
    SCOPED_TRACE(command.index);
    const int redraws = editor.redrawCalls.load();
    plugin->setParameter(command.index, 0.5f);
    EXPECT_EQ(plugin->record(command.index).value, 1.0f);
    EXPECT_EQ(plugin->record(command.index).integer, 1);
    EXPECT_EQ(editor.redrawCalls.load(), redraws + 1);
  }
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), pitch);
  EXPECT_EQ(plugin->pendingLaneCommands(), 0u);
}

TEST_F(LaneParameters, TheVelocityGroupsMovesCopiesAndClearAreSwitchesLikeThePitchGroups) {
  for (int index : {389, 395, 409, 410, 414, 415, 418, 419, 420, 522, 533}) {
    EXPECT_TRUE(plugin->descriptorOf(index)->isSwitch()) << index;
  }
  for (int index : {416, 417, 451, 452, 421, 427, 455, 456}) {
    EXPECT_FALSE(plugin->descriptorOf(index)->isSwitch()) << index;
  }
}

TEST_F(LaneParameters, ShiftBackwardAndForwardRotateThePitchGroupWithinItsRange) {
  lanes->pitchRange.set(0.0f, 8.0f);
  for (int step : {0, 2, 7}) lanes->pitchLockLane.setStep(step, 1.0f);
  click(389);
  EXPECT_EQ(laneRow(lanes->pitchLane, 0), (std::vector<float>{3, 3, 1, -1, -2, 1, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  std::vector<float> lock(kLaneSteps, 0.0f);
  lock[1] = lock[6] = lock[7] = 1.0f;
  EXPECT_EQ(laneRow(lanes->pitchLockLane, 0), lock);
  click(390);
  EXPECT_EQ(steps(lanes->pitchLane, 0, 0, 8), (std::vector<float>{4, 3, 3, 1, -1, -2, 1, 4}));
}

TEST_F(LaneParameters, ShiftUpAndDownStopAtTheLaneBounds) {
  lanes->pitchRange.set(0.0f, 8.0f);
  lanes->velocityRange.set(0.0f, 8.0f);
  lanes->pitchLane.setStepInRow(0, 0, 12.0f);
  click(391);
  EXPECT_EQ(steps(lanes->pitchLane, 0, 0, 8), (std::vector<float>{12, 4, 4, 2, 0, -1, 2, 5}));
  EXPECT_EQ(lanes->pitchLane.getStepInRow(8, 0), 0.0f);  // outside the range
  fill(lanes->velocityLane, 0, {0.03f, 0.5f});
  click(417);
  EXPECT_EQ(lanes->velocityLane.getStepInRow(0, 0), 0.0f);
  EXPECT_NEAR(lanes->velocityLane.getStepInRow(1, 0), 0.45f, 1e-6);
}

TEST_F(LaneParameters, AVelocityCopyOverFourStepsPastesTwiceIntoAnEightStepGateRange) {
  fill(lanes->velocityLane, 0, {0.1f, 0.2f, 0.3f, 0.4f, 0.9f});
  lanes->velocityRange.set(0.0f, 4.0f);
  lanes->gateRange.set(0.0f, 8.0f);
  click(418);
  click(426);
  EXPECT_EQ(steps(lanes->gateLane, 0, 0, 9),
            (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
}

TEST_F(LaneParameters, APitchCopyFromPatternZeroPastesIntoPatternFour) {
  lanes->pitchRange.set(0.0f, 8.0f);
  lanes->pitchLockLane.setStep(3, 1.0f);
  click(393);
  lanes->pointAtPattern(4.0f);
  click(394);
  EXPECT_EQ(steps(lanes->pitchLane, 4, 0, 8), (std::vector<float>{4, 3, 3, 1, -1, -2, 1, 4}));
  EXPECT_EQ(lanes->pitchLockLane.getStep(3), 1.0f);
  EXPECT_EQ(steps(lanes->pitchLane, 0, 0, 8), (std::vector<float>{4, 3, 3, 1, -1, -2, 1, 4}));
}

TEST_F(LaneParameters, ClearsWriteTheClearValueAndButtonLinesClearEveryPattern) {
  lanes->pointAtPattern(4.0f);
  for (int pattern : {0, 4, 9}) {
    lanes->muteLane.currentRow.store(pattern);
    lanes->muteLane.setStep(2, 1.0f);
  }
  lanes->muteLane.currentRow.store(4);
  click(420);
  EXPECT_EQ(laneRow(lanes->velocityLane, 4), std::vector<float>(kLaneSteps, 0.0f));
  EXPECT_EQ(lanes->velocityLane.getStepInRow(0, 0), 0.953846f);  // other patterns keep their values
  for (int pattern = 0; pattern < kLanePatterns; ++pattern) {
    EXPECT_EQ(laneRow(lanes->muteLane, pattern), std::vector<float>(kLaneSteps, 0.0f)) << pattern;
  }
  click(427);
  EXPECT_EQ(laneRow(lanes->gateLane, 4), std::vector<float>(kLaneSteps, 0.5f));
  click(395);
  EXPECT_EQ(laneRow(lanes->pitchLane, 4), std::vector<float>(kLaneSteps, 0.5f));
}

TEST_F(LaneParameters, ARangeNotLatchedYetMeansTheWholeRow) {
  // The ranges start unlatched (to = 0).
  lanes->pitchLane.setStepInRow(31, 0, 9.0f);
  click(389);
  EXPECT_EQ(lanes->pitchLane.getStepInRow(0, 0), 3.0f);
  EXPECT_EQ(lanes->pitchLane.getStepInRow(30, 0), 9.0f);
  EXPECT_EQ(lanes->pitchLane.getStepInRow(31, 0), 4.0f);
}

// Every command changes its own group's lanes and no other lane.
TEST_F(LaneParameters, EachCommandActsOnItsGroupsLanesOnly) {
  HvTableXY* tables[] = {&lanes->pitchLane, &lanes->velocityLane, &lanes->gateLane};
  HvStepLine* lines[] = {&lanes->pitchLockLane, &lanes->muteLane,   &lanes->randomLane, &lanes->rollLane,
                         &lanes->chordLane,     &lanes->octaveLane, &lanes->pitchBendLane};
  const LaneGroup tableGroups[] = {LaneGroup::pitch, LaneGroup::velocity, LaneGroup::gate};
  const LaneGroup lineGroups[] = {LaneGroup::pitch,       LaneGroup::velocity,    LaneGroup::performance,
                                  LaneGroup::performance, LaneGroup::performance, LaneGroup::performance,
                                  LaneGroup::performance};
  for (const LaneCommand& command : kLaneCommands) {
    SCOPED_TRACE(command.index);
    // Distinct values inside every lane's bounds, away from the ends.
    for (int step = 0; step < kLaneSteps; ++step) {
      lanes->pitchLane.setStepInRow(step, 0, static_cast<float>(step % 7 - 3));
      lanes->velocityLane.setStepInRow(step, 0, 0.2f + 0.02f * static_cast<float>(step));
      lanes->gateLane.setStepInRow(step, 0, 0.7f - 0.02f * static_cast<float>(step));
      for (HvStepLine* line : lines) line->setStep(step, static_cast<float>(step % 2 + step % 3 / 2));
    }
    std::vector<std::vector<float>> before;
    for (HvTableXY* table : tables) before.push_back(laneRow(*table, 0));
    for (HvStepLine* line : lines) before.push_back(laneRow(*line, 0));

    click(command.index);

    bool groupChanged = false;
    for (std::size_t i = 0; i < std::size(tables); ++i) {
      const bool changed = laneRow(*tables[i], 0) != before[i];
      if (tableGroups[i] != command.group) {
        EXPECT_FALSE(changed) << "table " << i;
      }
      groupChanged |= changed;
    }
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      const bool changed = laneRow(*lines[i], 0) != before[std::size(tables) + i];
      if (lineGroups[i] != command.group) {
        EXPECT_FALSE(changed) << "line " << i;
      }
      groupChanged |= changed;
    }
    // A copy leaves the lanes as they are; a paste takes back the values just copied.
    const bool leavesValues = command.operation == LaneOperation::copy || command.operation == LaneOperation::paste;
    if (!leavesValues) {
      EXPECT_TRUE(groupChanged);
    }
  }
}

// --- From the audio thread ---------------------------------------------------------------

TEST_F(LaneParameters, ACommandSentOnTheAudioThreadRunsOnceAtTheNextIdlePass) {
  lanes->velocityRange.set(0.0f, 4.0f);
  lanes->gateRange.set(0.0f, 4.0f);
  fill(lanes->velocityLane, 0, {0.1f, 0.2f, 0.3f, 0.4f});
  {
    AudioThreadScope audio;
    click(418);  // velocity copy
    click(414);  // velocity shift backward
  }
  EXPECT_EQ(steps(lanes->velocityLane, 0, 0, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_NE(plugin->pendingLaneCommands(), 0u);

  // What the copy takes is what the lane holds at the idle pass.
  fill(lanes->velocityLane, 0, {0.5f, 0.6f, 0.7f, 0.8f});
  {
    AudioThreadScope audio;
    plugin->runPendingLaneCommands();  // not on the audio thread
  }
  EXPECT_NE(plugin->pendingLaneCommands(), 0u);
  auto& editor = editorOf(*plugin);
  editor.openWindow();
  const int redraws = editor.redrawCalls.load();
  editor.idle();
  EXPECT_EQ(plugin->pendingLaneCommands(), 0u);
  EXPECT_EQ(editor.redrawCalls.load(), redraws + 1);
  EXPECT_FALSE(editor.redrawRequested());  // taken by the same pass
  EXPECT_EQ(steps(lanes->velocityLane, 0, 0, 4), (std::vector<float>{0.6f, 0.7f, 0.8f, 0.5f}));
  editor.idle();
  EXPECT_EQ(steps(lanes->velocityLane, 0, 0, 4), (std::vector<float>{0.6f, 0.7f, 0.8f, 0.5f}));

  // The pending commands run in command order: the shift before the copy.
  click(426);  // gate paste, on this thread
  EXPECT_EQ(steps(lanes->gateLane, 0, 0, 4), (std::vector<float>{0.6f, 0.7f, 0.8f, 0.5f}));
}

TEST_F(LaneParameters, ACommandSentTwiceBeforeTheIdlePassRunsOnce) {
  lanes->pitchRange.set(0.0f, 8.0f);
  {
    AudioThreadScope audio;
    click(389);
    click(389);
  }
  plugin->runPendingLaneCommands();
  EXPECT_EQ(steps(lanes->pitchLane, 0, 0, 8), (std::vector<float>{3, 3, 1, -1, -2, 1, 4, 4}));
}

TEST(LaneCommandTable, HoldsThirtyFourDistinctIndicesWithTheirPositions) {
  std::vector<int> indices;
  for (const LaneCommand& command : kLaneCommands) indices.push_back(command.index);
  std::sort(indices.begin(), indices.end());
  EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());
  for (int position = 0; position < kLaneCommandCount; ++position) {
    EXPECT_EQ(laneCommandPosition(kLaneCommands[static_cast<std::size_t>(position)].index), position);
  }
  for (int other : {-1, 0, 388, 396, 536, 585, 586}) EXPECT_EQ(laneCommandPosition(other), -1) << other;
}

}  // namespace
