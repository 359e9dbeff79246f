// Editing a lane with the lane view: drags of every kind, toggles, the
// wheel, the range strip, the context menu, and the view lock against a
// busy or resizing table.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/views/HvTableView.h"

namespace {

using testing_support::WidgetRig;
using view_test::makeLane;

constexpr uint32_t kModLane = 0x1220200;
constexpr uint32_t kPitchLane = 0x1A28300;
constexpr CRect kLaneRect(172, 499, 748, 564);

CCoord stepX(int i) { return 181 + 18 * i; }
CCoord valueY(int sixtyFifths) { return 564 - sixtyFifths; }

class TableViewEdit : public ::testing::Test {
 protected:
  HvTableView* addView(HvTable* table, CControlListener* listener = nullptr) {
    auto* view = rig.add(new HvTableView(kLaneRect, listener, 89, rig.frame, true));
    view->setTable(table);
    return view;
  }
  WidgetRig rig;
};

TEST_F(TableViewEdit, AFastDragSetsEveryStepItCrosses) {
  auto lane = makeLane(kModLane);
  addView(lane.get());
  rig.drag(CPoint(stepX(3), valueY(32)), CPoint(stepX(20), valueY(32)));
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(lane->readStep(i), i >= 3 && i <= 20 ? 32.0f / 65 : 0.0f) << i;
}

TEST_F(TableViewEdit, AControlDragDrawsAStraightLineFromThePress) {
  auto lane = makeLane(kModLane);
  addView(lane.get());
  rig.press(stepX(5), valueY(13), kLButton | kControl);
  rig.move(stepX(7), valueY(60));  // every move redraws the whole line from the anchor
  rig.move(stepX(9), valueY(39));
  rig.release(stepX(9), valueY(39));
  const float expected[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(lane->readStep(5 + i), expected[i], 1e-5f) << 5 + i;
  EXPECT_FLOAT_EQ(lane->readStep(10), 0.0f);
}

TEST_F(TableViewEdit, AnAltDragOffsetsTheWholeLaneAndDraggingBackRestoresIt) {
  auto lane = makeLane(kModLane);
  for (int i = 0; i < 32; ++i) lane->setStep(i, 0.5f);
  lane->setStep(2, 0.9f);
  addView(lane.get());
  rig.press(stepX(0), 540, kLButton | kAlt);
  EXPECT_FLOAT_EQ(lane->readStep(0), 0.5f) << "the press itself writes nothing";
  rig.move(stepX(0), 440);
  EXPECT_NEAR(lane->readStep(0), 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(lane->readStep(2), 1.0f);
  rig.move(stepX(0), 540);
  rig.release(stepX(0), 540);
  EXPECT_NEAR(lane->readStep(0), 0.5f, 1e-5f);
  EXPECT_NEAR(lane->readStep(2), 0.9f, 1e-5f) << "the limited step comes back too";
}

TEST_F(TableViewEdit, AShiftDragMovesOnlyThePressedStepByATwoThousandthPerPixel) {
  auto lane = makeLane(kModLane);
  addView(lane.get());
  rig.press(stepX(4), valueY(32), kLButton | kShift);
  rig.move(stepX(8), valueY(32) - 10);
  rig.release(stepX(8), valueY(32) - 10);
  EXPECT_NEAR(lane->readStep(4), 32.0f / 65 + 0.02f, 1e-5f);
  for (int i : {5, 6, 7, 8}) EXPECT_FLOAT_EQ(lane->readStep(i), 0.0f) << i;
}

TEST_F(TableViewEdit, ARangePressAfterAShiftDragIsARangeDrag) {
  auto lane = makeLane(kModLane | HvTableView::kRangeStrip);
  lane->visibleStart = 8.0f;
  lane->visibleEnd = 24.0f;
  addView(lane.get());
  rig.drag(CPoint(stepX(4), 520), CPoint(stepX(4), 510), kLButton | kShift);
  rig.drag(CPoint(172 + 18 * 9, 559), CPoint(172 + 18 * 4, 559));
  EXPECT_FLOAT_EQ(lane->visibleStart, 4.0f);
}

TEST_F(TableViewEdit, ToggleModeFlipsAStepBetweenZeroAndOne) {
  auto lane = makeLane(kModLane | HvTableView::kToggle);
  addView(lane.get());
  EXPECT_EQ(rig.click(stepX(2), 540), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_FLOAT_EQ(lane->readStep(2), 1.0f);
  rig.click(stepX(2), 520);
  EXPECT_FLOAT_EQ(lane->readStep(2), 0.0f);
}

struct WheelCase {
  uint32_t flags;
  float min, max, start, distance;
  long modifiers;
  float expected;
};

TEST_F(TableViewEdit, TheWheelStepsAStep) {
  const WheelCase cases[] = {
      {kPitchLane, -12.0f, 12.0f, 11.0f, 1.0f, 0, 12.0f},       {kPitchLane, -12.0f, 12.0f, 12.0f, 1.0f, 0, 12.0f},
      {kPitchLane, -12.0f, 12.0f, -12.0f, -1.0f, 0, -12.0f},    {kModLane, 0.0f, 1.0f, 0.5f, 1.0f, 0, 0.5175f},
      {kModLane, 0.0f, 1.0f, 0.5f, 1.0f, kShift, 0.504375f},     {kModLane, 0.0f, 1.0f, 0.5f, -1.0f, 0, 0.4825f},
      {kModLane, 0.0f, 1.0f, 1.0f, 1.0f, 0, 1.0f},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " by " << c.distance << " modifiers " << c.modifiers);
    WidgetRig caseRig;
    auto lane = makeLane(c.flags, c.min, c.max);
    lane->setStep(6, c.start);
    auto* view = caseRig.add(new HvTableView(kLaneRect, nullptr, 89, caseRig.frame, true));
    view->setTable(lane.get());
    EXPECT_TRUE(caseRig.wheel(stepX(6), 530, c.distance, c.modifiers));
    EXPECT_NEAR(lane->readStep(6), c.expected, 1e-5f);
  }
}

struct RangeCase {
  CCoord pressX, moveX;
  int shortest;
  float start, end;
};

TEST_F(TableViewEdit, RangeStripHandlesFollowTheOneFifthRule) {
  // Range 8..24 of 32 steps, 18 pixels a step: x = 172 + 18 p.
  const RangeCase cases[] = {
      {334, 244, 1, 4.0f, 24.0f},    // p 9: the start handle
      {460, 532, 1, 12.0f, 28.0f},   // p 16: the whole range
      {586, 352, 1, 8.0f, 10.0f},    // p 23: the end handle
      {586, 334, 4, 8.0f, 12.0f},    // the end handle short of the shortest range
      {460, 730, 1, 16.0f, 32.0f},   // the whole range stops at the end
      {460, 100, 1, 0.0f, 16.0f},    // ... and at the start
      {200, 730, 1, 31.0f, 32.0f},   // left of the range: the start handle, kept inside
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "press " << c.pressX << " move " << c.moveX);
    WidgetRig caseRig;
    view_test::RecordingListener listener;
    auto lane = makeLane(kModLane | HvTableView::kRangeStrip);
    lane->visibleStart = 8.0f;
    lane->visibleEnd = 24.0f;
    lane->minRangeLength = c.shortest;
    auto* view = caseRig.add(new HvTableView(kLaneRect, &listener, 89, caseRig.frame, true));
    view->setTable(lane.get());
    EXPECT_EQ(view->getRangeStripRect(), CRect(172, 554, 748, 564));
    caseRig.press(c.pressX, 559);
    EXPECT_EQ(caseRig.window.cursor(), kCursorHSize);
    caseRig.move(c.moveX, 559);
    caseRig.release(c.moveX, 559);
    EXPECT_EQ(caseRig.window.cursor(), kCursorDefault);
    EXPECT_FLOAT_EQ(lane->visibleStart, c.start);
    EXPECT_FLOAT_EQ(lane->visibleEnd, c.end);
    EXPECT_EQ(listener.log, std::vector<std::string>{"89=0.000000"});
    for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(lane->readStep(i), 0.0f);
  }
}

TEST_F(TableViewEdit, ARightClickOpensTheContextMenuOnTheStep) {
  auto lane = makeLane(kModLane);
  HvTableView* view = addView(lane.get());
  auto* menu = rig.add(new view_test::MenuSpy(rig.frame));
  view->setContextMenu(menu);
  EXPECT_EQ(rig.press(stepX(7), 530, kRButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(menu->opened, 1);
  EXPECT_EQ(menu->contextTag, 89);
  EXPECT_EQ(menu->contextIndex, 7);
  EXPECT_EQ(menu->openMode, 2);
  EXPECT_EQ(menu->openedBy, 89);
  EXPECT_FLOAT_EQ(lane->readStep(7), 0.0f);

  view->setContextMenu(nullptr);
  rig.drag(CPoint(stepX(7), valueY(13)), CPoint(stepX(8), valueY(13)), kRButton);
  EXPECT_FLOAT_EQ(lane->readStep(7), 0.2f) << "without a menu the right button edits";
  EXPECT_FLOAT_EQ(lane->readStep(8), 0.2f);
}

TEST_F(TableViewEdit, LeavingDuringADragKeepsTheHoverViewsUntilTheRelease) {
  auto lane = makeLane(kModLane);
  HvTableView* view = addView(lane.get());
  CPoint where(stepX(2), 530);
  view->onMouseEntered(where, 0);
  EXPECT_EQ(view->getShowCountdown(), 2);
  view->onMouseDown(where, kLButton);
  EXPECT_TRUE(view->areHoverViewsShown());
  view->onMouseExited(where, kLButton);
  EXPECT_EQ(view->getHideCountdown(), -1) << "no hide countdown while dragging";
  EXPECT_EQ(view->getShowCountdown(), -1);
  view->onMouseUp(where, kLButton);
  EXPECT_EQ(view->getHideCountdown(), 5);
  view->onMouseEntered(where, 0);
  view->onMouseExited(where, 0);
  EXPECT_EQ(view->getHideCountdown(), 5);
}

TEST_F(TableViewEdit, ABusyTableIsNeitherDrawnNorEdited) {
  auto lane = makeLane(kModLane | HvTableView::kWatchValues);
  view_test::BitmapHolder strip(view_test::numberedBitmap(18, 65, 65));
  HvTableView* view = addView(lane.get());
  view->setStepBitmap(strip.bitmap, 65);
  lane->flags.fetch_or(HvTable::kBusy);

  rig.idle();
  EXPECT_TRUE(rig.regionIs(kLaneRect, kBlackCColor, 0)) << "not drawn";
  EXPECT_TRUE(view->isDirty()) << "left dirty for the next pass";
  EXPECT_EQ(rig.press(stepX(3), valueY(30)), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  rig.release(stepX(3), valueY(30));
  EXPECT_TRUE(rig.wheel(stepX(3), 530, 1.0f));
  EXPECT_FLOAT_EQ(lane->readStep(3), 0.0f);

  lane->flags.fetch_and(~HvTable::kBusy);
  rig.press(stepX(3), valueY(30));
  lane->flags.fetch_or(HvTable::kBusy);
  rig.move(stepX(6), valueY(30));
  rig.release(stepX(6), valueY(30));
  for (int i = 4; i <= 6; ++i) EXPECT_FLOAT_EQ(lane->readStep(i), 0.0f) << "a drag while busy writes nothing";

  view->setDirty(false);
  lane->setStep(9, 0.5f);  // the engine writes the row while the lane is busy
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty()) << "the watch waits";
  EXPECT_EQ(lane->flags.load() & HvTable::kViewLock, 0u);

  lane->flags.fetch_and(~HvTable::kBusy);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(172 + 18 * 9, 499, 190 + 18 * 9, 564), *strip.bitmap), 32);
}

TEST_F(TableViewEdit, AResizeWaitsForTheViewToLetGo) {
  HvTable table(nullptr, 32);
  table.flags.store(kModLane);
  HvTableView* view = addView(&table);
  ASSERT_TRUE(view->lockTableForView());
  std::atomic<bool> resized{false};
  std::thread audio([&] {
    table.setSize(16, HvTable::kKeepValues);
    resized = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(resized.load());
  view->unlockTable();
  audio.join();
  EXPECT_EQ(table.getCount(), 16);

  // Resizes on another thread while the view draws and drags: every access
  // to the values stays inside the lock (the sanitizer build checks it).
  std::atomic<bool> stop{false};
  std::thread resizer([&] {
    for (int round = 0; round < 200 && !stop; ++round) table.setSize(round % 2 == 0 ? 32 : 8, HvTable::kKeepValues);
    stop = true;
  });
  while (!stop) {
    view->setDirty(true);
    rig.idle();
    rig.drag(CPoint(stepX(1), 530), CPoint(stepX(30), 520));
    rig.wheel(stepX(5), 530, 1.0f);
  }
  resizer.join();
  EXPECT_EQ(table.flags.load() & HvTable::kViewLock, 0u);
}

}  // namespace
