#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "platform/gui/vstgui/COffscreenContext.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/base/TestControls.h"

namespace {

using testing_support::LoggingControl;
using testing_support::WidgetRig;
using Log = std::vector<std::string>;

class HvControlTest : public testing::Test {
 protected:
  LoggingControl* make(const CRect& size, const char* name, CColor colour = kWhiteCColor) {
    return rig.add(new LoggingControl(size, rig.frame, name, &log, colour));
  }

  Log log;
  WidgetRig rig;
};

TEST_F(HvControlTest, StartsWithTheFieldsOfTheTableAndTheFramesFont) {
  CFontDesc font("Arial", 12);
  rig.frame->setDefaultFont(&font);
  rig.frame->setDefaultFontSize(11);
  HvControl control(CRect(1, 2, 3, 4), nullptr, 42, rig.frame, nullptr);
  EXPECT_EQ(control.getHvFrame(), rig.frame);
  EXPECT_EQ(control.getFrame(), rig.frame);
  EXPECT_EQ(control.getBackColor(), (CColor{0, 0, 255, 255}));
  EXPECT_EQ(control.getTextColor(), (CColor{0, 0, 0, 255}));
  EXPECT_EQ(control.getPreviousPopup(), nullptr);
  EXPECT_EQ(control.getPictureFont(), nullptr);
  EXPECT_EQ(control.getGroupSet(), nullptr);
  EXPECT_STREQ(control.getCaption(), "");
  EXPECT_EQ(control.getFont(), &font);
  EXPECT_EQ(control.getFontSize(), 11);
  EXPECT_EQ(control.getStyle(), 1u);
  EXPECT_EQ(control.getGroupNumber(), 0);
  EXPECT_EQ(control.getKind(), kHvKindOther);
  EXPECT_EQ(control.getShowCountdown(), -1);
  EXPECT_EQ(control.getHideCountdown(), -1);
  EXPECT_TRUE(control.isVisibleOnPage());
  EXPECT_FALSE(control.getAlphaDrawing());
  EXPECT_TRUE(control.getEditNotifications());
  EXPECT_FALSE(control.areHoverViewsShown());
  EXPECT_EQ(control.getValue(), 0.0f);
  EXPECT_EQ(control.getDefaultValue(), 0.5f);
  EXPECT_EQ(control.getTag(), 42);
  EXPECT_STREQ(control.getInfoText(), "no info");
  EXPECT_FALSE(control.isContainer());
  EXPECT_EQ(control.newCopy(), nullptr);
  EXPECT_FALSE(control.handleMessage(1, 2, 3, nullptr, true));
  control.setContextTag(5);
  control.setContextIndex(6);
  EXPECT_EQ(control.getContextTag(), -1);
  EXPECT_EQ(control.getContextIndex(), -1);
  CRect covered;
  control.getCoveredRect(covered);
  EXPECT_EQ(covered, CRect(1, 2, 3, 4));
}

TEST_F(HvControlTest, ClearGroupBitHidesTheControlFromDrawingDirtinessHitsAndPresses) {
  LoggingControl* control = make(CRect(100, 100, 150, 130), "c", CColor{200, 0, 0, 255});
  LoggingControl* tip = make(CRect(300, 300, 360, 320), "tip", CColor{0, 200, 0, 255});
  control->addToolTipView(tip);
  control->setGroup(&rig.pages, 3);
  rig.pages.setFlag(3);
  rig.idle();
  ASSERT_EQ(control->draws, 1);
  control->showHoverViews();
  rig.idle();
  EXPECT_TRUE(tip->isVisibleOnPage());

  rig.pages.clearFlag(3);
  control->setValue(0.7f);
  EXPECT_FALSE(control->isDirty());
  EXPECT_FALSE(control->hitTest(CPoint(120, 110)));
  CPoint where(120, 110);
  EXPECT_EQ(control->onMouseDown(where, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(rig.press(120, 110), kMouseEventNotHandled);
  rig.release(120, 110);
  rig.frame->invalid();
  rig.idle();
  EXPECT_EQ(control->draws, 1);
  EXPECT_FALSE(control->areHoverViewsShown());
  EXPECT_FALSE(tip->isVisibleOnPage());

  rig.pages.setFlag(3);
  EXPECT_TRUE(control->isDirty());
  EXPECT_TRUE(control->hitTest(CPoint(150, 130)));
}

TEST_F(HvControlTest, PressOnTheRightOrBottomEdgeIsHandled) {
  LoggingControl* control = make(CRect(10, 10, 20, 20), "c");
  for (const CPoint p : {CPoint(20, 15), CPoint(15, 20), CPoint(20, 20), CPoint(10, 10)}) {
    CPoint where = p;
    EXPECT_EQ(control->onMouseDown(where, kLButton), kMouseEventHandled) << p.x << "," << p.y;
    EXPECT_TRUE(control->hitTest(p));
  }
  CPoint outside(21, 15);
  EXPECT_EQ(control->onMouseDown(outside, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(rig.press(20, 20), kMouseEventHandled);
  control->setMouseEnabled(false);
  EXPECT_FALSE(control->hitTest(CPoint(15, 15)));
  control->setMouseEnabled(true);
  control->setVisible(false);
  EXPECT_FALSE(control->hitTest(CPoint(15, 15)));
}

class HoverTest : public HvControlTest {
 protected:
  HoverTest() {
    control = make(CRect(100, 100, 200, 150), "c");
    tip = make(CRect(500, 20, 600, 40), "tip");
    hover = make(CRect(500, 50, 600, 70), "hover");
    control->addToolTipView(tip);
    control->addHoverView(hover);
  }
  // The pass (1-based) on which `shown()` first answers `wanted`, within 10 passes; 0 when never.
  int passUntil(bool wanted) {
    for (int pass = 1; pass <= 10; ++pass) {
      rig.idle();
      if ((tip->isVisibleOnPage() && hover->isVisibleOnPage()) == wanted) return pass;
    }
    return 0;
  }

  LoggingControl* control = nullptr;
  LoggingControl* tip = nullptr;
  LoggingControl* hover = nullptr;
};

TEST_F(HoverTest, ViewsAppearOnTheThirdPassAfterEnteringAndVanishOnTheSixthAfterLeaving) {
  EXPECT_FALSE(tip->isVisibleOnPage());
  EXPECT_FALSE(hover->isVisibleOnPage());
  rig.move(150, 120);
  EXPECT_EQ(control->getShowCountdown(), 2);
  EXPECT_EQ(passUntil(true), 3);
  EXPECT_TRUE(control->areHoverViewsShown());
  rig.move(150, 500);
  EXPECT_EQ(control->getHideCountdown(), 5);
  EXPECT_EQ(passUntil(false), 6);
  EXPECT_FALSE(control->areHoverViewsShown());
  // Both countdowns stay stopped at -1 however many passes follow.
  rig.idle(40);
  EXPECT_EQ(control->getShowCountdown(), -1);
  EXPECT_EQ(control->getHideCountdown(), -1);
  EXPECT_FALSE(tip->isVisibleOnPage());
}

TEST_F(HoverTest, LeavingBeforeTheViewsAppearShowsNone) {
  rig.move(150, 120);
  rig.idle(2);
  rig.move(150, 500);
  EXPECT_EQ(passUntil(true), 0);
  EXPECT_EQ(control->getShowCountdown(), -1);
}

TEST_F(HoverTest, EnteringAgainStopsTheHideCountdown) {
  rig.move(150, 120);
  rig.idle(3);
  rig.move(150, 500);
  rig.idle(2);
  rig.move(150, 120);
  EXPECT_EQ(control->getHideCountdown(), -1);
  rig.idle(10);
  EXPECT_TRUE(tip->isVisibleOnPage());
}

TEST_F(HoverTest, OtherDelaysOfTheFrame) {
  rig.frame->setHoverDelays(0, 1);
  rig.move(150, 120);
  EXPECT_EQ(passUntil(true), 1);
  rig.move(150, 500);
  EXPECT_EQ(passUntil(false), 2);
}

TEST_F(HoverTest, ShownViewsAreDrawnAndHiddenOnesErased) {
  rig.idle();
  const CColor ground = rig.meanColour(CRect(500, 20, 600, 40));
  control->showHoverViews();
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(500, 20, 600, 40), kWhiteCColor, 0));
  control->hideHoverViews();
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(500, 20, 600, 40), ground, 0));
}

TEST_F(HvControlTest, ClosingASecondPopupGivesTheSlotBackToTheFirst) {
  LoggingControl* first = make(CRect(10, 10, 50, 50), "first");
  LoggingControl* second = make(CRect(60, 10, 90, 50), "second");
  first->openAsPopup(2, nullptr, 0);
  EXPECT_EQ(rig.frame->getPopupView(), first);
  second->openAsPopup(2, nullptr, 0);
  EXPECT_EQ(rig.frame->getPopupView(), second);
  EXPECT_EQ(second->getPreviousPopup(), first);
  second->closePopup();
  EXPECT_EQ(rig.frame->getPopupView(), first);
  EXPECT_EQ(second->getPreviousPopup(), nullptr);
  first->closePopup();
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
  // Opening the open one again does not make it its own predecessor.
  first->openAsPopup(2, nullptr, 0);
  first->openAsPopup(2, nullptr, 0);
  EXPECT_EQ(first->getPreviousPopup(), nullptr);
}

TEST_F(HvControlTest, AChildThatOpensIsDrawnLastAndANonChildCanBeOpened) {
  LoggingControl* menu = make(CRect(100, 100, 200, 200), "menu", CColor{0, 0, 200, 255});
  make(CRect(150, 150, 250, 250), "over", CColor{0, 200, 0, 255});
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(160, 160, 190, 190), CColor{0, 200, 0, 255}, 0));
  menu->openAsPopup(2, nullptr, 0);
  EXPECT_EQ(rig.frame->getView(rig.frame->getNbViews() - 1), menu);
  EXPECT_EQ(menu->getNbReference(), 1);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(160, 160, 190, 190), CColor{0, 0, 200, 255}, 0));

  auto* loose = new LoggingControl(CRect(400, 400, 450, 450), rig.frame, "loose", &log, CColor{250, 250, 0, 255});
  const long children = rig.frame->getNbViews();
  loose->openAsPopup(2, nullptr, 0);
  EXPECT_EQ(rig.frame->getPopupView(), loose);
  EXPECT_EQ(rig.frame->getNbViews(), children);
  EXPECT_FALSE(rig.frame->isChild(loose));
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(400, 400, 450, 450), CColor{250, 250, 0, 255}, 0));
  loose->closePopup();
  EXPECT_EQ(rig.frame->getPopupView(), menu);
  loose->forget();
}

