// The modulation-track sections of the window: the target menus, the eight
// track blocks, the selector with its meters and overview, the playback
// blocks. Driven by clicks in the window and read back from the plug-in.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "editor/HvUniClientEditor.h"
#include "tests/editor/window/WindowSectionRig.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvKnob.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/views/HvTableView.h"
#include "widgets/views/HvZoneView.h"

namespace editor_tests {
namespace {

constexpr double kTargetStep = 0.0077023078;  // 1/130 + 0.00001, the product rounded once
constexpr CRect kSelectorNumber(69, 560, 135, 581);
constexpr CRect kShiftForward(122, 513, 131, 523);

long trackBase(int k) { return 82 + 22 * (k - 1); }
long laneTag(int k) { return k == 1 ? 89 : trackBase(k) + 6; }
long clearTag(int k) { return k == 1 ? 88 : trackBase(k) + 14; }

class ModulationTrackSections : public ::testing::Test {
 protected:
  WindowSectionRig w;
  /** Track `k`'s lane in the plug-in. */
  HvTableXY& lane(int k) { return w.client().trackAndDisplayLanes.tracks[static_cast<std::size_t>(k - 1)].stepTable; }
  /** The track the selector chose, 0..7. */
  int selected() { return static_cast<int>(w.derived(80)); }
  bool shown(long tag) {
    HvControl* c = w.control(tag);
    return c != nullptr && c->isVisibleOnPage();
  }
};

TEST_F(ModulationTrackSections, EveryTrackHasItsControlsAtTheirPlacesOnItsPage) {
  struct Place {
    long (*tag)(int k);
    CRect rect;
  };
  const std::array<Place, 11> places{{
      {[](int k) { return trackBase(k); }, CRect(104, 513, 113, 523)},
      {[](int k) { return trackBase(k) + 1; }, CRect(122, 513, 131, 523)},
      {[](int k) { return trackBase(k) + 2; }, CRect(113, 504, 122, 514)},
      {[](int k) { return trackBase(k) + 3; }, CRect(113, 522, 122, 532)},
      {[](int k) { return trackBase(k) + 4; }, CRect(57, 506, 80, 529)},
      {[](int k) { return trackBase(k) + 5; }, CRect(81, 506, 104, 529)},
      {&clearTag, CRect(763, 487, 782, 506)},
      {&laneTag, CRect(172, 499, 748, 564)},
      {[](int k) { return trackBase(k) + 16; }, CRect(763, 507, 782, 526)},
      {[](int k) { return trackBase(k) + 17; }, CRect(763, 527, 782, 546)},
      {[](int k) { return 37L + k; }, CRect(135, 489, 150, 504)},
  }};
  for (int k = 1; k <= 8; ++k) {
    for (const Place& p : places) {
      const long tag = p.tag(k);
      SCOPED_TRACE("track " + std::to_string(k) + " tag " + std::to_string(tag));
      HvControl* c = w.control(tag);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->getViewSize(), p.rect);
      EXPECT_EQ(c->getGroupNumber(), 19 + k);
      EXPECT_EQ(c->isVisibleOnPage(), k == 1) << "at first open only track 1's set";
    }
    auto* meter = w.as<HvDisplay>(trackBase(k) + 20);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getViewSize(), CRect(20, 552 - 10 * (k - 1), 51, 569 - 10 * (k - 1)));
    EXPECT_FALSE(meter->getMouseEnabled());
    EXPECT_TRUE(meter->isVisibleOnPage());
    auto* view = w.as<HvTableView>(laneTag(k));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTable(), &lane(k));
    EXPECT_EQ(w.editor().controls().laneViews[static_cast<std::size_t>(laneViewBit(static_cast<int>(laneTag(k))))],
              view);
  }
  // The info texts carry the track's digit.
  auto* info = w.as<HvDisplay>(trackBase(3) + 12);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getText(), "Mod track 3 shift up");
  EXPECT_EQ(w.as<HvDisplay>(97)->getText(), "mod track 1");
  EXPECT_EQ(w.as<HvDisplay>(trackBase(2) + 21)->getText(), "mod track 2 on/off");
}

