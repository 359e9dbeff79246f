// The list-row view and its choice grid: drawing, opening and placing the
// grid, picking, closing, stepping, painting and the view's teardown.

#include <gtest/gtest.h>

#include "tests/widgets/views/ViewTestSupport.h"
#include "widgets/lanes/HvListLine.h"
#include "widgets/views/HvListLineView.h"
#include "widgets/views/HvListLineViewMenu.h"

namespace {

using testing_support::WidgetRig;
using view_test::BitmapHolder;

constexpr CRect kRowRect(172, 300, 748, 313);
constexpr CColor kGrid{90, 90, 90, 255};
constexpr CColor kSelected{230, 200, 20, 255};
constexpr CColor kHover{20, 200, 230, 255};

CCoord cellX(int i) { return 181 + 18 * i; }

// The roll lane's grid: 6 x 3 choices over 125 x 65 with margins 8, 5, 8, 11.
class ListLineView : public ::testing::Test {
 protected:
  ListLineView() : line(nullptr, 32, 16, true) {
    line.max = 19.0f;
    view = rig.add(new HvListLineView(kRowRect, nullptr, 430, rig.frame));
    bind(12, true, 0);
  }
  void bind(int offsetY, bool zeroBlank, int offsetX) {
    view->setLine(&line, cells.bitmap, nullptr, offsetY, zeroBlank, offsetX);
    view->setupMenu(6, 3, zeroBlank, grid.bitmap, selected.bitmap, hover.bitmap, 8, 5, 8, 11);
  }
  HvListLineViewMenu* menu() const { return view->getMenu(); }
  bool menuOpen() const { return rig.frame->getPopupView() == menu() && rig.frame->isChild(menu()); }
  CPoint choiceCentre(int k) const {
    const CRect& at = menu()->getViewSize();
    return CPoint(at.left + 8 + (k % 6) * 18 + 9, at.top + 5 + (k / 6) * 16 + 8);
  }

  WidgetRig rig;
  HvListLine line;
  BitmapHolder cells{view_test::numberedBitmap(18, 13, 18)};
  BitmapHolder grid{new CBitmap(RgbaImage::filled(125, 65, kGrid))};
  BitmapHolder selected{new CBitmap(RgbaImage::filled(125, 65, kSelected))};
  BitmapHolder hover{new CBitmap(RgbaImage::filled(125, 65, kHover))};
  HvListLineView* view;
};

TEST_F(ListLineView, ZeroIsEmptyShiftsTheFramesByOne) {
  line.setStep(1, 2.0f);
  line.setStep(2, 18.0f);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(172, 300, 190, 313), kBlackCColor, 0));
  EXPECT_EQ(rig.frameShownIn(CRect(190, 300, 208, 313), *cells.bitmap), 1);
  EXPECT_EQ(rig.frameShownIn(CRect(208, 300, 226, 313), *cells.bitmap), 17);
  bind(12, false, 0);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(172, 300, 190, 313), *cells.bitmap), 0);
  EXPECT_EQ(rig.frameShownIn(CRect(190, 300, 208, 313), *cells.bitmap), 2);
}

struct PlacementCase {
  CCoord pressX;
  int offsetX;
  CCoord left;
};

TEST_F(ListLineView, TheGridOpensAtTheMouseAndStaysOverTheView) {
  const PlacementCase cases[] = {
      {400, 0, 338},   // centred: 400 − 125 / 2
      {180, 0, 172},   // moved right to the view's left edge
      {740, 0, 623},   // moved left to end at the view's right edge
      {740, 10, 750},  // an offset places it whatever the edge
      {180, -20, 160},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "press " << c.pressX << " offset " << c.offsetX);
    bind(-36, true, c.offsetX);
    EXPECT_EQ(rig.press(c.pressX, 306), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_TRUE(menuOpen());
    EXPECT_TRUE(view->isMenuOpen());
    EXPECT_EQ(menu()->getViewSize(), CRect(c.left, 270, c.left + 125, 335));
    rig.press(5, 5);  // outside: closes without a change
    rig.release(5, 5);
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(rig.frame->isChild(menu()));
  }
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(line.getStep(i), 0.0f);
}

TEST_F(ListLineView, AReleaseOutsideLeavesTheGridOpenUntilTheNextPress) {
  rig.press(cellX(4), 306);
  rig.release(cellX(4), 306);  // the grid opened below the pointer
  EXPECT_TRUE(menuOpen());
  EXPECT_FLOAT_EQ(line.getStep(4), 0.0f);
  rig.press(cellX(20), 306);  // outside the grid
  EXPECT_FALSE(menuOpen());
  rig.release(cellX(20), 306);
  EXPECT_FLOAT_EQ(line.getStep(4), 0.0f);
  EXPECT_FLOAT_EQ(line.getStep(20), 0.0f);
}