TEST_F(HvControlTest, OpeningRedrawsTheAreaWithTheShadowWhenStyled) {
  LoggingControl* menu = make(CRect(100, 100, 200, 200), "menu");
  rig.idle();
  rig.window.clearRecords();
  menu->setStyle(1 | kHvStyleShadow);
  menu->openAsPopup(2, nullptr, 0);
  rig.idle();
  EXPECT_EQ(rig.window.presentedArea(), CRect(100, 100, 205, 205));
}

TEST_F(HvControlTest, CaptionSitsTwelvePixelsAboveTheControlCentredInLightGrey) {
  LoggingControl* control = make(CRect(300, 200, 401, 240), "c", CColor{10, 10, 10, 255});
  control->setCaption("Cutoff");
  rig.idle();
  COffscreenContext measure(10, 10);
  measure.setFont(nullptr, 12);
  const CCoord width = measure.getStringWidth("Cutoff");
  const CCoord left = 300 + (101 - width) / 2;
  const CRect ink = testing_support::inkBounds(rig.surface(), CRect(250, 180, 450, 200), kBlackCColor);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left, left);
  EXPECT_LE(ink.right, left + width);
  EXPECT_GE(ink.top, 188);
  EXPECT_LE(ink.bottom, 200);
  // The brightest pixel of the caption is its colour.
  int brightest = 0;
  for (CCoord y = ink.top; y < ink.bottom; ++y) {
    for (CCoord x = ink.left; x < ink.right; ++x) {
      const CColor c = testing_support::surfacePixel(rig.surface(), static_cast<int>(x), static_cast<int>(y));
      brightest = std::max<int>(brightest, c.red);
      EXPECT_TRUE(c.red == c.green && c.green == c.blue);
    }
  }
  EXPECT_GE(brightest, 150);
  EXPECT_LE(brightest, 200);
  control->setCaption(nullptr);
  EXPECT_STREQ(control->getCaption(), "");
}