TEST_F(ModulationTrackSections, ShiftForwardLightsOnThePressAndRotatesOnTheRelease) {
  HvTableXY& l = lane(1);
  for (int i = 0; i < 32; ++i) l.setStep(i, static_cast<float>(i) / 32.0f);
  std::vector<float> before;
  for (int i = 0; i < 32; ++i) before.push_back(l.readStep(i));
  w.rig().idle();

  w.rig().press(126, 518);
  w.rig().idle();
  EXPECT_EQ(w.derived(83), 1.0f);
  EXPECT_EQ(w.rig().frameShownIn(kShiftForward, 1052), 1) << "lit while held";
  for (int i = 0; i < 32; ++i) EXPECT_EQ(l.readStep(i), before[static_cast<std::size_t>(i)]) << "the press alone";

  const StepSpan range = w.client().modulationTracks.track(0).range.steps();
  w.rig().release(126, 518);
  w.rig().idle();
  EXPECT_EQ(w.derived(83), 0.0f);
  ASSERT_LT(range.from, range.to);
  for (int i = 0; i < 32; ++i) {
    float expected = before[static_cast<std::size_t>(i)];
    if (i >= range.from && i < range.to) {
      expected = before[static_cast<std::size_t>(i == range.from ? range.to - 1 : i - 1)];
    }
    EXPECT_EQ(l.readStep(i), expected) << "step " << i;
  }
}

TEST_F(ModulationTrackSections, OnOffPostsItsHostParameterAndTheMeterFollowsIt) {
  w.client().recording = true;
  w.rig().click(142, 496);
  EXPECT_EQ(w.client().calls, (std::vector<ParameterCall>{{true, 38, 0.5f}}));
  EXPECT_EQ(w.client().getParameter(38), 0.5f);
  EXPECT_EQ(w.derived(38), 1.0f);
}

TEST_F(ModulationTrackSections, ASelectorClickChoosesTheTrackOfItsRow) {
  struct Case {
    const char* what;
    CCoord y;
    long buttons;
    int track;
  };
  const std::array<Case, 5> cases{{
      {"third row", 541, kLButton, 2},
      {"top row", 483, kLButton, 7},
      {"control-click: the default", 541, kLButton | kControl, 0},
      {"double click as a click", 541, kLButton | kDoubleClick, 2},
      {"on a meter", 552 - 10 * 4 + 8, kLButton, 4},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.rig().click(35, 300);  // away from the knob
    if (c.buttons & kControl) w.rig().click(35, 483);
    w.rig().click(35, c.y, c.buttons);
    w.rig().idle(2);
    EXPECT_EQ(selected(), c.track);
    if (c.y == 541 && !(c.buttons & kControl)) {
      EXPECT_NEAR(w.stored(80), 1.0f - 60.0f / 89.0f, 1e-6f);
    }
    EXPECT_EQ(w.rig().frameShownIn(kSelectorNumber, 1095, 21), c.track);
    for (int k = 1; k <= 8; ++k) {
      EXPECT_EQ(shown(laneTag(k)), k == c.track + 1) << k;
      // The loop-bar mode starts at 1: the playback block comes with the lane.
      EXPECT_EQ(shown(262 + 5 * (k - 1)), k == c.track + 1) << k;
      EXPECT_EQ(shown(264 + 5 * (k - 1)), k == c.track + 1) << k;
    }
  }
}

TEST_F(ModulationTrackSections, WithOneLoopBarATrackShowsItsLaneButNotItsPlaybackBlock) {
  w.client().setParameter(367, 0.0f);
  w.rig().click(35, 520);  // track 5's row
  w.rig().idle();
  ASSERT_EQ(selected(), 4);
  EXPECT_TRUE(shown(laneTag(5)));
  EXPECT_TRUE(shown(48 + 4));
  EXPECT_FALSE(shown(282));
  EXPECT_FALSE(shown(284));
  w.client().setParameter(367, 0.5f);
  w.rig().idle();
  EXPECT_TRUE(shown(282));
  EXPECT_TRUE(shown(284));
}

TEST_F(ModulationTrackSections, TheOverviewShowsTheSelectedTrackTimes127) {
  for (int i = 0; i < 32; ++i) lane(2).setStep(i, static_cast<float>(i % 5) / 4.0f);
  auto* overview = w.as<HvTableView>(258);
  ASSERT_NE(overview, nullptr);
  HvTable* shownTable = overview->getTable();
  ASSERT_EQ(shownTable, &w.client().trackAndDisplayLanes.trackDisplayTable);
  w.rig().click(35, 553);  // track 2's row
  w.rig().idle();
  ASSERT_EQ(selected(), 1);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(shownTable->readStep(i), 127.0f * lane(2).readStep(i)) << i;
}

TEST_F(ModulationTrackSections, APlaybackModeIsSentAsItsIndexTimesASixth) {
  auto* menu = w.as<HvOptionMenu>(267);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getNbEntries(), 6);
  char text[32];
  ASSERT_TRUE(menu->getEntry(4, text, sizeof(text)));
  EXPECT_STREQ(text, "each 3rd");
  w.choose(menu, 4);
  EXPECT_EQ(w.stored(267), 0.66670668f);
  EXPECT_EQ(w.derived(267), 4.0f);
  EXPECT_EQ(menu->getGroupNumber(), 29);
  EXPECT_EQ(w.as<HvZoneView>(269)->getGroupNumber(), 29);
}

