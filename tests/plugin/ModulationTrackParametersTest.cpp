// The modulation tracks through the parameter entry: the ten commands of
// each track on their button's release over the track's range, the step
// writes at the edit step, the playback modes and the internal switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;
using testing_support::RecordingEditor;

class ModulationTrackParameters : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
    for (int k = 0; k < 8; ++k) plugin->modulationTracks.track(k).modLane.setRowPosition(0.0f);
  }

  ModulationTrack& track(int k) { return plugin->modulationTracks.track(k - 1); }
  HvTableXY& lane(int k) { return track(k).modLane; }

  void click(int index) { testing_support::click(*plugin, index); }

  std::vector<float> row(int k, int pattern = 0) {
    std::vector<float> values;
    for (int step = 0; step < 32; ++step) values.push_back(lane(k).getStepInRow(step, pattern));
    return values;
  }
  void fill(int k, const std::vector<float>& values, int pattern = 0) {
    for (std::size_t i = 0; i < values.size(); ++i) lane(k).setStepInRow(static_cast<int>(i), pattern, values[i]);
  }
  static std::vector<float> ramp(float first) {
    std::vector<float> values;
    for (int i = 0; i < 32; ++i) values.push_back(first + 0.01f * static_cast<float>(i));
    return values;
  }

  std::unique_ptr<HvUniClient> plugin;
};

TEST_F(ModulationTrackParameters, ShiftUpActsOnTheReleaseOverTheRange) {
  RecordingEditor& editor = editorOf(*plugin);
  fill(3, std::vector<float>(32, 0.5f));
  track(3).range.set(2.0f, 6.0f);
  const int before = editor.redrawCalls.load();
  plugin->setParameter(128, 0.5f);  // "Mod track 3 shift up" pressed
  EXPECT_EQ(row(3), std::vector<float>(32, 0.5f));
  EXPECT_EQ(editor.redrawCalls.load(), before + 1);
  plugin->setParameter(128, 0.0f);
  EXPECT_EQ(editor.redrawCalls.load(), before + 2);
  const std::vector<float> after = row(3);
  for (int step = 0; step < 32; ++step) {
    EXPECT_FLOAT_EQ(after[static_cast<std::size_t>(step)], step >= 2 && step < 6 ? 0.55f : 0.5f) << step;
  }
}

TEST_F(ModulationTrackParameters, ShiftsRotateTheTracksLoop) {
  const std::vector<float> values = ramp(0.1f);
  track(1).range.set(0.0f, 8.0f);
  fill(1, values);
  click(82);  // shift backward: a..h -> b..h, a
  std::vector<float> expected = values;
  std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 8);
  EXPECT_EQ(row(1), expected);
  click(83);  // and forward again
  EXPECT_EQ(row(1), values);
}

TEST_F(ModulationTrackParameters, ShiftUpAndDownStopAtTheEnds) {
  fill(2, {0.98f, 0.02f});
  track(2).range.set(0.0f, 1.0f);
  click(106);  // up
  EXPECT_EQ(lane(2).getStepInRow(0, 0), 1.0f);
  track(2).range.set(1.0f, 2.0f);
  click(107);  // down
  EXPECT_EQ(lane(2).getStepInRow(1, 0), 0.0f);
}

TEST_F(ModulationTrackParameters, CopyOnOneTrackPastesOnAnother) {
  const std::vector<float> values = ramp(0.2f);
  fill(2, values);
  track(2).range.set(0.0f, 8.0f);
  click(108);  // track 2 copy
  track(5).range.set(4.0f, 12.0f);
  click(175);  // track 5 paste
  const std::vector<float> pasted = row(5);
  for (int step = 0; step < 32; ++step) {
    const float expected = step >= 4 && step < 12 ? values[static_cast<std::size_t>(step - 4)] : 0.0f;
    EXPECT_EQ(pasted[static_cast<std::size_t>(step)], expected) << step;
  }
}

TEST_F(ModulationTrackParameters, ClearZeroesTheCurrentRowOnly) {
  fill(6, ramp(0.3f), 0);
  fill(6, ramp(0.3f), 1);
  track(6).range.set(3.0f, 5.0f);
  click(206);
  EXPECT_EQ(row(6, 0), std::vector<float>(32, 0.0f));
  EXPECT_EQ(row(6, 1), ramp(0.3f));
}

TEST_F(ModulationTrackParameters, AnEmptyRangeActsOnTheWholeRow) {
  fill(4, std::vector<float>(32, 0.5f));
  click(150);  // shift up with the range (0, 0)
  for (float v : row(4)) EXPECT_FLOAT_EQ(v, 0.55f);
}

TEST_F(ModulationTrackParameters, InGlobalLoopBarModeEveryTrackActsOnThePitchGroupsRange) {
  plugin->sequencerLanes.pitchRange.set(2.0f, 6.0f);
  plugin->setParameter(367, 0.0f);
  for (int k : {1, 5, 8}) {
    fill(k, std::vector<float>(32, 0.5f));
    click(84 + 22 * (k - 1));  // shift up
    const std::vector<float> after = row(k);
    for (int step = 0; step < 32; ++step) {
      EXPECT_FLOAT_EQ(after[static_cast<std::size_t>(step)], step >= 2 && step < 6 ? 0.55f : 0.5f) << k << " " << step;
    }
  }
}

