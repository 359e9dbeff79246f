#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvMouseArea.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

class HvMouseAreaTest : public testing::Test {
 protected:
  HvMouseArea* area = nullptr;
  WidgetRig rig;
  ReportLog log;

  void SetUp() override { area = rig.add(new HvMouseArea(100, 100, 200, 150, &log, 358, rig.frame)); }
};

TEST_F(HvMouseAreaTest, APressReportsButtonsPositionAndKeys) {
  EXPECT_EQ(rig.press(125, 140, kRButton | kShift | kControl), kMouseEventHandled);
  EXPECT_EQ(area->leftButton, 0.0f);
  EXPECT_EQ(area->rightButton, 1.0f);
  EXPECT_FLOAT_EQ(area->x, 0.25f);
  EXPECT_FLOAT_EQ(area->y, 0.8f);
  EXPECT_EQ(area->shift, 1.0f);
  EXPECT_EQ(area->control, 1.0f);
  EXPECT_EQ(log.values(), (std::vector<float>{0.25f}));
  EXPECT_EQ(rig.edits.log, (std::vector<std::string>{"begin 358"}));
  EXPECT_TRUE(area->isTracking());
}

TEST_F(HvMouseAreaTest, DraggedPastItsEdgeItClampsUnlessToldNotTo) {
  for (const bool clamp : {true, false}) {
    area->setClampPosition(clamp);
    rig.press(150, 125);
    rig.move(250, 90);
    EXPECT_FLOAT_EQ(area->x, clamp ? 1.0f : 1.5f);
    EXPECT_FLOAT_EQ(area->y, clamp ? 0.0f : -0.2f);
    EXPECT_FLOAT_EQ(area->getValue(), area->x);
    rig.release(250, 90);
  }
}

TEST_F(HvMouseAreaTest, TheReleaseClearsButtonsAndKeysButKeepsThePosition) {
  rig.press(150, 125, kLButton | kShift);
  rig.move(175, 130);
  rig.release(175, 130);
  EXPECT_EQ(area->leftButton, 0.0f);
  EXPECT_EQ(area->shift, 0.0f);
  EXPECT_FLOAT_EQ(area->x, 0.75f);
  EXPECT_FLOAT_EQ(area->y, 0.6f);
  EXPECT_EQ(log.reports.size(), 3u);
  EXPECT_EQ(rig.edits.log, (std::vector<std::string>{"begin 358", "end 358"}));
  EXPECT_FALSE(area->isTracking());
}

TEST_F(HvMouseAreaTest, AnAreaWithoutWidthOrHeightReportsZero) {
  rig.frame->removeView(area);
  area = rig.add(new HvMouseArea(100, 100, 100, 100, &log, 1, rig.frame));
  rig.press(100, 100);
  EXPECT_EQ(area->x, 0.0f);
  EXPECT_EQ(area->y, 0.0f);
  EXPECT_EQ(log.values(), (std::vector<float>{0.0f}));
}

TEST_F(HvMouseAreaTest, TakesNoPressOffItsPageOrOutside) {
  area->setGroup(&rig.pages, 6);
  EXPECT_EQ(rig.press(150, 125), kMouseEventNotHandled);
  rig.pages.setFlag(6);
  CPoint outside(201, 125);
  EXPECT_EQ(area->onMouseDown(outside, kLButton), kMouseEventNotHandled);
  EXPECT_TRUE(log.reports.empty());
}

}  // namespace
