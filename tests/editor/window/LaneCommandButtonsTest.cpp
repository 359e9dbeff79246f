// The lane command buttons of the pitch, velocity and gate-time lanes: a
// press only lights a button, its release runs the command once, and every
// button shows its info text.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/editor/window/LearnMenuSections.h"
#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

TEST(LaneCommands, ShiftUpRunsOnTheReleaseOverTheLoopAndStopsAtTheTop) {
  EditorRig rig;
  rig.idle(2);
  HvTableXY& lane = rig.plugin().sequencerLanes.pitchLane;
  EditorRig::setLaneStep(lane, 0, 12.0f);
  EditorRig::setLaneStep(lane, 1, 3.0f);
  const std::vector<float> before = EditorRig::laneRow(lane);
  const CRect button(113, 64, 122, 74);
  rig.press(117, 69);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(button, 1054, 10), 1);
  EXPECT_EQ(EditorRig::laneRow(lane), before);
  rig.release(117, 69);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(button, 1054, 10), 0);
  const std::vector<float> after = EditorRig::laneRow(lane);
  const StepSpan loop = rig.plugin().sequencerLanes.pitchRange.steps();
  ASSERT_LT(loop.from, 1);
  for (int step = 0; step < static_cast<int>(after.size()); ++step) {
    const bool inLoop = step >= loop.from && step < loop.to;
    const float want = inLoop ? std::min(before[step] + 1.0f, 12.0f) : before[step];
    EXPECT_EQ(after[step], want) << step;
  }
}

TEST(LaneCommands, VelocityClearResetsTheRowAndEmptiesTheMuteRowOfEveryPattern) {
  EditorRig rig;
  rig.idle(2);
  HvTableXY& velocity = rig.plugin().sequencerLanes.velocityLane;
  HvBtnLine& mute = rig.plugin().sequencerLanes.muteLane;
  EditorRig::setLaneStep(velocity, 2, 0.25f);
  for (int row = 0; row < mute.getRowCount(); ++row) const_cast<float*>(mute.rowValues(row))[4] = 1.0f;
  rig.click(772, 167);
  rig.idle(2);
  for (float v : EditorRig::laneRow(velocity)) EXPECT_EQ(v, velocity.defaultValue);
  for (int row = 0; row < mute.getRowCount(); ++row) EXPECT_EQ(mute.rowValues(row)[4], 0.0f) << row;
}

TEST(LaneCommands, EveryButtonShowsItsInfoText) {
  EditorRig rig;
  rig.idle(2);
  expectInfoTexts(rig, {
      {68, 77, "Pitch track Copy"},           {92, 77, "Pitch track paste"},
      {126, 78, "Pitch track shift forward"}, {108, 78, "Pitch track shift backward"},
      {772, 56, "Pitch track clear"},         {117, 87, "Pitch track shift down"},
      {117, 69, "Pitch track shift up"},      {772, 76, "random"},
      {772, 96, "mutate"},                    {68, 187, "velocity track copy"},
      {92, 187, "velocity track paste"},      {126, 188, "velocity shift forward"},
      {108, 188, "velocity shift backward"},  {772, 167, "velocity track clear"},
      {117, 196, "velocity track shift down"}, {117, 179, "velocity track shift up"},
      {772, 186, "random"},                   {772, 207, "mutate"},
      {68, 297, "gate time copy"},            {92, 297, "gate time paste"},
      {126, 298, "gate time shift forward"},  {108, 298, "gate time shift backward"},
      {772, 276, "gate time clear"},          {117, 306, "gate time shift down"},
      {117, 289, "gate time shift up"},       {772, 296, "random"},
      {772, 316, "mutate"},
  });
}

}  // namespace
}  // namespace editor_window_tests