TEST_F(ListLineView, PressDragOntoAChoiceAndReleasePicksIt) {
  rig.press(cellX(4), 306);
  const CPoint last = choiceCentre(17);
  rig.move(last.x, last.y);
  rig.release(last.x, last.y);
  EXPECT_FALSE(menuOpen());
  EXPECT_FLOAT_EQ(line.getStep(4), 18.0f) << "the last choice stores 18 with zero-is-empty";
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(244, 300, 262, 313), *cells.bitmap), 17);

  rig.click(cellX(6), 306);  // opens, release outside
  const CPoint first = choiceCentre(0);
  rig.click(first.x, first.y);  // a press inside on a choice picks too
  EXPECT_FLOAT_EQ(line.getStep(6), 1.0f);
  EXPECT_FALSE(menuOpen());
}

TEST_F(ListLineView, APressInsideTheGridOnNoChoiceClosesItUnchanged) {
  rig.click(cellX(4), 306);
  const CRect& at = menu()->getViewSize();
  rig.click(at.left + 2, at.top + 2);  // in the left margin
  EXPECT_FALSE(menuOpen());
  EXPECT_FLOAT_EQ(line.getStep(4), 0.0f);
}

TEST_F(ListLineView, TheGridHighlightsTheCurrentChoiceAndFollowsTheMouse) {
  EXPECT_EQ(menu()->getCellWidth(), 18);
  EXPECT_EQ(menu()->getCellHeight(), 16);
  line.setStep(4, 3.0f);  // choice 2
  rig.click(cellX(4), 306);
  const CPoint over = choiceCentre(7);
  rig.move(over.x, over.y);
  rig.idle();
  EXPECT_EQ(menu()->getHoverCell(), 7);
  const CRect& at = menu()->getViewSize();
  EXPECT_TRUE(rig.regionIs(CRect(at.left + 8 + 36, at.top + 5, at.left + 8 + 54, at.top + 21), kSelected, 0));
  EXPECT_TRUE(rig.regionIs(CRect(at.left + 8 + 18, at.top + 21, at.left + 8 + 36, at.top + 37), kHover, 0));
  EXPECT_TRUE(rig.regionIs(CRect(at.left + 8, at.top + 5, at.left + 26, at.top + 21), kGrid, 0));
  rig.move(at.left + 1, at.top + 1);  // over no choice: the hover cell stays
  rig.idle();
  EXPECT_EQ(menu()->getHoverCell(), 7);
}

TEST_F(ListLineView, ControlStepsAndShiftOrTheRightButtonPaint) {
  line.setStep(2, 18.0f);
  rig.click(cellX(2), 306, kLButton | kControl);
  EXPECT_FLOAT_EQ(line.getStep(2), 0.0f) << "max − 1 steps up to 0";
  rig.click(cellX(2), 306, kRButton | kControl);
  EXPECT_FLOAT_EQ(line.getStep(2), 18.0f) << "0 steps down to max − 1";
  EXPECT_FALSE(menuOpen());

  line.setStep(10, 5.0f);
  rig.press(cellX(10), 306, kLButton | kShift);
  for (int i = 11; i <= 13; ++i) rig.move(cellX(i), 306);
  rig.release(cellX(13), 306);
  for (int i = 10; i <= 13; ++i) EXPECT_FLOAT_EQ(line.getStep(i), 5.0f) << i;

  rig.press(cellX(11), 306, kRButton);
  rig.move(cellX(12), 306);
  rig.release(cellX(12), 306);
  EXPECT_FLOAT_EQ(line.getStep(11), 0.0f);
  EXPECT_FLOAT_EQ(line.getStep(12), 0.0f);
  EXPECT_FLOAT_EQ(line.getStep(13), 5.0f);
  EXPECT_FALSE(menuOpen());

  EXPECT_TRUE(rig.wheel(cellX(0), 306, -1.0f));
  EXPECT_FLOAT_EQ(line.getStep(0), 18.0f);
  EXPECT_TRUE(rig.wheel(cellX(0), 306, 1.0f));
  EXPECT_FLOAT_EQ(line.getStep(0), 0.0f);
}

TEST_F(ListLineView, RightShiftOpensTheContextMenu) {
  auto* spy = rig.add(new view_test::MenuSpy(rig.frame));
  view->setContextMenu(spy);
  line.setStep(9, 4.0f);
  rig.click(cellX(9), 306, kRButton | kShift);
  EXPECT_EQ(spy->opened, 1);
  EXPECT_EQ(spy->contextTag, 430);
  EXPECT_EQ(spy->contextIndex, 9);
  EXPECT_FLOAT_EQ(line.getStep(9), 4.0f);
}

TEST_F(ListLineView, DestroyingAViewWithItsGridOpenLeavesNothingBehind) {
  rig.click(cellX(4), 306);
  ASSERT_TRUE(menuOpen());
  rig.frame->removeView(view, true);
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
  EXPECT_EQ(rig.frame->getNbViews(), 0);
  rig.idle();
  rig.press(cellX(4), 306);
  rig.release(cellX(4), 306);

  WidgetRig other;  // a frame closed with the grid open
  auto* openView = other.add(new HvListLineView(kRowRect, nullptr, 430, other.frame));
  openView->setLine(&line, cells.bitmap, nullptr, 12, true, 0);
  openView->setupMenu(6, 3, true, grid.bitmap, selected.bitmap, hover.bitmap, 8, 5, 8, 11);
  other.click(cellX(4), 306);
  EXPECT_EQ(other.frame->getPopupView(), openView->getMenu());
}

}  // namespace
