// The pattern sequencer's block: the pads that pick and lock a pattern, the
// speed menu, the slot lanes and their choice grid.

#include <gtest/gtest.h>

#include "tests/editor/window/WindowSectionRig.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvMouseArea.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvListLineView.h"
#include "widgets/views/HvZoneView.h"

namespace editor_tests {
namespace {

constexpr CRect kPads(459, 589, 752, 626);
constexpr CRect kFirstRepeatSlot(824, 681, 842, 692);

class PatternSequencerSection : public ::testing::Test {
 protected:
  WindowSectionRig w;
  int padFrame() { return w.rig().frameShownIn(kPads, 1062, 37); }
};

TEST_F(PatternSequencerSection, APadClickPicksAndLocksItsPatternAndASecondUnlocks) {
  const auto click = [&](CCoord x) {
    w.rig().click(x, 607);  // released before the next block
    w.rig().idle(2);
  };
  click(541);
  EXPECT_EQ(padFrame(), 20) << "pad 5, locked";
  click(541);
  EXPECT_LT(padFrame(), 16) << "unlocked";
  click(752);
  EXPECT_EQ(padFrame(), 31) << "the right edge is pad 16";
  EXPECT_EQ(static_cast<HvControl*>(w.editor().controls().patternLockArea), w.control(358));
  // A press held over blocks toggles once.
  w.rig().press(541, 607);
  w.rig().idle(3);
  w.rig().release(541, 607);
  w.rig().idle(2);
  EXPECT_LT(padFrame(), 16) << "unlocked again";
}

TEST_F(PatternSequencerSection, TheSpeedMenuSendsItsIndexAsASixthWithoutAHostPost) {
  auto* menu = w.as<HvOptionMenu>(353);
  ASSERT_NE(menu, nullptr);
  char text[32];
  ASSERT_TRUE(menu->getEntry(3, text, sizeof(text)));
  EXPECT_STREQ(text, "8 Steps");
  w.client().recording = true;
  w.choose(menu, 3);
  EXPECT_EQ(w.stored(353), 0.50003001f);
  EXPECT_EQ(w.client().calls, (std::vector<ParameterCall>{{false, 353, 0.50003001f}}));
  // Its arrows step it and never reach the dispatch.
  w.client().calls.clear();
  w.rig().click(810, 655);
  EXPECT_EQ(w.derived(353), 4.0f);
  w.rig().click(775, 655);
  w.rig().click(775, 655);
  EXPECT_EQ(w.derived(353), 2.0f);
  for (const ParameterCall& call : w.client().calls) EXPECT_EQ(call.index, 353);
}

TEST_F(PatternSequencerSection, ASlotShowsANumberAndItsGridOpensAboveInsideTheLane) {
  HvListLine& repeats = w.client().sequencerLanes.repeatLane;
  repeats.setStep(0, 5.0f);
  w.rig().idle();
  w.rig().click(830, 686, kRButton);
  w.rig().idle();
  EXPECT_EQ(repeats.getStep(0), 0.0f);
  EXPECT_EQ(w.rig().frameShownIn(kFirstRepeatSlot, 1019, 11), 0) << "one repeat shows \"1\"";

  w.rig().click(828, 686);
  HvControl* grid = dynamic_cast<HvControl*>(w.frame()->getPopupView());
  ASSERT_NE(grid, nullptr);
  const CRect& at = grid->getViewSize();
  EXPECT_EQ(at.top, 686 - 80);
  EXPECT_EQ(at.left, 824) << "kept inside the lane";
  EXPECT_LE(at.right, 969);
}

TEST_F(PatternSequencerSection, TheLoopZonesAndSlotLanesAreThePlugInsOwn) {
  auto* loop = w.as<HvZoneView>(347);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->getViewSize(), CRect(823, 650, 967, 659));
  EXPECT_NE(w.as<HvListLineView>(346), nullptr);
  EXPECT_NE(w.as<HvListLineView>(349), nullptr);
  auto* pads = w.as<HvDisplay>(359);
  ASSERT_NE(pads, nullptr);
  EXPECT_FALSE(pads->getMouseEnabled());
  w.client().recording = true;
  w.rig().click(980, 650);
  w.rig().click(980, 650);
  EXPECT_EQ(w.client().calls, (std::vector<ParameterCall>{{false, 357, 0.5f}, {false, 357, 0.0f}}));
}

}  // namespace
}  // namespace editor_tests
