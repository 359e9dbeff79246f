// The zone view: moves and edge drags with their limits and the push of a
// neighbour, tiles and the move preview, clicks that create and delete,
// the idle pass and the commands.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/HvZone.h"
#include "foundation/HvZoneHandler.h"
#include "foundation/HvZoneHandlerContainer.h"
#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/views/HvZoneView.h"

namespace {

using testing_support::WidgetRig;
using view_test::BitmapHolder;
using Range = std::pair<int, int>;

// The window's loop-zone strips: 32 keys of 18 pixels, tiles 9 pixels high.
constexpr CRect kStripRect(172, 565, 748, 574);
constexpr CColor kRamp{135, 220, 226, 255};

CCoord keyX(int visibleKey) { return 181 + 18 * visibleKey; }

std::vector<Range> rangesOf(const HvZoneHandlerInterface& source) {
  std::vector<Range> out;
  for (const HvZone* zone : *source.zoneList())
    if (!zone->isDeleted()) out.emplace_back(zone->getLow(), zone->getHigh());
  return out;
}

void addZones(HvZoneHandlerInterface& source, const std::vector<Range>& ranges) {
  for (const auto& [low, high] : ranges) {
    HvZone* zone = source.createZone(0);
    zone->setRange(low, high);
    ASSERT_TRUE(source.addZone(zone));
  }
}

class ZoneView : public ::testing::Test {
 protected:
  HvZoneView* addView(HvZoneHandlerInterface* source, bool push, int limit, CBitmap* tiles = nullptr) {
    auto* view = rig.add(new HvZoneView(kStripRect, &listener, 365, rig.frame, source));
    view->configure(32, HvBoundValue(), tiles, false, false, 0, push, kRamp, kRamp, false, CColor{192, 192, 192, 255},
                    limit, 0);
    return view;
  }
  WidgetRig rig;
  view_test::RecordingListener listener;
  HvFloatZoneContainer zones{nullptr, 0, 1, true};
};

struct DragCase {
  const char* name;
  std::vector<Range> start;
  int grab;
  std::vector<int> path;
  bool push;
  int limit;
  std::vector<Range> expected;
};

TEST_F(ZoneView, MovesAndEdgeDragsKeepToFreeKeysAndTheLimits) {
  const DragCase cases[] = {
      {"an inner key moves the zone", {{10, 14}}, 12, {20}, false, 32, {{18, 22}}},
      {"a move onto another zone is refused", {{10, 14}, {23, 25}}, 12, {21}, false, 32, {{10, 14}, {23, 25}}},
      {"the low key drags the left edge", {{10, 14}}, 10, {8}, false, 32, {{8, 14}}},
      {"the left edge shrinks to one key", {{10, 14}}, 10, {8, 14}, false, 32, {{14, 14}}},
      {"then the right edge takes over", {{10, 14}}, 10, {8, 14, 16}, false, 32, {{14, 16}}},
      {"an edge pushes a touching neighbour", {{10, 14}, {15, 20}}, 14, {16}, true, 32, {{10, 16}, {17, 20}}},
      {"without push the neighbour stops it", {{10, 14}, {15, 20}}, 14, {16}, false, 32, {{10, 14}, {15, 20}}},
      {"a pushed neighbour follows a shrinking edge", {{10, 14}, {15, 20}}, 14, {16, 12}, true, 32,
       {{10, 12}, {13, 20}}},
      {"a move past the limit is refused", {{10, 14}}, 12, {20}, false, 16, {{10, 14}}},
      {"a move up to the limit is taken", {{10, 14}}, 12, {13}, false, 16, {{11, 15}}},
      {"an edge past the limit is refused", {{10, 14}}, 14, {20}, false, 16, {{10, 14}}},
      {"an edge up to the limit is taken", {{10, 14}}, 14, {15}, false, 16, {{10, 15}}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetRig caseRig;
    view_test::RecordingListener log;
    HvFloatZoneContainer source(nullptr, 0, 1, true);
    addZones(source, c.start);
    auto* view = caseRig.add(new HvZoneView(kStripRect, &log, 365, caseRig.frame, &source));
    view->configure(32, HvBoundValue(), nullptr, false, false, 0, c.push, kRamp, kRamp, false, kRamp, c.limit, 0);
    caseRig.press(keyX(c.grab), 569);
    for (int key : c.path) caseRig.move(keyX(key), 600);  // only x counts
    caseRig.release(keyX(c.path.back()), 569);
    EXPECT_EQ(rangesOf(source), c.expected);
    EXPECT_EQ(log.log, (std::vector<std::string>{"365=1.000000", "365=0.000000"}));
  }
}

TEST_F(ZoneView, ADragThatWouldLeaveTheKeyRangeIsRefused) {
  float firstKey = -5.0f;  // visible key 5 is key 0
  addZones(zones, {{0, 4}});
  auto* view = rig.add(new HvZoneView(kStripRect, nullptr, 365, rig.frame, &zones));
  view->configure(32, HvBoundValue(&firstKey), nullptr, false, false, 0, false, kRamp, kRamp, false, kRamp, 128, 0);
  rig.press(keyX(5), 569);
  rig.move(keyX(2), 569);
  rig.release(keyX(2), 569);
  rig.press(keyX(7), 569, kLButton | kControl);  // Control moves from any key
  rig.move(keyX(4), 569);
  rig.release(keyX(4), 569);
  EXPECT_EQ(rangesOf(zones), (std::vector<Range>{{0, 4}}));
}

TEST_F(ZoneView, TheCursorShowsMoveOrEdgeWhileDragging) {
  addZones(zones, {{10, 14}});
  addView(&zones, false, 32);
  rig.press(keyX(12), 569);
  EXPECT_EQ(rig.window.cursor(), kCursorHand);
  rig.release(keyX(12), 569);
  EXPECT_EQ(rig.window.cursor(), kCursorDefault);
  rig.press(keyX(14), 569);
  EXPECT_EQ(rig.window.cursor(), kCursorHSize);
  rig.release(keyX(14), 569);
}

TEST_F(ZoneView, TilesShowEndsAndMiddlesAndTheSelectedZoneUsesTheUpperFour) {
  float firstKey = 5.0f;
  addZones(zones, {{3, 8}, {10, 12}, {20, 20}});  // zone 0 is the selected one
  BitmapHolder tiles(view_test::numberedBitmap(18, 9, 8));
  auto* view = rig.add(new HvZoneView(kStripRect, nullptr, 365, rig.frame, &zones));
  view->configure(32, HvBoundValue(&firstKey), tiles.bitmap, false, false, 0, true, kRamp, kRamp, false, kRamp, 32,
                  0);
  rig.idle();
  auto tileAt = [&](int visibleKey) {
    return rig.frameShownIn(CRect(172 + 18 * visibleKey, 565, 190 + 18 * visibleKey, 574), *tiles.bitmap);
  };
  // Zone 3..8 crosses the left edge: middle tiles up to its right end at visible key 3.
  EXPECT_EQ((std::vector<int>{tileAt(0), tileAt(1), tileAt(2), tileAt(3)}), (std::vector<int>{6, 6, 6, 7}));
  EXPECT_EQ((std::vector<int>{tileAt(5), tileAt(6), tileAt(7)}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(tileAt(15), 0);
  EXPECT_TRUE(rig.regionIs(CRect(172 + 18 * 9, 565, 190 + 18 * 9, 574), kBlackCColor, 0));
}

TEST_F(ZoneView, ARefusedMoveShowsItsAttemptTranslucent) {
  addZones(zones, {{10, 11}, {14, 15}});
  zones.setSelectedZone(-1);
  BitmapHolder tiles(view_test::numberedBitmap(18, 9, 8));
  addView(&zones, false, 32, tiles.bitmap);
  rig.press(keyX(10), 569, kLButton | kControl);
  rig.move(keyX(13), 569);  // onto 13..14: refused
  rig.idle();
  EXPECT_EQ(rangesOf(zones), (std::vector<Range>{{10, 11}, {14, 15}}));
  const CColor middle = tiles->picture().at(0, 9 * 2);
  const CColor half{static_cast<unsigned char>(middle.red / 2), static_cast<unsigned char>(middle.green / 2),
                    static_cast<unsigned char>(middle.blue / 2), 255};
  EXPECT_TRUE(rig.regionIs(CRect(172 + 18 * 13, 565, 190 + 18 * 13, 574), half, 3)) << "key 13 over black";
  rig.release(keyX(13), 569);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(172 + 18 * 13, 565, 190 + 18 * 13, 574), kBlackCColor, 0)) << "gone after release";
}

TEST_F(ZoneView, WithoutTilesZonesAreRampColouredBlocks) {
  addZones(zones, {{4, 6}});
  addView(&zones, false, 32);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(172 + 18 * 4 + 2, 566, 172 + 18 * 4 + 8, 573), kRamp, 0));
}

