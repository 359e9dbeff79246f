// The pitch lane's section of the window: the root-key knob, the scale menu
// and its arrows, the pitch lane with its outline, the note names and the
// lock row, driven with the mouse and read back from the plug-in and the
// picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/rtas/HostConnection.h"
#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvTableView.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

constexpr CRect kRootKey(26, 65, 45, 140);
constexpr CRect kPitchLane(172, 59, 748, 124);
constexpr CColor kOutline{64, 127, 86, 255};

CRect stepOf(const CRect& lane, int step) {
  return CRect(lane.left + 18 * step, lane.top, lane.left + 18 * step + 18, lane.bottom);
}

TEST(RootKey, OpensOnItsFrameAndADragUpIsAnEditOfHostControlTwo) {
  EditorRig rig;
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(kRootKey, 1063, 75), 24);
  HostConnection::get().clearControlLog();
  rig.drag(CPoint(35, 110), CPoint(35, 70));
  rig.idle(2);
  EXPECT_NEAR(rig.plugin().getParameter(0), 0.7f, 0.01f);
  EXPECT_EQ(rig.frameShownIn(kRootKey, 1063, 75), 34);
  const auto log = HostConnection::get().controlLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front().event, ControlEvent::touch);
  EXPECT_EQ(log.back().event, ControlEvent::release);
  bool sent = false;
  for (const ControlLogEntry& entry : log) {
    EXPECT_EQ(entry.control, 2);
    sent = sent || entry.event == ControlEvent::send;
  }
  EXPECT_TRUE(sent);

  // It follows the plug-in: automation to the top shows C 4, the last frame.
  rig.plugin().setParameter(0, 1.0f);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(kRootKey, 1063, 75), 48);
}

TEST(ScaleMenu, APickedScaleReachesTheHostAndTheArrowsStepOnTheirRelease) {
  EditorRig rig;
  rig.idle(2);
  HvControl* menu = rig.controlOf(1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menuText(menu), "Chromatic ");

  rig.click(100, 106);
  auto& opened = dynamic_cast<HvOptionMenu&>(*menu);
  ASSERT_TRUE(opened.isOpen());
  const CRect list = opened.getListRect();
  HostConnection::get().clearControlLog();
  rig.click(list.left + 20, list.top + 6 + 14 * 14 + 7);  // row 14, "Blues"
  rig.idle(2);
  EXPECT_NEAR(rig.plugin().storedValue(1), 0.41190471f, kProductRounding);
  EXPECT_EQ(rig.plugin().record(1).integerValue(), 14);
  EXPECT_EQ(menuText(menu), "Blues");
  bool hostSaw = false;
  for (const ControlLogEntry& entry : HostConnection::get().controlLog()) hostSaw = hostSaw || entry.control == 3;
  EXPECT_TRUE(hostSaw);

  rig.plugin().setParameter(1, 0.0f);
  rig.idle(2);
  ASSERT_EQ(menuText(menu), "Chromatic ");
  rig.press(145, 105);
  rig.idle(2);
  EXPECT_EQ(menuText(menu), "Chromatic ") << "a press alone";
  rig.release(145, 105);
  rig.idle(2);
  EXPECT_EQ(menuText(menu), "Major");
  EXPECT_EQ(rig.plugin().record(1).integerValue(), 1);

  rig.plugin().setParameter(1, 0.0f);
  rig.idle(2);
  rig.click(61, 105);
  rig.idle(2);
  EXPECT_EQ(menuText(menu), "Spanish 8 tone");
  EXPECT_EQ(rig.plugin().record(1).integerValue(), 33);
}

TEST(ScaleMenu, TheArrowsDrawOnlyInsideTheirElevenPixels) {
  // Their bitmaps are 16 pixels wide: the five beyond each arrow stay the window's background.
  EditorRig rig;
  rig.idle(2);
  EXPECT_TRUE(showsBackground(rig, CRect(67, 100, 68, 111)));
  EXPECT_TRUE(showsBackground(rig, CRect(151, 100, 156, 111)));
}

TEST(ScaleMenu, FollowsTheEngineIndexHeldToItsEntries) {
  EditorRig rig;
  HvControl* menu = rig.controlOf(1);
  rig.plugin().setParameter(1, 1.0f);
  rig.idle(2);
  EXPECT_EQ(menuText(menu), "Spanish 8 tone");
  rig.plugin().setParameter(1, std::nanf(""));
  rig.idle(2);
  EXPECT_EQ(menuText(menu), "Chromatic ");
}

TEST(PitchLane, StepsShowTheirFrameAndTheOutlineJoinsTheirLevels) {
  EditorRig rig;
  HvTableXY& lane = rig.plugin().sequencerLanes.pitchLane;
  const float values[] = {-12.0f, 12.0f, 0.0f, 5.0f};
  for (int step = 0; step < 4; ++step) EditorRig::setLaneStep(lane, step, values[step]);
  rig.editor().getFrame()->setDirty(true);
  rig.idle(3);
  for (int step = 0; step < 4; ++step) {
    EXPECT_EQ(rig.frameShownIn(stepOf(kPitchLane, step), 1060, 65), static_cast<int>(values[step]) + 12) << step;
  }
  // Levels above the bottom edge (124): −12 at 1, +12 at 65, 0 at 33.
  EXPECT_TRUE(rig.regionIs(CRect(189, 124 - 64, 190, 124 - 1), kOutline, 4)) << "from −12 up to +12";
  EXPECT_TRUE(rig.regionIs(CRect(207, 124 - 64, 208, 124 - 33), kOutline, 4)) << "from +12 down to 0";
}

TEST(PitchLane, TheNoteNameRowShowsEachStepsPitchClassAfterAnIdle) {
  EditorRig rig;
  HvTableXY& lane = rig.plugin().sequencerLanes.pitchLane;
  rig.idle(2);
  const int rootClass = rig.plugin().record(0).integerValue() % 12;
  EditorRig::setLaneStep(lane, 0, 0.0f);
  EditorRig::setLaneStep(lane, 1, 11.0f);
  rig.plugin().setParameter(397, 0.5f);  // an engine-side edit marks the lane
  rig.idle(3);
  const CRect names(172, 124, 748, 135);
  EXPECT_EQ(rig.frameShownIn(CRect(172, 124, 190, 135), 1087, 11), rootClass);
  EXPECT_EQ(rig.frameShownIn(CRect(190, 124, 208, 135), 1087, 11), (rootClass + 11) % 12);
  (void)names;
}

TEST(PitchLockRow, AClickTogglesTheLockAtThatStep) {
  EditorRig rig;
  const HvBtnLine& lock = rig.plugin().sequencerLanes.pitchLockLane;
  rig.idle(2);
  ASSERT_EQ(EditorRig::lineSteps(lock)[3], 0.0f);
  rig.click(172 + 18 * 3 + 9, 139);
  EXPECT_EQ(EditorRig::lineSteps(lock)[3], 1.0f);
  rig.idle(2);
  rig.click(172 + 18 * 3 + 9, 139);
  EXPECT_EQ(EditorRig::lineSteps(lock)[3], 0.0f);
}

TEST(PitchSection, InfoTextsShowWhileTheMouseRests) {
  EditorRig rig;
  rig.idle(2);
  expectInfoTexts(rig, {
      {35, 100, "rootkey selector"}, {100, 106, "scale selector"}, {84, 130, "recording mode"},
      {300, 90, "pitch sequencer"},  {300, 139, "pitch lock sequencer"},
  });
  EXPECT_EQ(rig.infoLineAt(300, 129), "") << "the note names have none";
}

}  // namespace
}  // namespace editor_window_tests
