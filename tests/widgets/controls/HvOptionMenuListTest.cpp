#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EmptySettings.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/base/HvPictureFont.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvMenuHelper.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvScrollbarY.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

constexpr CColor kListColour{20, 30, 90, 255};
constexpr CColor kBarColour{240, 200, 20, 255};

// A row drawer that counts the rows drawn into the list's cache and paints the hovered row.
struct CountingRows {
  static void draw(HvOptionMenu* menu, CDrawContext* context, const CRect& row, const HvOptionMenuEntryInfo&,
                   bool hovered, long) {
    if (context == menu->getListCache()) {
      ++cached;
    } else if (hovered) {
      context->setFillColor(kBarColour);
      context->fillRect(row);
    }
  }
  static inline int cached = 0;
};

class HvOptionMenuListTest : public testing::Test {
 protected:
  // A menu at (100, 100) with rows 10 pixels high from y 102 (top margin 2).
  HvOptionMenu* makeMenu(std::vector<std::string> texts, long style = HvMenuStyle::kShowCurrent,
                         CRect at = CRect(100, 100, 200, 120)) {
    auto* menu = rig.add(new HvOptionMenu(at, &log, 40, rig.frame, nullptr, style));
    menu->setListLayout(2, 10, 5, 2, 0);
    menu->setColors(kListColour, kBarColour, kWhiteCColor, kBlackCColor, kBlackCColor, kBlackCColor);
    menu->setEntries(texts);
    return menu;
  }
  static CPoint rowPoint(const HvOptionMenu& menu, long row) {
    const CRect& list = menu.getListRect();
    return CPoint(list.left + 20, list.top + 2 + row * 10 + 5);
  }
  static std::vector<std::string> numbered(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back("row " + std::to_string(i));
    return texts;
  }

  WidgetRig rig;
  ReportLog log{&rig.window};
};

TEST_F(HvOptionMenuListTest, OpensUnderThePressWithItsHelperAsTheFramesPopup) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  EXPECT_EQ(rig.press(150, 110), kMouseEventHandled);
  EXPECT_TRUE(menu->isOpen());
  EXPECT_EQ(menu->getListRect(), CRect(100, 100, 213, 134));  // the face's width + 8 + left margin 5
  EXPECT_EQ(rig.frame->getPopupView(), menu->getPopupView());
  EXPECT_TRUE(rig.frame->isChild(menu->getPopupView()));
  EXPECT_EQ(menu->getPopupView()->getViewSize(), menu->getListRect());
  rig.release(150, 110);  // the release of the opening press over the menu chooses nothing
  EXPECT_TRUE(menu->isOpen());
  EXPECT_TRUE(log.reports.empty());
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(205, 125, 212, 133), kListColour));
}

TEST_F(HvOptionMenuListTest, APressOnARowChoosesItOnceUnderTheWaitCursorAndCloses) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  rig.click(150, 110);
  const CPoint row = rowPoint(*menu, 2);
  rig.press(row.x, row.y);
  rig.release(row.x, row.y);
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].value, 2.0f);
  EXPECT_EQ(log.reports[0].cursor, kCursorWait);
  EXPECT_EQ(rig.window.cursor(), kCursorDefault);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
  EXPECT_FALSE(rig.frame->isChild(menu->getPopupView()));
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  EXPECT_TRUE(rig.frame->getRedrawAll());
}

TEST_F(HvOptionMenuListTest, AReleaseOnARowChoosesItWhenThePressWasElsewhere) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  menu->addEntry("title", -1, true);
  menu->addEntry("e");
  menu->openList(0, nullptr);
  CPoint row = rowPoint(*menu, 3);
  EXPECT_EQ(menu->onMouseUp(row, kLButton), kMouseEventHandled);  // over the menu: the first release is swallowed
  EXPECT_EQ(menu->onMouseUp(row, kLButton), kMouseEventHandled);
  EXPECT_TRUE(log.reports.empty());  // a title: not chosen by a release
  EXPECT_EQ(menu->getCurrentIndex(), 3);
  row = rowPoint(*menu, 1);
  menu->onMouseUp(row, kLButton);
  EXPECT_EQ(log.values(), (std::vector<float>{1}));
  EXPECT_FALSE(menu->isOpen());
}