TEST_F(ModulationTrackParameters, RangesFromOutsideAreHeldToTheRow) {
  fill(7, std::vector<float>(32, 0.5f));
  track(7).range.set(-5.0f, 90.0f);
  click(216);  // shift up
  for (float v : row(7)) EXPECT_FLOAT_EQ(v, 0.55f);
}

TEST_F(ModulationTrackParameters, RandomAndMutateStayInTheLane) {
  click(98);   // track 1 random
  click(253);  // track 8 mutate
  for (int k : {1, 8}) {
    for (float v : row(k)) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
  EXPECT_NE(row(1), std::vector<float>(32, 0.0f));
}

TEST_F(ModulationTrackParameters, ACommandFromTheAudioThreadWaitsForTheIdlePass) {
  fill(1, std::vector<float>(32, 0.5f));
  {
    AudioThreadScope audio;
    click(84);
    EXPECT_EQ(row(1), std::vector<float>(32, 0.5f));
  }
  plugin->runPendingLaneCommands();
  for (float v : row(1)) EXPECT_FLOAT_EQ(v, 0.55f);
  plugin->runPendingLaneCommands();  // once only
  for (float v : row(1)) EXPECT_FLOAT_EQ(v, 0.55f);
}

TEST_F(ModulationTrackParameters, StepWriteSetsOnlyTheEditStep) {
  plugin->setParameter(154, 0.5f);  // editStep −1: nothing
  EXPECT_EQ(row(4), std::vector<float>(32, 0.0f));
  plugin->editStep.store(5);
  plugin->setParameter(154, 0.5f);
  std::vector<float> expected(32, 0.0f);
  expected[5] = 0.5f;
  EXPECT_EQ(row(4), expected);
  plugin->setParameter(89, 7.5f);  // track 1's step write, held to 1
  EXPECT_EQ(lane(1).getStepInRow(5, 0), 1.0f);
  plugin->editStep.store(32);
  plugin->setParameter(242, 0.5f);
  EXPECT_EQ(row(8), std::vector<float>(32, 0.0f));
}

TEST_F(ModulationTrackParameters, PlaybackModeIsAChoiceOfSixStoredPerPattern) {
  plugin->patternParameters.setCurrentPattern(3);
  plugin->setParameter(267, 0.5f);
  EXPECT_EQ(plugin->record(267).integerValue(), 3);  // "each 2nd"
  EXPECT_EQ(plugin->patternParameters.value(3, PatternParameters::positionOf(267)), 0.5f);
  plugin->setParameter(267, 1.0f);
  EXPECT_EQ(plugin->record(267).integerValue(), 5);  // "each 4th"
  for (int entry = 0; entry < 6; ++entry) {
    plugin->setParameter(262, static_cast<float>(entry) * 0.16667667f);
    EXPECT_EQ(plugin->record(262).integerValue(), entry);
  }
  plugin->setParameter(297, -1.0f);
  EXPECT_EQ(plugin->record(297).integerValue(), 0);
  EXPECT_EQ(PatternParameters::positionOf(262), 7);
  for (int k = 2; k <= 8; ++k) EXPECT_EQ(PatternParameters::positionOf(262 + 5 * (k - 1)), 15 + k);
}

TEST_F(ModulationTrackParameters, InternalSwitchOpensOnlyWithTheTrackGate) {
  const ModulationSwitches& switches = plugin->modulationSwitches;
  plugin->setParameter(39, 0.0f);   // track 2 off: a new plug-in starts with it on
  plugin->setParameter(303, 0.5f);  // track 2 internal on, gate closed
  EXPECT_EQ(switches.internalGates[1].load(), 0.0f);
  plugin->setParameter(37, 1.0f);
  plugin->setParameter(39, 1.0f);
  EXPECT_EQ(switches.internalGates[1].load(), 1.0f);
  plugin->setParameter(303, 0.0f);
  EXPECT_EQ(switches.internalGates[1].load(), 0.0f);
}

TEST_F(ModulationTrackParameters, IndicesBetweenTheCasesAreInert) {
  const std::vector<int> inert{90, 97, 100, 111, 119, 133, 141, 243, 251, 254, 258, 261, 263, 264, 301, 310, 318};
  fill(1, std::vector<float>(32, 0.5f));
  plugin->editStep.store(0);
  for (int index : inert) {
    EXPECT_FALSE(HvUniClient::parameterCases()[index].handled()) << index;
    plugin->setParameter(index, 0.0f);
    plugin->setParameter(index, 1.0f);
  }
  for (int index : inert) EXPECT_EQ(plugin->storedValue(index), 0.0f) << index;
  EXPECT_EQ(row(1), std::vector<float>(32, 0.5f));
  int handled = 0;
  for (int index = 82; index <= 318; ++index) handled += HvUniClient::parameterCases()[index].handled() ? 1 : 0;
  EXPECT_EQ(handled, 96);
}

}  // namespace
