// The button-row view: stepping, painting, erasing, the context menu, the
// wheel, drawing and the idle watch.

#include <gtest/gtest.h>

#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/lanes/HvBtnLine.h"
#include "widgets/views/HvBtnLineView.h"

namespace {

using testing_support::WidgetRig;
using view_test::BitmapHolder;

constexpr CRect kRowRect(172, 300, 748, 313);

CCoord cellX(int i) { return 181 + 18 * i; }

class BtnLineView : public ::testing::Test {
 protected:
  BtnLineView() : line(nullptr, 32, 16, true) {
    line.max = 3.0f;
    view = rig.add(new HvBtnLineView(kRowRect, nullptr, 413, rig.frame));
    view->setLine(&line, strip.bitmap, nullptr);
  }
  WidgetRig rig;
  HvBtnLine line;
  BitmapHolder strip{view_test::numberedBitmap(18, 13, 3)};
  HvBtnLineView* view;
};

TEST_F(BtnLineView, ClicksStepACellThroughItsStates) {
  const float expected[] = {1.0f, 2.0f, 3.0f, 0.0f, 1.0f};
  for (float value : expected) {
    const bool fromEmpty = line.getStep(5) == 0.0f;
    const float before = line.getStep(5);
    rig.press(cellX(5), 306);
    EXPECT_FLOAT_EQ(line.getStep(5), fromEmpty ? 1.0f : before) << "an empty cell acts at the press";
    rig.release(cellX(5), 306);
    EXPECT_FLOAT_EQ(line.getStep(5), value);
  }
}

TEST_F(BtnLineView, DraggingFromAnEmptyCellPaintsItsNewValue) {
  line.setStep(9, 2.0f);
  rig.press(cellX(2), 306);
  rig.move(cellX(4), 306);
  rig.move(cellX(6), 306);
  rig.move(cellX(3), 306);  // turning back keeps what was painted
  rig.release(cellX(3), 306);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(line.getStep(i), i >= 2 && i <= 6 ? 1.0f : (i == 9 ? 2.0f : 0.0f)) << i;
}

TEST_F(BtnLineView, TheRightButtonErasesAndARightDoubleClickClearsTheRow) {
  for (int i = 0; i < 32; ++i) line.setStep(i, 2.0f);
  rig.press(cellX(4), 306, kRButton);
  rig.move(cellX(7), 306);
  rig.release(cellX(7), 306);
  EXPECT_FLOAT_EQ(line.getStep(4), 0.0f);
  EXPECT_FLOAT_EQ(line.getStep(7), 0.0f);
  EXPECT_FLOAT_EQ(line.getStep(5), 2.0f) << "a right drag erases the cells it lands on";
  EXPECT_EQ(rig.press(cellX(20), 306, kRButton | kDoubleClick), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(line.getStep(i), 0.0f) << i;
}

TEST_F(BtnLineView, RightShiftOpensTheContextMenuOnTheCell) {
  line.setStep(11, 2.0f);
  auto* menu = rig.add(new view_test::MenuSpy(rig.frame));
  view->setContextMenu(menu);
  rig.press(cellX(11), 306, kRButton | kShift);
  EXPECT_EQ(menu->opened, 1);
  EXPECT_EQ(menu->contextTag, 413);
  EXPECT_EQ(menu->contextIndex, 11);
  EXPECT_FLOAT_EQ(line.getStep(11), 2.0f);
  view->setContextMenu(nullptr);
  rig.click(cellX(11), 306, kRButton | kShift);
  EXPECT_FLOAT_EQ(line.getStep(11), 0.0f) << "without a menu it erases";
}

TEST_F(BtnLineView, TheWheelStepsACellUpAndDown) {
  EXPECT_TRUE(rig.wheel(cellX(3), 306, 1.0f));
  EXPECT_FLOAT_EQ(line.getStep(3), 1.0f);
  EXPECT_TRUE(rig.wheel(cellX(4), 306, -1.0f));
  EXPECT_FLOAT_EQ(line.getStep(4), 3.0f) << "down from 0 wraps to max";
  EXPECT_FALSE(view->onWheel(CPoint(cellX(4), 320), 1.0f, 0));
  view->setLine(nullptr, strip.bitmap, nullptr);
  EXPECT_FALSE(view->onWheel(CPoint(cellX(4), 306), 1.0f, 0));
}

TEST_F(BtnLineView, ValueVShowsFrameVMinusOneAndThePlayingStepItsOwnStrip) {
  line.setStep(0, 0.0f);
  line.setStep(1, 1.0f);
  line.setStep(2, 3.0f);
  line.setStep(3, 2.0f);
  BitmapHolder second(new CBitmap(RgbaImage::filled(18, 39, CColor{250, 250, 250, 255})));
  view->setLine(&line, strip.bitmap, second.bitmap);
  line.playPosition.store(3);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(172, 300, 190, 313), kBlackCColor, 0)) << "0 draws nothing";
  EXPECT_EQ(rig.frameShownIn(CRect(190, 300, 208, 313), *strip.bitmap), 0);
  EXPECT_EQ(rig.frameShownIn(CRect(208, 300, 226, 313), *strip.bitmap), 2);
  EXPECT_TRUE(rig.regionIs(CRect(226, 300, 244, 313), CColor{250, 250, 250, 255}, 0));
}

TEST_F(BtnLineView, IdleRedrawsWhenTheRowOrThePlayPositionMoves) {
  view->idle(nullptr);
  view->setDirty(false);
  view->idle(nullptr);
  EXPECT_FALSE(view->isDirty());
  line.currentRow.store(4);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
  view->setDirty(false);
  line.playPosition.store(7);
  view->idle(nullptr);
  EXPECT_TRUE(view->isDirty());
}

}  // namespace