TEST_F(HvOptionMenuListTest, ADisabledRowBecomesCurrentWithoutAReportAndTheListStaysOpen) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  menu->enableEntry(1, false);
  rig.click(150, 110);
  const CPoint row = rowPoint(*menu, 1);
  rig.click(row.x, row.y);
  EXPECT_TRUE(menu->isOpen());
  EXPECT_EQ(menu->getCurrentIndex(), 1);
  EXPECT_EQ(menu->getValue(), 1.0f);
  EXPECT_TRUE(log.reports.empty());
  rig.click(menu->getListRect().left + 5, menu->getListRect().bottom - 1);  // below the last row
  EXPECT_TRUE(menu->isOpen());
  rig.click(600, 600);  // outside: closes
  EXPECT_FALSE(menu->isOpen());
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvOptionMenuListTest, AListTallerThanTheFrameScrollsFromTheTop) {
  // 79 rows of 10: 794 pixels; the frame's area is 698 high, so the list
  // takes 702, shows 69 rows and hides 10.
  HvOptionMenu* menu = makeMenu(numbered(79), HvMenuStyle::kShowCurrent, CRect(100, 300, 200, 320));
  menu->openList(0, nullptr);
  EXPECT_EQ(menu->getListRect().top, 0);
  EXPECT_EQ(menu->getListRect().bottom, 702);
  EXPECT_TRUE(menu->getScrollBar()->isVisibleOnPage());
  EXPECT_EQ(menu->getScrollPosition(), 0.0f);
  EXPECT_NEAR(menu->getScrollHidden(), 1.0f - 698.0f / 794.0f, 1e-6f);
  EXPECT_EQ(menu->firstVisibleRow(), 0);
  EXPECT_EQ(menu->visibleRows(), 69);
  const CRect& list = menu->getListRect();
  EXPECT_EQ(menu->getScrollRect(), CRect(list.right - 14, 2, list.right - 3, 700));
  const CPoint inside(list.left + 10, 300);
  EXPECT_TRUE(rig.wheel(inside.x, inside.y, 1.0f));
  EXPECT_EQ(menu->getScrollPosition(), 0.0f);
  EXPECT_TRUE(rig.wheel(inside.x, inside.y, -1.0f));
  EXPECT_NEAR(menu->getScrollPosition(), 0.04f, 1e-6f);
  for (int i = 0; i < 30; ++i) rig.wheel(inside.x, inside.y, -1.0f);
  EXPECT_EQ(menu->getScrollPosition(), 1.0f);
  EXPECT_EQ(menu->firstVisibleRow(), 10);
  EXPECT_EQ(menu->rowAt(CPoint(list.left + 10, 2 + 5)), 10);
  EXPECT_FALSE(rig.wheel(list.right + 50, 300, 1.0f));
}

TEST_F(HvOptionMenuListTest, DraggingTheScrollBarScrollsFromWhereThePressWas) {
  HvOptionMenu* menu = makeMenu(numbered(79), HvMenuStyle::kShowCurrent, CRect(100, 300, 200, 320));
  menu->openList(0, nullptr);
  const CRect bar = menu->getScrollRect();
  rig.press(bar.left + 3, 400);
  rig.move(bar.left + 3, 500);  // 100 pixels: half the range
  EXPECT_NEAR(menu->getScrollPosition(), 0.5f, 1e-6f);
  EXPECT_TRUE(menu->isListDirty());
  rig.release(bar.left + 3, 500);
  EXPECT_TRUE(menu->isOpen());
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvOptionMenuListTest, AListAtTheBottomRightMovesInsideTheFrameLessTwo) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c", "d", "e"}, HvMenuStyle::kShowCurrent, CRect(950, 690, 990, 700));
  menu->openList(0, nullptr);
  const CRect& list = menu->getListRect();
  EXPECT_EQ(list.bottom, 698);
  EXPECT_EQ(list.right, 996);
  EXPECT_EQ(list.height(), 54);
  EXPECT_FALSE(menu->getScrollBar()->isVisibleOnPage());
}

