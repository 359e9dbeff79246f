// The five list lanes: the grid a click opens and where it opens, a pick,
// the margins, the right click, the control-clicks and the wheel.

#include <gtest/gtest.h>

#include "tests/support/EditorRig.h"
#include "widgets/base/HvControl.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

constexpr int kOctaveTop = 389;
constexpr int kBendTop = 405;
constexpr int kChordTop = 421;
constexpr int kRollTop = 437;
constexpr int kRandomTop = 453;

CRect cell(int top, int step) { return CRect(172 + 18 * step, top, 190 + 18 * step, top + 16); }

/** The rectangle of the pop-up open now (empty when none). */
CRect popupRect(EditorRig& rig) {
  HvControl* popup = rig.frame()->getPopupView();
  return popup != nullptr ? popup->getViewSize() : CRect();
}

TEST(ListLanes, AnOctaveGridOpensAboveTheClickAndAPickWritesItsCell) {
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EditorRig rig;
    rig.idle(2);
    rig.click(180, 397);
    ASSERT_EQ(popupRect(rig), CRect(184, 361, 219, 442));
    rig.click(184 + 8 + 9, 361 + 5 + 16 * k + 8);
    EXPECT_EQ(rig.frame()->getPopupView(), nullptr);
    EXPECT_EQ(EditorRig::lineSteps(rig.plugin().sequencerLanes.octaveLane)[0], static_cast<float>(k + 1));
    rig.idle(2);
    EXPECT_EQ(rig.frameShownIn(cell(kOctaveTop, 0), 1056, 16), k);
  }
}

TEST(ListLanes, AGridNearTheLanesEndOpensFlushWithIt) {
  EditorRig rig;
  rig.idle(2);
  rig.click(745, 429);
  EXPECT_EQ(popupRect(rig), CRect(623, 445, 748, 606));
  HvControl* grid = rig.frame()->getPopupView();
  ASSERT_NE(grid, nullptr);
  grid->closePopup();
  rig.click(175, 413);
  EXPECT_EQ(popupRect(rig).left, 172) << "kept inside at the start too";
}

TEST(ListLanes, APressOnTheGridsMarginsClosesItUnchanged) {
  EditorRig rig;
  rig.idle(2);
  const float before = EditorRig::lineSteps(rig.plugin().sequencerLanes.chordLane)[3];
  rig.click(172 + 18 * 3 + 9, 429);
  const CRect grid = popupRect(rig);
  ASSERT_FALSE(grid.isEmpty());
  rig.click(grid.left + 3, grid.top + 40);  // the left margin
  EXPECT_EQ(rig.frame()->getPopupView(), nullptr);
  EXPECT_EQ(EditorRig::lineSteps(rig.plugin().sequencerLanes.chordLane)[3], before);
}

TEST(ListLanes, RightClicksEmptyAndControlClicksAndTheWheelCycleBelowTheLastChoice) {
  EditorRig rig;
  rig.idle(2);
  SequencerLanes& lanes = rig.plugin().sequencerLanes;
  const auto step = [](const HvListLine& line, int i) { return EditorRig::lineSteps(line)[static_cast<std::size_t>(i)]; };
  rig.click(181, 397);
  rig.click(184 + 8 + 9, 361 + 5 + 8);  // octave step 0 := 1
  rig.click(181, 397, kRButton);
  EXPECT_EQ(step(lanes.octaveLane, 0), 0.0f) << "a right click empties";
  EXPECT_EQ(rig.frame()->getPopupView(), nullptr);
  for (float want : {1.0f, 2.0f, 3.0f, 0.0f}) {
    rig.click(181, 397, kLButton | kControl);
    EXPECT_EQ(step(lanes.octaveLane, 0), want);
  }
  const struct {
    const HvListLine& line;
    int top;
    float below;
  } lanesBelow[] = {{lanes.octaveLane, kOctaveTop, 3.0f}, {lanes.pitchBendLane, kBendTop, 19.0f},
                    {lanes.chordLane, kChordTop, 53.0f}};
  for (const auto& l : lanesBelow) {
    SCOPED_TRACE(l.top);
    rig.click(199, l.top + 8, kRButton);
    rig.click(199, l.top + 8, kRButton | kControl);
    EXPECT_EQ(step(l.line, 1), l.below);
    rig.click(217, l.top + 8, kRButton);
    rig.wheel(217, l.top + 8, -1.0f);
    EXPECT_EQ(step(l.line, 2), l.below) << "the wheel down";
    rig.wheel(217, l.top + 8, 1.0f);
    EXPECT_EQ(step(l.line, 2), 0.0f) << "the wheel up wraps";
  }
}

TEST(ListLanes, TheLastRollCellAndTheLastRandomTargetAreReachedByTheGrid) {
  EditorRig rig;
  rig.idle(2);
  SequencerLanes& lanes = rig.plugin().sequencerLanes;
  rig.click(300, 445);
  CRect grid = popupRect(rig);
  ASSERT_EQ(grid, CRect(238, 457, 363, 522));
  rig.click(grid.left + 8 + 5 * 18 + 9, grid.top + 5 + 2 * 16 + 8);
  const int rollStep = (300 - 172) / 18;
  EXPECT_EQ(EditorRig::lineSteps(lanes.rollLane)[rollStep], 18.0f);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(cell(kRollTop, rollStep), 1059, 16), 17);

  rig.click(300, 461);
  grid = popupRect(rig);
  ASSERT_EQ(grid, CRect(310, 413, 381, 702));
  rig.click(grid.left + 8 + 27, grid.top + 5 + 16 * 16 + 8);  // "MOD TRK 8"
  EXPECT_EQ(EditorRig::lineSteps(lanes.randomLane)[rollStep], 17.0f);
  rig.idle(2);
  EXPECT_EQ(rig.frameShownIn(cell(kRandomTop, rollStep), 1058, 16), 16);
}

TEST(ListLanes, InfoTextsShowWhileTheMouseRests) {
  EditorRig rig;
  rig.idle(2);
  EXPECT_EQ(rig.infoLineAt(300, kOctaveTop + 8), "octave sequencer");
  EXPECT_EQ(rig.infoLineAt(300, kBendTop + 8), "pitch bend sequencer");
  EXPECT_EQ(rig.infoLineAt(300, kChordTop + 8), "chord sequencer");
  EXPECT_EQ(rig.infoLineAt(300, kRandomTop + 8), "random sequencer");
  EXPECT_EQ(rig.infoLineAt(300, kRollTop + 8), "roll sequencer") << "the roll lane's, made with the top bar";
}

}  // namespace
}  // namespace editor_window_tests