// A zone source whose list is being changed, or that refuses new zones.
class TestHandler : public HvZoneHandler {
 public:
  TestHandler() : HvZoneHandler(nullptr, 0, true) {}
  const std::vector<HvZone*>* zoneList() const override { return hideList ? &empty : HvZoneHandler::zoneList(); }
  bool addZone(HvZone* zone) override { return refuse ? false : HvZoneHandler::addZone(zone); }
  void deleteZone(HvZone* zone) override {
    ++deleted;
    HvZoneHandler::deleteZone(zone);
  }
  bool hideList = false;
  bool refuse = false;
  int deleted = 0;
  std::vector<HvZone*> empty;
};

TEST_F(ZoneView, ABusyOrChangingSourceLeavesTheViewDirty) {
  TestHandler source;
  addZones(source, {{4, 6}});
  HvZoneView* view = addView(&source, false, 32);
  source.setBusy(true);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(kStripRect, kBlackCColor, 0));
  EXPECT_TRUE(view->isDirty());
  source.setBusy(false);
  source.hideList = true;
  rig.idle();
  EXPECT_TRUE(rig.regionIs(kStripRect, kBlackCColor, 0));
  EXPECT_TRUE(view->isDirty());
  source.hideList = false;
  rig.idle();
  EXPECT_FALSE(view->isDirty());
  EXPECT_FALSE(rig.regionIs(kStripRect, kBlackCColor, 0));
}

