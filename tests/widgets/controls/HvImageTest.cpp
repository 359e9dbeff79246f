#include <gtest/gtest.h>

#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvImage.h"

namespace {

using testing_support::WidgetRig;

class HvImageTest : public testing::Test {
 protected:
  ~HvImageTest() override {
    strip->forget();
    hover->forget();
  }

  HvImage* makeImage(CBitmap* hoverBitmap = nullptr) {
    return rig.add(new HvImage(100, 100, 120, 110, nullptr, 0, rig.frame, strip, hoverBitmap));
  }

  WidgetRig rig;
  CBitmap* strip = testing_support::stripBitmap(20, 10, 4);
  CBitmap* hover = new CBitmap(RgbaImage::filled(20, 10, CColor{250, 250, 0, 255}));
};

TEST_F(HvImageTest, MovesByItsBoundOffsetAndRedrawsTheOldAndNewAreaTogether) {
  float x = 10.7f;
  float y = -0.5f;
  HvImage* image = makeImage();
  rig.idle();
  rig.window.clearRecords();
  image->bindOffset(HvBoundValue(&x), HvBoundValue(&y));
  rig.idle();
  EXPECT_EQ(image->getViewSize(), CRect(110, 99, 130, 109));
  EXPECT_EQ(image->getHomeRect(), CRect(100, 100, 120, 110));
  EXPECT_EQ(rig.window.presentedArea(), CRect(100, 99, 130, 110));
  EXPECT_EQ(rig.frameShownIn(CRect(110, 99, 130, 109), *strip, 10), 0);
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 110, 109), kBlackCColor));  // the area it left
}

TEST_F(HvImageTest, AnUnboundImageStaysWhereItWasBuilt) {
  HvImage* image = makeImage();
  image->setVisible(false);  // idle runs whether shown or not
  rig.idle(3);
  EXPECT_EQ(image->getViewSize(), CRect(100, 100, 120, 110));
  EXPECT_FALSE(image->getMouseEnabled());
}

TEST_F(HvImageTest, GrowsAndScrollsThroughItsBitmap) {
  float grow = 3.0f;
  float none = 0.0f;
  float sourceY = 20.9f;
  HvImage* image = makeImage();
  image->bindGrow(HvBoundValue(&grow), HvBoundValue(&none));
  image->bindSource(HvBoundValue(&none), HvBoundValue(&sourceY));
  rig.idle();
  EXPECT_EQ(image->getViewSize(), CRect(100, 100, 123, 110));
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 120, 110), *strip, 10), 2);
}

TEST_F(HvImageTest, ShowsItsHoverBitmapWhileThePointerIsOverIt) {
  HvImage* image = makeImage(hover);
  image->setMouseEnabled(true);
  rig.move(110, 105);
  EXPECT_TRUE(image->isHovered());
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 120, 110), CColor{250, 250, 0, 255}));
  rig.move(300, 300);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 120, 110), *strip, 10), 0);
  EXPECT_EQ(image->getHideCountdown(), -1);  // no hover countdowns

  HvImage onlyHover(0, 0, 20, 10, nullptr, 0, rig.frame, nullptr, hover);
  rig.frame->addView(&onlyHover);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(0, 0, 20, 10), CColor{250, 250, 0, 255}));
  rig.frame->removeView(&onlyHover, false);
}

TEST_F(HvImageTest, TakesPressesOnlyWhenClickableAndReportsNothing) {
  HvImage* image = makeImage();
  image->setMouseEnabled(true);
  EXPECT_EQ(rig.press(110, 105), kMouseEventNotHandled);
  rig.release(110, 105);
  image->setClickable(true);
  EXPECT_EQ(rig.press(120, 110), kMouseEventHandled);  // edges included
  rig.release(120, 110);
}

TEST_F(HvImageTest, FadesByItsAlphaValueWithAlphaDrawing) {
  float alpha = 256.0f + 128.0f;  // the low 8 bits: 128
  HvImage* image = rig.add(new HvImage(100, 100, 120, 110, nullptr, 0, rig.frame, hover, nullptr));
  image->bindAlpha(HvBoundValue(&alpha));
  image->setAlphaDrawing(true);
  rig.idle();
  const CColor shown = rig.meanColour(CRect(100, 100, 120, 110));
  EXPECT_NEAR(shown.red, 125, 3);
  EXPECT_NEAR(shown.blue, 0, 2);
}

}  // namespace
