#include <gtest/gtest.h>

#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvScrollXY.h"
#include "widgets/controls/HvScrollbarX.h"
#include "widgets/controls/HvScrollbarY.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

class ScrollbarTest : public testing::Test {
 protected:
  WidgetRig rig;
  ReportLog log;
  float share = 0.0f;
  float position = 0.0f;
};

TEST_F(ScrollbarTest, AVerticalBarMovesItsPositionByHalfAPercentPerPixelAndReportsChangesOnly) {
  const struct {
    float start;
    long pixels;
    float end;
  } cases[] = {{0.3f, 100, 0.8f}, {0.3f, 200, 1.0f}, {0.3f, -100, 0.0f}};
  for (const auto& c : cases) {
    auto* bar = rig.add(new HvScrollbarY(100, 100, 111, 400, &log, 0, rig.frame, &share, &position));
    bar->setMoveShare(false);
    position = c.start;
    share = 0.5f;
    log.reports.clear();
    rig.drag({105, 150}, {140, 150 + c.pixels});
    EXPECT_NEAR(position, c.end, 1e-6f) << c.pixels;
    EXPECT_FLOAT_EQ(share, 0.5f);  // the share stays
    EXPECT_EQ(log.reports.size(), 1u);
    rig.frame->removeView(bar);
  }
  auto* bar = rig.add(new HvScrollbarY(100, 100, 111, 400, &log, 0, rig.frame, &share, &position));
  position = 1.0f;
  log.reports.clear();
  rig.drag({105, 150}, {105, 170});  // already at the end: no report
  rig.drag({105, 150}, {125, 150});  // the share moves with horizontal moves
  EXPECT_FLOAT_EQ(share, 0.6f);
  EXPECT_EQ(log.reports.size(), 1u);
  rig.frame->removeView(bar);
}

TEST_F(ScrollbarTest, TheThumbShowsTheShareOfTheTrack) {
  HvScrollbarY bar(0, 0, 11, 109, nullptr, 0, rig.frame, &share, &position);
  share = 0.5f;
  EXPECT_EQ(bar.thumbLength(105), 55);
  share = 1.0f;
  EXPECT_EQ(bar.thumbLength(105), 5);
  share = 0.0f;
  EXPECT_EQ(bar.thumbLength(105), 105);
}

TEST_F(ScrollbarTest, AVerticalBarDrawsItsThumbAtItsPosition) {
  auto* bar = rig.add(new HvScrollbarY(100, 100, 115, 209, nullptr, 0, rig.frame, &share, &position));
  share = 0.5f;
  position = 1.0f;  // track 102..207 (105 high), thumb 55 long at the bottom: 152..207
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(102, 152, 113, 207), kWhiteCColor));
  EXPECT_TRUE(rig.regionIs(CRect(102, 102, 113, 151), kBlackCColor));
  position = 0.0f;
  bar->setDirty(true);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(102, 102, 113, 157), kWhiteCColor));
}

TEST_F(ScrollbarTest, AHorizontalBarReportsEveryMoveAndDrawsThroughAnOffscreenCopy) {
  auto* bar = rig.add(new HvScrollbarX(100, 100, 212, 110, &log, 0, rig.frame, &share, &position));
  bar->setShareMax(0.5f);
  rig.press(150, 105);
  rig.move(150, 105);
  rig.move(170, 300);
  rig.release(170, 300);
  EXPECT_EQ(log.reports.size(), 2u);
  EXPECT_FLOAT_EQ(position, 0.1f);
  EXPECT_FLOAT_EQ(share, 0.5f);  // capped
  position = 0.0f;
  share = 0.5f;  // thumb (1 - 0.5) x 105 + 5 = 57 long from x 1
  bar->setDirty(true);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(101, 101, 158, 109), CColor{60, 60, 60, 255}));
  EXPECT_TRUE(rig.regionIs(CRect(160, 101, 210, 109), CColor{190, 190, 190, 255}));
}

TEST_F(ScrollbarTest, ThePadMovesOnePairOrWithTheRightButtonTheOtherCapped) {
  float x = 0.5f;
  float y = 0.5f;
  float x2 = 0.0f;
  float y2 = 0.0f;
  auto* pad = rig.add(new HvScrollXY(100, 100, 300, 300, &log, 0, rig.frame, &x, &y, &x2, &y2));
  pad->setSecondMaxima(0.25f, 1.0f);
  rig.drag({200, 200}, {220, 180});
  EXPECT_FLOAT_EQ(x, 0.6f);
  EXPECT_FLOAT_EQ(y, 0.4f);
  rig.drag({200, 200}, {300, 300}, kRButton);
  EXPECT_FLOAT_EQ(x2, 0.25f);
  EXPECT_FLOAT_EQ(y2, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.6f);
  EXPECT_EQ(log.reports.size(), 2u);
}

}  // namespace
