// The lane view's film-strip drawing, its idle pass and its lane commands.

#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "tests/support/ScriptedInteraction.h"
#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/views/HvTableView.h"

namespace {

using testing_support::WidgetRig;
using view_test::BitmapHolder;
using view_test::makeLane;

constexpr uint32_t kModLane = 0x1220200;
constexpr uint32_t kPitchLane = 0x1A28300;
constexpr uint32_t kDisplayLane = 0x808000;
constexpr CRect kLaneRect(172, 499, 748, 564);
constexpr CColor kLineColour{64, 127, 86, 255};

CRect stepRect(int i) { return CRect(172 + 18 * i, 499, 190 + 18 * i, 564); }

class TableViewDraw : public ::testing::Test {
 protected:
  HvTableView* addView(HvTable* table, CBitmap* strip, int frames) {
    auto* view = rig.add(new HvTableView(kLaneRect, nullptr, 89, rig.frame, true));
    view->setTable(table);
    view->setStepBitmap(strip, frames);
    view->stepLineColor = kLineColour;
    return view;
  }
  WidgetRig rig;
};

TEST_F(TableViewDraw, EmptyTableDrawsNothingAndStaysUnlocked) {
  HvTable empty(nullptr, 0);
  empty.flags.store(kModLane);
  BitmapHolder strip(view_test::numberedBitmap(18, 65, 65));
  addView(&empty, strip.bitmap, 65);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(kLaneRect, kBlackCColor, 0));
  EXPECT_EQ(empty.flags.load() & HvTable::kViewLock, 0u);
}

TEST_F(TableViewDraw, DisplayOnlyLaneTakesNoPressAndNoWheel) {
  auto lane = makeLane(kDisplayLane);
  lane->setStep(4, 0.5f);
  HvTableView* view = addView(lane.get(), nullptr, 16);
  CPoint where(172 + 18 * 4 + 9, 520);
  EXPECT_EQ(view->onMouseDown(where, kLButton), kMouseEventNotHandled);
  EXPECT_FALSE(view->onWheel(where, 1.0f, 0));
  EXPECT_FALSE(rig.wheel(where.x, where.y, 1.0f));
  EXPECT_FLOAT_EQ(lane->readStep(4), 0.5f);
}

struct FrameCase {
  uint32_t flags;
  float min, max;
  int frames;
  float value;
  int frame;
};

TEST_F(TableViewDraw, EachStepShowsTheFrameOfItsValue) {
  const FrameCase cases[] = {
      {kModLane, 0.0f, 1.0f, 65, 1.0f, 64},   {kModLane, 0.0f, 1.0f, 65, 0.5f, 32},
      {kModLane, 0.0f, 1.0f, 65, 0.0f, 0},    {kPitchLane, -12.0f, 12.0f, 25, 0.0f, 12},
      {kPitchLane, -12.0f, 12.0f, 25, -12.0f, 0}, {kPitchLane, -12.0f, 12.0f, 25, 12.0f, 24},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value << " of " << c.frames << " frames");
    WidgetRig caseRig;
    auto lane = makeLane(c.flags, c.min, c.max);
    for (int i = 0; i < 32; ++i) lane->setStep(i, c.value);
    BitmapHolder strip(view_test::numberedBitmap(18, 65, c.frames));
    auto* view = caseRig.add(new HvTableView(kLaneRect, nullptr, 89, caseRig.frame, true));
    view->setTable(lane.get());
    view->setStepBitmap(strip.bitmap, c.frames);
    caseRig.idle();
    EXPECT_EQ(caseRig.frameShownIn(stepRect(3), *strip.bitmap), c.frame);
  }
}

TEST_F(TableViewDraw, StepLinesJoinNeighbouringLevelsOnePixelLeftOfTheStep) {
  auto lane = makeLane(kModLane);
  lane->setStep(4, 0.2f);
  lane->setStep(5, 0.8f);
  BitmapHolder strip(view_test::numberedBitmap(18, 65, 65));
  addView(lane.get(), strip.bitmap, 65);
  rig.idle();
  // a = 564 − int(65 · 0.2) = 551, b = 564 − int(64 · 0.8) = 513: a line from 512 to 552.
  const int x = 172 + 18 * 5 - 1;
  for (int y : {512, 530, 551}) EXPECT_TRUE(rig.regionIs(CRect(x, y, x + 1, y + 1), kLineColour, 0)) << y;
  for (int y : {505, 553}) EXPECT_FALSE(rig.regionIs(CRect(x, y, x + 1, y + 1), kLineColour, 0)) << y;
}

// The window's pitch-lane heights: 1, 3, 6 ... 65 for −12 .. 12.
void fillPitchHeights(SampleBuffer& buffer, int count) {
  constexpr std::array<int32_t, 25> kHeights = {1,  3,  6,  8,  12, 15, 19, 21, 24, 26, 28, 30, 33,
                                                36, 38, 40, 42, 45, 47, 51, 54, 58, 60, 63, 65};
  buffer.init(count, false, false, nullptr);
  for (int i = 0; i < count; ++i) buffer.data[i] = std::bit_cast<float>(kHeights[static_cast<size_t>(i)]);
}