TEST_F(HvOptionMenuListTest, ItsWidthIsTheWidestTextWithMarginsWithinTheLimits) {
  HvPictureFont font;  // every glyph 10 wide
  const struct {
    long style;
    bool subMenu;
    bool indicator;
    long minimum;
    long maximum;
    long width;
  } cases[] = {
      {0, false, false, 0, 0, 40 + 3 + 8 + 5},
      {HvMenuStyle::kNumberedRows, false, false, 0, 0, 56 + 16},
      {0, true, false, 0, 0, 56 + 10},  // ">"
      {0, true, true, 0, 0, 56 + 7},
      {0, false, false, 0, 50, 50},
      {0, false, false, 90, 0, 90},
  };
  CBitmap indicator(7, 20);
  for (const auto& c : cases) {
    HvOptionMenu* menu = makeMenu({"ab", "abcd", "a"}, c.style, CRect(100, 100, 120, 110));
    menu->setPictureFont(&font);
    menu->setListLayout(2, 10, 5, 2, 3);
    if (c.subMenu) {
      auto* sub = new HvOptionMenu(CRect(), menu, 40, rig.frame, nullptr, HvMenuStyle::kNoFace);
      menu->addSubMenu(sub, "x");
    }
    if (c.indicator) menu->setSubMenuIndicator(&indicator);
    menu->setMinListWidth(c.minimum);
    menu->setMaxListWidth(c.maximum);
    menu->openList(0, nullptr);
    EXPECT_EQ(menu->getListWidth(), c.width) << c.style << " " << c.subMenu << c.indicator;
    menu->closePopup();
    rig.frame->removeView(menu);
  }
}

TEST_F(HvOptionMenuListTest, TheHoveredRowIsHighlightedFromTheCache) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  rig.click(150, 110);
  rig.idle();
  EXPECT_FALSE(menu->isListDirty());
  const CPoint second = rowPoint(*menu, 1);
  rig.move(second.x, second.y);
  rig.idle(2);
  EXPECT_EQ(menu->getHoverRow(), 1);
  EXPECT_TRUE(rig.regionIs(CRect(120, 113, 200, 121), kBarColour));  // right of the row's text
  EXPECT_FALSE(rig.regionIs(CRect(120, 103, 200, 111), kBarColour));

  menu->setRowDrawer(&CountingRows::draw);
  menu->closePopup();
  rig.click(150, 110);
  rig.idle();
  const int full = CountingRows::cached;
  EXPECT_EQ(full, 3);  // every row once into the cache
  for (const long row : {0, 2, 1}) {
    const CPoint at = rowPoint(*menu, row);
    rig.move(at.x, at.y);
    rig.idle();
    EXPECT_EQ(menu->getHoverRow(), row);
  }
  EXPECT_EQ(CountingRows::cached, full);  // hovering drew no row into the cache again
  EXPECT_TRUE(rig.regionIs(CRect(106, 113, 200, 121), kBarColour));
}

