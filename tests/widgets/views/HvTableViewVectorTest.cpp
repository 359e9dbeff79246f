// The lane view without a film strip: bars, curve, cursor, grids, ruler and
// range drawn with vector primitives, and the buffered curve mode.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gui/vstgui/COffscreenContext.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/views/HvTableView.h"

namespace {

using testing_support::WidgetRig;
using view_test::makeLane;

constexpr CRect kLaneRect(172, 499, 748, 564);
constexpr uint32_t kBare = HvTableView::kEditable | HvTableView::kNoBackground;
constexpr CColor kBar{200, 40, 40, 255};
constexpr CColor kSecondBar{40, 200, 40, 255};
constexpr CColor kGrid{40, 40, 200, 255};

CRect column(int step, CCoord top, CCoord bottom) { return CRect(172 + 18 * step + 2, top, 172 + 18 * step + 14, bottom); }

class TableViewVector : public ::testing::Test {
 protected:
  HvTableView* addView(HvTable* table) {
    auto* view = rig.add(new HvTableView(kLaneRect, nullptr, 89, rig.frame, true));
    view->setTable(table);
    view->barColor = kBar;
    view->secondBarColor = kSecondBar;
    view->gridColor = kGrid;
    view->stepLineColor = kGrid;
    return view;
  }
  WidgetRig rig;
};

TEST_F(TableViewVector, BarsRiseFromTheBottomAndAZeroBarDrawsNothing) {
  auto lane = makeLane(kBare);
  lane->setStep(3, 0.0f);
  lane->setStep(4, 1.0f);
  lane->setStep(5, 0.5f);
  addView(lane.get());
  rig.idle();
  EXPECT_TRUE(rig.regionIs(column(3, 499, 564), kBlackCColor, 0));
  EXPECT_TRUE(rig.regionIs(column(4, 499, 564), kBar, 0));
  EXPECT_TRUE(rig.regionIs(column(5, 532, 564), kBar, 0));  // int(0.5 · 65) = 32 pixels
  EXPECT_TRUE(rig.regionIs(column(5, 499, 531), kBlackCColor, 0));
}

TEST_F(TableViewVector, MiddleBarsGrowFromTheMiddleLine) {
  auto lane = makeLane(kBare | HvTableView::kFromMiddle);
  lane->setStep(3, 0.0f);
  lane->setStep(4, 1.0f);
  addView(lane.get());
  rig.idle();
  // Middle line: 564 − (65 − 18) / 2 = 541.
  EXPECT_TRUE(rig.regionIs(column(3, 541, 564), kBar, 0)) << "0 fills down";
  EXPECT_TRUE(rig.regionIs(column(3, 499, 541), kBlackCColor, 0));
  EXPECT_TRUE(rig.regionIs(column(4, 499, 541), kBar, 0)) << "1 fills up";
  EXPECT_TRUE(rig.regionIs(column(4, 541, 564), kBlackCColor, 0));
}

TEST_F(TableViewVector, TheBarAtTheReadCursorTakesTheFirstColour) {
  auto lane = makeLane(kBare | HvTableView::kShowReadCursor);
  for (int i = 0; i < 32; ++i) lane->setStep(i, 1.0f);
  lane->readCursor.store(5.0f);
  addView(lane.get());
  rig.idle();
  EXPECT_TRUE(rig.regionIs(column(5, 499, 564), kBar, 0));
  EXPECT_TRUE(rig.regionIs(column(6, 499, 564), kSecondBar, 0));
  EXPECT_TRUE(rig.regionIs(column(4, 499, 564), kSecondBar, 0));
}

TEST_F(TableViewVector, TheCurveCursorStandsInTheReadCursorsColumn) {
  auto lane = makeLane(kBare | HvTableView::kInterpolate | HvTableView::kShowReadCursor);
  lane->readCursor.store(5.0f);
  addView(lane.get());
  rig.idle();
  // 5 steps of 18 pixels: column 90, x 262, from the top + 1 to the bottom − 1.
  EXPECT_TRUE(rig.regionIs(CRect(262, 500, 263, 560), kSecondBar, 0));
  EXPECT_FALSE(rig.regionIs(CRect(263, 520, 264, 521), kSecondBar, 0));
  EXPECT_FALSE(rig.regionIs(CRect(261, 520, 262, 521), kSecondBar, 0));
}

TEST_F(TableViewVector, TheBeatGridSpacesItsLinesByTheFinestNoteOfSixteenPixels) {
  auto lane = makeLane(kBare | HvTableView::kGappedBars);
  lane->length = 8.0f;  // a sixteenth is 18 pixels
  addView(lane.get());
  rig.idle();
  for (int x : {190, 208, 730}) EXPECT_TRUE(rig.regionIs(CRect(x, 499, x + 1, 564), kGrid, 0)) << x;
  EXPECT_FALSE(rig.regionIs(CRect(199, 520, 200, 521), kGrid, 0));
}

TEST_F(TableViewVector, ADegenerateBeatGridDrawsNoLines) {
  const float lengths[] = {0.0f, std::numeric_limits<float>::infinity(), std::nanf(""), 1e7f, -8.0f};
  for (float length : lengths) {
    SCOPED_TRACE(length);
    WidgetRig caseRig;
    auto lane = makeLane(kBare | HvTableView::kGappedBars);
    lane->length = length;
    auto* view = caseRig.add(new HvTableView(kLaneRect, nullptr, 89, caseRig.frame, true));
    view->setTable(lane.get());
    view->gridColor = kGrid;
    caseRig.idle();
    EXPECT_TRUE(caseRig.regionIs(kLaneRect, kBlackCColor, 0));
  }
}

TEST_F(TableViewVector, TheRulerAndTheRangeStripShowBeatsAndTheVisibleRange) {
  auto lane = makeLane(kBare | HvTableView::kTopStrip | HvTableView::kRangeStrip);
  lane->length = 8.0f;
  lane->visibleStart = 8.0f;
  lane->visibleEnd = 24.0f;
  addView(lane.get());
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(200, 500, 230, 506), CColor{60, 60, 60, 255}, 0));
  EXPECT_TRUE(rig.regionIs(CRect(172, 499, 748, 500), kBlackCColor, 0)) << "outlined";
  const CRect labels = testing_support::inkBounds(rig.surface(), CRect(240, 500, 262, 506), CColor{60, 60, 60, 255});
  EXPECT_FALSE(labels.isEmpty()) << "beat 1.2 at x 244";
  // Range 8..24 of 32 over 576 pixels: x 316 to 604 in the strip 554..564.
  EXPECT_TRUE(rig.regionIs(CRect(316, 554, 604, 564), kSecondBar, 0));
  EXPECT_TRUE(rig.regionIs(CRect(300, 555, 315, 563), kBlackCColor, 0));
}