TEST_F(TableViewDraw, PitchLaneDrawsItsLevelLinesFromTheHeightTable) {
  auto lane = makeLane(kPitchLane, -12.0f, 12.0f);
  lane->setStep(0, -12.0f);
  lane->setStep(1, 12.0f);
  lane->setStep(2, 0.0f);
  BitmapHolder strip(view_test::numberedBitmap(18, 65, 25));
  SampleBuffer heights;
  fillPitchHeights(heights, 25);
  HvTableView* view = addView(lane.get(), strip.bitmap, 25);
  view->setLevelHeights(&heights);
  rig.idle();
  // Step 1: from 564 − 1 up to 564 − 65; step 2: from 564 − 65 down to 564 − 33.
  EXPECT_TRUE(rig.regionIs(CRect(189, 500, 190, 563), kLineColour, 0));
  EXPECT_TRUE(rig.regionIs(CRect(207, 500, 208, 531), kLineColour, 0));
  EXPECT_FALSE(rig.regionIs(CRect(207, 540, 208, 541), kLineColour, 0));
}

TEST_F(TableViewDraw, TooFewLevelHeightsDrawNoLevelLines) {
  auto lane = makeLane(kPitchLane, -12.0f, 12.0f);
  lane->setStep(0, -12.0f);
  lane->setStep(1, 12.0f);
  BitmapHolder strip(view_test::numberedBitmap(18, 65, 25));
  SampleBuffer heights;
  fillPitchHeights(heights, 24);  // the pass reads index 24 for the level 12
  HvTableView* view = addView(lane.get(), strip.bitmap, 25);
  view->setLevelHeights(&heights);
  rig.idle();
  EXPECT_FALSE(rig.regionIs(CRect(189, 530, 190, 531), kLineColour, 0));
}

TEST_F(TableViewDraw, IdleRedrawsOnlyForARowChangeACursorMoveOrAChangedStep) {
  auto lane = makeLane(kModLane | HvTableView::kShowReadCursor | HvTableView::kWatchValues);
  HvTableView* view = addView(lane.get(), nullptr, 16);
  auto settle = [&] {
    for (int pass = 0; pass < 3; ++pass) view->idle(nullptr);
    view->setDirty(false);
  };
  settle();
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty()) << "a still lane";

  lane->setRowPosition(1.0f);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty()) << "row change";
  view->setDirty(false);
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty()) << "once";

  settle();
  lane->readCursor.store(5.0f);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty()) << "read cursor";

  settle();
  lane->setStep(3, 0.7f);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty()) << "changed step";
}

TEST_F(TableViewDraw, RelayoutFlagFlipReappliesTheLayout) {
  auto lane = makeLane(kModLane);
  HvTableView* view = addView(lane.get(), nullptr, 16);
  view->idle(nullptr);
  EXPECT_EQ(view->getPlotRect().top, 499);
  lane->flags.fetch_or(HvTableView::kRelayout | HvTableView::kTopStrip);
  view->idle(nullptr);
  EXPECT_EQ(view->getPlotRect().top, 507);
  EXPECT_EQ(view->getTopStripRect(), CRect(172, 499, 748, 507));
  lane->flags.fetch_and(~(HvTableView::kRelayout | HvTableView::kTopStrip));
  view->idle(nullptr);
  EXPECT_EQ(view->getPlotRect().top, 499);
}

TEST_F(TableViewDraw, LaneCommandsRunAtOneAndOtherTagsShowTheMessage) {
  testing_support::ScriptedInteraction boxes;
  auto lane = makeLane(kModLane);
  auto source = makeLane(kModLane);
  for (int i = 0; i < 32; ++i) source->setStep(i, 0.25f);
  lane->defaultValue = 0.0f;
  HvTableView* view = addView(lane.get(), nullptr, 16);
  HvControl button(CRect(0, 0, 10, 10), nullptr, HvTableView::kTagCopySource, rig.frame, nullptr);

  button.setValue(1.0f);
  view->valueChanged(&button);
  EXPECT_EQ(HvTable::getTableCopySource(), lane.get());

  source->markAsCopySource();
  button.setTag(HvTableView::kTagPaste);
  button.setValue(0.5f);
  view->valueChanged(&button);
  EXPECT_FLOAT_EQ(lane->readStep(7), 0.0f) << "a value other than 1.0 does nothing";
  button.setValue(1.0f);
  view->valueChanged(&button);
  EXPECT_FLOAT_EQ(lane->readStep(7), 0.25f);

  button.setTag(HvTableView::kTagRandomize);
  view->valueChanged(&button);
  int changed = 0;
  for (int i = 0; i < 32; ++i) changed += lane->readStep(i) != 0.25f ? 1 : 0;
  EXPECT_GT(changed, 16);

  button.setTag(HvTableView::kTagReset);
  view->valueChanged(&button);
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(lane->readStep(i), 0.0f);
  EXPECT_TRUE(boxes.boxes.empty());

  view->setDirty(false);
  button.setTag(12345);
  view->valueChanged(&button);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "unknown value innHvTableView valuechanged : val:");
  EXPECT_TRUE(view->isDirty());
  EXPECT_EQ(lane->flags.load() & HvTable::kViewLock, 0u);
}

}  // namespace