class ShadowTest : public HvControlTest {
 protected:
  // Draws the shadow of (10, 10, 20, 16) over white and answers the alpha each pixel got.
  std::vector<std::vector<int>> shadowAlphas(CBitmap* shade) {
    LoggingControl* control = make(CRect(0, 0, 1, 1), "c");
    rig.frame->setShadowBitmap(shade);
    cairo_surface_t* surface = testing_support::makeSurface(40, 40, kWhiteCColor);
    {
      CDrawContext context(surface);
      control->drawShadow(&context, CRect(10, 10, 20, 16));
    }
    std::vector<std::vector<int>> alphas(40, std::vector<int>(40, 0));
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) alphas[y][x] = 255 - testing_support::surfacePixel(surface, x, y).red;
    }
    cairo_surface_destroy(surface);
    return alphas;
  }
};

TEST_F(ShadowTest, RingsOfFadingAlphaInExactlyTheRightAndBottomBands) {
  CBitmap shade(1, 1);
  for (CBitmap* frameShade : {static_cast<CBitmap*>(nullptr), &shade}) {
    const auto alphas = shadowAlphas(frameShade);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        int expected = 0;
        for (int ring = 0; ring < 5; ++ring) {
          const int alpha = 128 - 20 * ring;
          if (x == 20 + ring && y >= 11 + ring && y < 11 + ring + 6) expected = alpha;
          if (y == 16 + ring && x >= 11 + ring && x < 11 + ring + 9) expected = alpha;
        }
        EXPECT_NEAR(alphas[y][x], expected, 1) << x << "," << y << (frameShade ? " with" : " without") << " a shade";
      }
    }
  }
  EXPECT_EQ(shade.getNbReference(), 1);
}

TEST_F(HvControlTest, SizesAndMouseAreas) {
  LoggingControl* control = make(CRect(10, 10, 20, 30), "c");
  control->setSizeAndMouseArea(40, 50, 60, 55);
  EXPECT_EQ(control->getViewSize(), CRect(40, 50, 60, 55));
  EXPECT_EQ(control->getMouseableArea(), CRect(40, 50, 60, 55));
  control->moveToX(100);
  EXPECT_EQ(control->getViewSize(), CRect(100, 50, 120, 55));
  control->moveToY(7);
  EXPECT_EQ(control->getViewSize(), CRect(100, 7, 120, 12));
  EXPECT_EQ(control->getMouseableArea(), CRect(40, 50, 60, 55));
}

}  // namespace