TEST_F(ModulationTrackSections, TargetChoicesGiveTheTargetNumberAndTheMenuItsName) {
  for (long tag = 48; tag <= 55; ++tag) {
    auto* menu = w.as<HvOptionMenu>(tag);
    ASSERT_NE(menu, nullptr) << tag;
    EXPECT_EQ(menu->leavesBefore(menu->getNbEntries()), 130) << tag;
    EXPECT_EQ(menu->getGroupNumber(), static_cast<int>(tag) - 28);
  }
  auto* menu = w.as<HvOptionMenu>(48);
  struct Case {
    long index;
    const char* name;
  };
  for (const Case& c : {Case{74, "Cutoff"}, Case{20, "Ctrl 20"}, Case{21, "ctrl 21"}, Case{128, "aftertouch"},
                        Case{129, "program change"}, Case{0, "Banksel"}}) {
    SCOPED_TRACE(c.name);
    w.choose(menu, c.index);
    EXPECT_EQ(w.stored(48), static_cast<float>(static_cast<double>(c.index) * kTargetStep));
    EXPECT_EQ(w.derived(48), static_cast<float>(c.index));
    w.rig().idle();
    EXPECT_STREQ(menu->leafText(menu->getCurrentIndex()), c.name);
  }
}

TEST_F(ModulationTrackSections, TargetArrowsStepOverAllTargetsAndWrap) {
  auto* menu = w.as<HvOptionMenu>(48);
  w.choose(menu, 129);
  w.rig().idle();
  w.client().recording = true;
  w.rig().click(145, 545);
  EXPECT_EQ(w.derived(48), 0.0f) << "129 forward";
  w.rig().click(62, 545);
  EXPECT_EQ(w.derived(48), 129.0f) << "0 back";
  w.rig().click(62, 545);
  EXPECT_EQ(w.derived(48), 128.0f);
  for (const ParameterCall& call : w.client().calls) EXPECT_EQ(call.index, 48) << "the arrows reach only their menu";
}

TEST_F(ModulationTrackSections, TrackThreesTargetListOpensFurtherRight) {
  std::array<CCoord, 2> lefts{};
  for (int track : {2, 3}) {
    w.client().setParameter(80, (static_cast<float>(track) - 0.5f) / 8.0f);
    w.rig().idle();
    auto* menu = w.as<HvOptionMenu>(47 + track);
    ASSERT_TRUE(menu->isVisibleOnPage());
    w.rig().click(100, 545);
    ASSERT_TRUE(menu->isOpen()) << track;
    lefts[static_cast<std::size_t>(track - 2)] = menu->getListRect().left;
    menu->closePopup();
  }
  EXPECT_EQ(lefts[1] - lefts[0], 66);
}

TEST_F(ModulationTrackSections, TheHiddenPageMenuIsNeverShown) {
  auto* pages = w.as<HvOptionMenu>(46);
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->getNbEntries(), 16);
  EXPECT_FALSE(pages->isVisibleOnPage());
  EXPECT_EQ(pages->getGroupSet(), nullptr) << "a page selector has no page";
  w.client().setParameter(80, 0.3f);
  w.rig().idle();
  EXPECT_EQ(pages->getCurrentIndex(), 0) << "hidden, it follows nothing";
  EXPECT_TRUE(w.control(50)->isVisibleOnPage()) << "the plug-in switched the page itself";
}

}  // namespace
}  // namespace editor_tests