TEST_F(HvOptionMenuListTest, HoveringARowWithASubMenuOpensItToTheRight) {
  HvOptionMenu* menu = makeMenu({"plain"});
  auto* sub = new HvOptionMenu(CRect(), menu, 40, rig.frame, nullptr, HvMenuStyle::kNoFace);
  sub->setListLayout(2, 10, 5, 2, 0);
  sub->setEntries({"s0", "s1", "s2"});
  auto* empty = new HvOptionMenu(CRect(), menu, 40, rig.frame, nullptr, HvMenuStyle::kNoFace);
  menu->addSubMenu(sub, "sub");
  menu->addSubMenu(empty, "empty");
  rig.click(150, 110);
  const CRect list = menu->getListRect();

  CPoint at = rowPoint(*menu, 1);
  rig.move(at.x, at.y);
  rig.idle();
  ASSERT_EQ(menu->getOpenSubMenu(), sub);
  EXPECT_TRUE(sub->isOpen());
  EXPECT_EQ(sub->getRootMenu(), menu);
  EXPECT_EQ(sub->getListRect().left, list.right + 2);
  EXPECT_EQ(sub->getListRect().top, list.top + 2 + 2 * 10 - 2);  // the row's bottom less the top margin
  EXPECT_EQ(rig.frame->getPopupView(), sub->getPopupView());
  EXPECT_TRUE(rig.frame->isChild(sub));

  at = rowPoint(*menu, 2);  // the empty sub-menu never opens and closes the other
  rig.move(at.x, at.y);
  rig.idle();
  EXPECT_EQ(menu->getOpenSubMenu(), nullptr);
  EXPECT_FALSE(sub->isOpen());
  EXPECT_FALSE(empty->isOpen());
  EXPECT_FALSE(rig.frame->isChild(sub));
  EXPECT_EQ(rig.frame->getPopupView(), menu->getPopupView());

  at = rowPoint(*menu, 1);
  rig.move(at.x, at.y);
  rig.idle();
  at = rowPoint(*menu, 0);
  rig.move(at.x, at.y);
  rig.idle();
  EXPECT_FALSE(sub->isOpen());

  at = rowPoint(*menu, 1);
  rig.move(at.x, at.y);
  rig.idle();
  ASSERT_TRUE(sub->isOpen());
  const CPoint choice = rowPoint(*sub, 2);
  rig.click(choice.x, choice.y);  // a choice in the sub-menu closes the chain
  EXPECT_FALSE(sub->isOpen());
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
  ASSERT_EQ(log.reports.size(), 1u);  // the sub-menu reported to the menu, the menu to its listener
  EXPECT_EQ(log.reports[0].tag, 40);
  EXPECT_EQ(sub->getValue(), 2.0f);
}

TEST_F(HvOptionMenuListTest, TheBeforeOpenHookCanKeepTheListClosed) {
  struct Hook {
    static bool refuse(HvOptionMenu*, void* context) {
      ++*static_cast<int*>(context);
      return false;
    }
  };
  int asked = 0;
  HvOptionMenu* menu = makeMenu({"a"});
  menu->setBeforeOpenCallback(&Hook::refuse, &asked);
  rig.click(150, 110);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_FALSE(rig.frame->isChild(menu->getPopupView()));
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
}

TEST_F(HvOptionMenuListTest, ARegistryListIsRebuiltFromTheNumberedSettingsBeforeOpening) {
  testing_support::startWithEmptySettings();
  testing_support::writeSetting("recent0", "zero");
  testing_support::writeSetting("recent2", "two");
  HvOptionMenu* menu = makeMenu({"stale"}, HvMenuStyle::kShowCurrent | HvMenuStyle::kRegistryList);
  menu->setRegistryPrefix("recent");
  menu->openList(0, nullptr);
  ASSERT_EQ(menu->getNbEntries(), 2);
  EXPECT_EQ(menu->entryAt(0)->text, "zero");
  EXPECT_EQ(menu->entryAt(1)->text, "two");
  EXPECT_EQ(menu->getCurrentIndex(), 0);
  menu->closePopup();
}

TEST_F(HvOptionMenuListTest, AButtonOpensItsMenusListAndStaysLitUntilItCloses) {
  HvOptionMenu* menu = makeMenu({"a", "b"});
  auto* button = rig.add(new HvButton(300, 100, 320, 120, &log, 9, rig.frame, nullptr, 0, 8));
  button->setContextMenu(menu);
  menu->setExtraCallback(button);
  EXPECT_EQ(rig.press(310, 110), kMouseEventNotHandled);
  rig.release(310, 110);
  EXPECT_TRUE(menu->isOpen());
  EXPECT_EQ(menu->getListRect().getTopLeft(), CPoint(100, 100));
  EXPECT_EQ(button->getValue(), 1.0f);
  rig.click(600, 600);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(button->getValue(), 0.0f);
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvOptionMenuListTest, LosingTheFocusClosesTheList) {
  HvOptionMenu* menu = makeMenu({"a", "b"});
  rig.click(150, 110);
  rig.window.loseFocus();
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
}

