// The sequencer's playback-mode menu and loop bar, the loop-bar switch, and
// the lanes' playback-range overlay it shows and hides.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

/** Picks entry `row` of the playback-mode menu at (x, y) with the mouse. */
void pickMode(EditorRig& rig, long tag, CCoord x, CCoord y, int row) {
  rig.click(x, y);
  auto& menu = dynamic_cast<HvOptionMenu&>(*rig.controlOf(tag));
  ASSERT_TRUE(menu.isOpen());
  const CRect list = menu.getListRect();
  rig.click(list.left + 10, list.top + 6 + 14 * row + 7);
  rig.idle(2);
}

TEST(PlaybackModes, APickedModeIsSentAsItsIndexAndShowsItsPicture) {
  EditorRig rig;
  rig.idle(2);
  pickMode(rig, 363, 143, 77, 5);  // "each 4th"
  EXPECT_NEAR(rig.plugin().storedValue(363), 0.83338335f, kProductRounding);
  EXPECT_EQ(rig.plugin().record(363).integerValue(), 5);
  EXPECT_EQ(rig.frameShownIn(CRect(132, 66, 155, 89), 1078, 23), 5);
  pickMode(rig, 504, 143, 297, 3);  // "each 2nd"
  EXPECT_NEAR(rig.plugin().storedValue(504), 0.50003001f, kProductRounding);
  EXPECT_EQ(rig.plugin().record(504).integerValue(), 3);
}

TEST(LoopBarSwitch, TheOverlayShowsExactlyInIndividualMode) {
  EditorRig rig;
  rig.idle(2);
  const long overlay[] = {499, 501, 504, 506, 509, 511};
  for (int click = 0; click < 3; ++click) {
    SCOPED_TRACE(click);
    const bool individual = rig.plugin().record(367).integerValue() == 1;
    for (long tag : overlay) {
      HvControl* control = rig.controlOf(tag);
      EXPECT_EQ(control->isVisibleOnPage(), individual) << tag;
      // The zone views' step cursors (group 0) run through their fifth row: the rows above it tell.
      CRect drawn = control->getViewSize();
      if (drawn.height() == 9) drawn.bottom = drawn.top + 4;
      EXPECT_EQ(showsBackground(rig, drawn), !individual) << tag << " drawn exactly when shown";
    }
    if (!individual) {
      const float before = rig.plugin().storedValue(504);
      rig.click(143, 297);
      EXPECT_EQ(rig.frame()->getPopupView(), nullptr) << "nothing where 504 lies";
      EXPECT_EQ(rig.plugin().storedValue(504), before);
    }
    rig.click(895, 277);
    rig.idle(2);
    EXPECT_EQ(rig.plugin().record(367).integerValue(), rig.plugin().record(369).integerValue());
  }
  for (long tag : {344L, 367L}) EXPECT_FALSE(rig.controlOf(tag)->isVisibleOnPage()) << tag;
}

TEST(LoopBar, ACursorNeverPassesTheDraggedLoopEnd) {
  EditorRig rig;
  playHoldingE1(rig);
  HvZoneHandlerInterface& zones = rig.plugin().sequencerLanes.pitchLoopBar;
  ASSERT_GT(zones.zoneCount(), 0);
  const CCoord end = 172 + 18 * EditorRig::zoneRange(zones).second + 17;
  rig.drag(CPoint(end, 54), CPoint(172 + 18 * 15 + 9, 54));
  ASSERT_EQ(EditorRig::zoneRange(zones).second, 15);
  HvControl* cursor = rig.controlOf(362);
  ASSERT_NE(cursor, nullptr);
  // Two rounds of the loop: the cursor goes back to its start twice.
  CCoord rightmost = 0;
  CCoord last = cursor->getViewSize().left;
  int rounds = 0;
  for (int pass = 0; pass < 40000 && rounds < 2; ++pass) {
    rig.idle(1);
    const CCoord x = cursor->getViewSize().left;
    if (x < last) ++rounds;
    last = x;
    rightmost = std::max(rightmost, x);
  }
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(rightmost, 442);
}

TEST(PlaybackSection, InfoTextsShowWhileTheMouseRests) {
  EditorRig rig;
  rig.idle(2);
  EXPECT_EQ(rig.infoLineAt(143, 77), "sequencer playback mode");
  EXPECT_EQ(rig.infoLineAt(300, 54), "playback loop");
  EXPECT_EQ(rig.infoLineAt(143, 187), "sequencer playback mode");
  EXPECT_EQ(rig.infoLineAt(300, 163), "playback loop");
  EXPECT_EQ(rig.infoLineAt(143, 407), "sequencer playback mode");
  EXPECT_EQ(rig.infoLineAt(300, 383), "playback loop");
  EXPECT_EQ(rig.infoLineAt(895, 277), "") << "the switch has none";
}

}  // namespace
}  // namespace editor_window_tests