TEST_F(TableViewVector, BufferedModeRendersStepColumnsAndBlitsOnlyTheUpdate) {
  auto lane = makeLane(HvTableView::kEditable | HvTableView::kBuffered);
  for (int i = 0; i < 32; ++i) lane->setStep(i, 1.0f);
  lane->setStep(4, 0.25f);
  HvTableView* view = addView(lane.get());
  COffscreenContext offscreen(1000, 702, kBlackCColor);
  view->drawRect(&offscreen, CRect(300, 499, 320, 564));
  const float* columns = view->getCurveRenderer().columnValues();
  for (int c = 72; c < 90; ++c) EXPECT_FLOAT_EQ(columns[c], 0.25f) << c;
  EXPECT_FLOAT_EQ(columns[90], 1.0f);
  EXPECT_FLOAT_EQ(columns[576], 1.0f) << "the extra column keeps the last step";
  cairo_surface_t* surface = offscreen.getSurface();
  EXPECT_FALSE(testing_support::nearColour(testing_support::meanColour(surface, CRect(300, 505, 320, 564)),
                                           kBlackCColor, 10));
  EXPECT_TRUE(testing_support::inkBounds(surface, CRect(172, 499, 300, 564), kBlackCColor).isEmpty());
  EXPECT_TRUE(testing_support::inkBounds(surface, CRect(320, 499, 748, 564), kBlackCColor).isEmpty());

  rig.drag(CPoint(181 + 18 * 10, 564 - 13), CPoint(181 + 18 * 10, 564 - 13));
  for (int c = 180; c < 198; ++c) EXPECT_NEAR(columns[c], 0.2f, 1e-5f) << "re-rendered after the edit";
  rig.wheel(181 + 18 * 11, 530, -1.0f);
  EXPECT_NEAR(columns[18 * 11], 1.0f - 0.0175f, 1e-5f);
}

}  // namespace