TEST_F(HvOptionMenuListTest, AMenuDestroyedWhileOpenLeavesNoPopupBehind) {
  HvOptionMenu* menu = makeMenu({"a", "b"});
  rig.click(150, 110);
  HvMenuHelper* helper = menu->getPopupView();
  ASSERT_TRUE(rig.frame->isChild(helper));
  rig.frame->removeView(menu);
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
  EXPECT_FALSE(rig.frame->isChild(helper));
  rig.idle();
}

TEST_F(HvOptionMenuListTest, ABitmapListShowsSlicesForTheHoveredAndTheCurrentRow) {
  CBitmap* normal = new CBitmap(RgbaImage::filled(60, 34, kListColour));
  CBitmap* hover = new CBitmap(RgbaImage::filled(60, 34, kGreenCColor));
  CBitmap* selected = new CBitmap(RgbaImage::filled(60, 34, kRedCColor));
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  menu->setBackground(normal);
  menu->setListBitmaps(hover, selected);
  menu->setAlpha(255);
  menu->setValue(2.0f);
  rig.click(150, 110);
  EXPECT_EQ(menu->getListRect(), CRect(100, 100, 160, 134));
  rig.move(130, 107);  // over row 0
  rig.idle(2);
  // Rows end one pixel short of the list's right edge.
  EXPECT_TRUE(rig.regionIs(CRect(100, 102, 159, 112), kGreenCColor));
  EXPECT_TRUE(rig.regionIs(CRect(100, 112, 159, 122), kListColour));
  EXPECT_TRUE(rig.regionIs(CRect(100, 122, 159, 132), kRedCColor));

  menu->setSize(980, 10, 990, 20);  // while open: the background's size, kept inside the frame
  EXPECT_EQ(menu->getViewSize(), CRect(935, 10, 995, 44));
  menu->closePopup();
  menu->setSize(980, 10, 990, 20);
  EXPECT_EQ(menu->getViewSize(), CRect(980, 10, 990, 20));
  normal->forget();
  hover->forget();
  selected->forget();
}

TEST_F(HvOptionMenuListTest, TheSkinFrameIsDrawnWhenAllEightPiecesAreThere) {
  HvOptionMenu* menu = makeMenu({"a", "b", "c"});
  CBitmap corner(RgbaImage::filled(4, 4, kRedCColor));
  CBitmap edge(RgbaImage::filled(3, 3, kGreenCColor));
  menu->getSkin().set(CColor{9, 9, 80, 255}, &corner, &corner, &edge, &corner, &corner, &edge, nullptr, nullptr);
  EXPECT_TRUE(menu->getSkin().valid);
  EXPECT_FALSE(menu->getSkin().isComplete());
  menu->getSkin().set(CColor{9, 9, 80, 255}, &corner, &corner, &edge, &corner, &corner, &edge, &edge, &edge);
  ASSERT_TRUE(menu->getSkin().isComplete());
  rig.click(150, 110);
  rig.idle();
  const CRect& list = menu->getListRect();
  EXPECT_TRUE(rig.regionIs(CRect(list.left, list.top, list.left + 4, list.top + 4), kRedCColor));
  EXPECT_TRUE(rig.regionIs(CRect(list.right - 3, list.bottom - 2, list.right, list.bottom), kRedCColor));
  EXPECT_TRUE(rig.regionIs(CRect(list.left + 4, list.top, list.right - 4, list.top + 2), kGreenCColor));
  EXPECT_TRUE(rig.regionIs(CRect(list.right - 3, list.top + 4, list.right, list.bottom - 4), kGreenCColor));
}

}  // namespace
