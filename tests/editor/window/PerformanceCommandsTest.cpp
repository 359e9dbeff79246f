// The performance commands over the five list lanes, the global commands
// and the random-range knobs.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

std::array<HvListLine*, 5> performanceLanes(EditorRig& rig) {
  SequencerLanes& l = rig.plugin().sequencerLanes;
  return {&l.pitchBendLane, &l.chordLane, &l.octaveLane, &l.rollLane, &l.randomLane};
}

TEST(PerformanceCommands, ShiftForwardRotatesTheLoopOfAllFiveLanes) {
  EditorRig rig;
  // The engine takes the loop it plays as the commands' range.
  playHoldingE1(rig);
  HvZoneHandlerInterface& zones = rig.plugin().sequencerLanes.performanceLoopBar;
  ASSERT_GT(zones.zoneCount(), 0);
  (*zones.zoneList())[0]->setRange(4, 11);
  rig.idle(600);  // until the next step latches it
  rig.host().setPlaying(false);
  rig.idle(2);
  const StepSpan range = rig.plugin().sequencerLanes.performanceRange.steps();
  ASSERT_EQ(range.from, 4);
  ASSERT_EQ(range.to, 12);
  std::vector<std::vector<float>> before;
  for (HvListLine* lane : performanceLanes(rig)) {
    for (int step = 0; step < 32; ++step) lane->setStep(step, static_cast<float>(1 + (step + 3) % 4));
    before.push_back(EditorRig::lineSteps(*lane));
  }
  rig.idle(2);
  rig.press(126, 408);
  rig.idle(1);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(EditorRig::lineSteps(*performanceLanes(rig)[i]), before[i]);
  rig.release(126, 408);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<float> after = EditorRig::lineSteps(*performanceLanes(rig)[i]);
    for (int step = 0; step < 32; ++step) {
      float want = before[i][step];
      if (step == 4) want = before[i][11];
      if (step > 4 && step <= 11) want = before[i][step - 1];
      EXPECT_EQ(after[step], want) << step;
    }
  }
}

TEST(GlobalCommands, APressChangesNoLaneAndTheReleaseRunsOnce) {
  EditorRig rig;
  rig.idle(2);
  HvListLine& octave = rig.plugin().sequencerLanes.octaveLane;
  for (int step = 0; step < 32; ++step) octave.setStep(step, static_cast<float>(step % 4));
  const std::vector<float> before = EditorRig::lineSteps(octave);
  rig.press(125, 608);  // global shift forward
  rig.idle(2);
  EXPECT_EQ(EditorRig::lineSteps(octave), before);
  rig.release(125, 608);
  rig.idle(2);
  const std::vector<float> after = EditorRig::lineSteps(octave);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_EQ(after[0], before[31]);
  rig.plugin().setParameter(537, 0.0f);  // the same released state again
  EXPECT_EQ(EditorRig::lineSteps(octave), after);
}

TEST(RandomRange, OpensOnItsConstructionValues) {
  EditorRig rig;
  EXPECT_EQ(rig.infoLineAt(181, 607), "random minimum amount  22.00 %");
  EXPECT_EQ(rig.plugin().storedValue(575), 0.68f);
  EXPECT_EQ(rig.infoLineAt(226, 607), "random maximum amount  68.00 %");
}

TEST(PerformanceSection, InfoTextsShowWhileTheMouseRests) {
  EditorRig rig;
  rig.idle(2);
  expectInfoTexts(rig, {
      {68, 407, "performance Copy"},      {92, 407, "performance paste"},      {108, 408, "performance shift backward"},
      {126, 408, "performance shift forward"}, {773, 386, "performance clear"}, {772, 406, "random"},
      {772, 426, "mutate"},               {68, 607, "Global Copy"},            {92, 607, "Global paste"},
      {109, 608, "global shift backward"}, {125, 608, "Global shift forward"}, {143, 607, "Global Random"},
  });
}

}  // namespace
}  // namespace editor_window_tests