TEST_F(ZoneView, ClicksCreateAndDeleteZonesOnlyWhenAllowed) {
  TestHandler source;
  addZones(source, {{4, 6}});
  auto* view = rig.add(new HvZoneView(kStripRect, &listener, 365, rig.frame, &source));
  auto configure = [&](bool canDelete, bool canCreate) {
    view->configure(32, HvBoundValue(), nullptr, canDelete, canCreate, 0, false, kRamp, kRamp, false, kRamp, 32, 0);
  };
  configure(false, false);
  EXPECT_EQ(rig.press(keyX(10), 569), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  rig.release(keyX(10), 569);
  EXPECT_EQ(source.zoneCount(), 1);
  EXPECT_TRUE(listener.log.empty());

  configure(false, true);
  rig.press(keyX(10), 569);
  EXPECT_EQ(rangesOf(source), (std::vector<Range>{{4, 6}, {10, 10}}));
  rig.move(keyX(12), 569);  // the new zone's edge follows
  rig.release(keyX(12), 569);
  EXPECT_EQ(rangesOf(source), (std::vector<Range>{{4, 6}, {10, 12}}));
  EXPECT_EQ(listener.log, (std::vector<std::string>{"365=1.000000", "365=0.000000"}));

  source.refuse = true;
  rig.press(keyX(20), 569);
  EXPECT_EQ(source.deleted, 1) << "a refused zone is deleted again";
  EXPECT_EQ(view->getDragZone(), nullptr);
  rig.release(keyX(20), 569);
  EXPECT_EQ(source.zoneCount(), 2);

  rig.click(keyX(5), 569, kRButton);
  EXPECT_EQ(source.zoneCount(), 2) << "deleting is off";
  configure(true, true);
  rig.click(keyX(5), 569, kRButton);
  EXPECT_EQ(rangesOf(source), (std::vector<Range>{{10, 12}}));
}

TEST_F(ZoneView, IdleCarriesOutPendingRemovalsAndFollowsTheSource) {
  addZones(zones, {{4, 6}, {10, 12}});
  HvZoneView* view = addView(&zones, false, 32);
  HvZone* inUse = zones.zoneAtKey(5);
  inUse->setInUse(true);
  zones.removeZone(inUse);  // queued while a player reads it
  EXPECT_EQ(zones.zoneCount(), 2);
  inUse->setInUse(false);
  view->idle(nullptr);
  EXPECT_EQ(zones.zoneCount(), 1);

  view->setDirty(false);
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty());
  zones.zonesChanged.store(true);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
  EXPECT_FALSE(zones.zonesChanged.load());
}

TEST_F(ZoneView, TheClearCommandClearsAndKeysAreNotTaken) {
  addZones(zones, {{4, 6}, {10, 12}});
  HvZoneView* view = addView(&zones, false, 32);
  HvControl button(CRect(0, 0, 10, 10), nullptr, HvZoneView::kTagClearZones, rig.frame, nullptr);
  button.setValue(0.0f);
  view->valueChanged(&button);
  EXPECT_EQ(zones.zoneCount(), 2);
  button.setValue(1.0f);
  view->valueChanged(&button);
  EXPECT_EQ(zones.zoneCount(), 0);
  VstKeyCode key{};
  EXPECT_EQ(view->onKeyDown(key), 0);
  EXPECT_EQ(view->onKeyUp(key), 0);
}

}  // namespace
