#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/gui/vstgui/COffscreenContext.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvKnob.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

constexpr CColor kRed{220, 20, 20, 255};
constexpr CColor kGreen{20, 200, 40, 255};
constexpr CColor kBlue{30, 40, 210, 255};

CBitmap* plainBitmap(int width, int height, CColor colour) {
  return new CBitmap(RgbaImage::filled(width, height, colour));
}

class HvKnobTest : public testing::Test {
 protected:
  ~HvKnobTest() override { strip->forget(); }

  HvKnob* makeKnob(float dragScale = 1.0f) {
    return rig.add(new HvKnob(100, 100, 140, 140, &log, 12, rig.frame, strip, 40, 5, dragScale));
  }

  WidgetRig rig;
  ReportLog log;
  CBitmap* strip = testing_support::stripBitmap(40, 40, 5);
};

TEST_F(HvKnobTest, ChoosesItsFrameByTruncationOrEqualBins) {
  HvKnob knob(0, 0, 10, 10, nullptr, 0, rig.frame, nullptr, 10, 101, 1.0f);
  EXPECT_EQ(knob.frameFor(0.5f), 50);
  EXPECT_EQ(knob.frameFor(1.0f), 100);
  EXPECT_EQ(knob.frameFor(0.999f), 99);
  EXPECT_EQ(knob.frameFor(2.0f), 100);
  EXPECT_EQ(knob.frameFor(-1.0f), 0);
  knob.setEqualBins(true);
  EXPECT_EQ(knob.frameFor(1.0f), 100);
  EXPECT_EQ(knob.frameFor(0.999f), 100);
  EXPECT_EQ(knob.frameFor(0.5f), 50);
  EXPECT_EQ(knob.frameFor(0.0f), 0);
  EXPECT_EQ(knob.frameFor(-0.5f), 100);  // below 0: the last frame
}

TEST_F(HvKnobTest, DrawsTheFrameOfItsValueOrOfItsBoundValue) {
  HvKnob* knob = makeKnob();
  knob->setValue(0.5f);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 140, 140), *strip), 2);
  float engine = 7.5f;
  knob->bindValue(HvBoundValue(&engine), 10.0f, 5.0f);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);  // taken at once
  engine = 10.0f;
  rig.idle();
  EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 140, 140), *strip), 4);
}

TEST_F(HvKnobTest, DragsRelativelyByPixelsTimesItsScale) {
  const struct {
    long buttons;
    bool horizontal;
    CPoint to;
    float expected;
  } cases[] = {
      {kLButton, false, {120, 145}, 0.25f},            // 25 down, scale 2
      {kLButton | kShift, false, {120, 145}, 0.725f},  // fine
      {kRButton, false, {120, 110}, 0.95f},            // 10 up
      {kLButton, false, {120, 0}, 1.0f},               // limited
      {kLButton, true, {130, 120}, 0.95f},             // 10 right
      {kLButton, true, {120, 300}, 0.75f},             // vertical moves do nothing horizontally
  };
  for (const auto& c : cases) {
    HvKnob* knob = makeKnob(2.0f);
    knob->setHorizontal(c.horizontal);
    knob->setValue(0.75f);
    log.reports.clear();
    rig.edits.log.clear();
    rig.drag({120, 120}, c.to, c.buttons);
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(rig.edits.log, (std::vector<std::string>{"begin 12", "end 12"}));
    EXPECT_FALSE(knob->isDragging());
    rig.frame->removeView(knob);
  }
}

TEST_F(HvKnobTest, AControlClickOrAModeZeroDoubleClickSetsTheDefaultWithoutADrag) {
  const struct {
    long buttons;
    int mode;
    float expected;
    bool drags;
  } cases[] = {
      {kLButton | kControl, 0, 0.3f, false},
      {kLButton | kControl, 1, 0.3f, false},
      {kLButton | kDoubleClick, 0, 0.3f, false},
      {kLButton | kDoubleClick, 1, 0.5f, true},  // mode 1: the position instead
  };
  for (const auto& c : cases) {
    HvKnob* knob = makeKnob();
    knob->setMode(c.mode);
    knob->setDefaultValue(0.3f);
    knob->setValue(0.9f);
    log.reports.clear();
    const CMouseEventResult result = rig.press(120, 120, c.buttons);
    EXPECT_EQ(result, c.drags ? kMouseEventHandled : kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(knob->isDragging(), c.drags);
    EXPECT_FLOAT_EQ(knob->getValue(), c.expected);
    EXPECT_EQ(log.reports.size(), 1u);
    rig.release(120, 120);
    rig.frame->removeView(knob);
  }
}

TEST_F(HvKnobTest, ASpringBackKnobReturnsToTheCentreAndIgnoresTheWheel) {
  HvKnob* knob = makeKnob();
  knob->setSpringBack(true);
  rig.drag({120, 120}, {120, 100});
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
  ASSERT_EQ(log.reports.size(), 2u);
  EXPECT_NEAR(log.reports[0].value, 0.2f, 1e-6f);
  EXPECT_EQ(log.reports[1].value, 0.5f);
  EXPECT_FALSE(rig.wheel(120, 120, 1.0f));
  EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
}

TEST_F(HvKnobTest, TheWheelStepsWithEditNotifications) {
  HvKnob* knob = makeKnob();
  knob->setValue(0.5f);
  EXPECT_TRUE(rig.wheel(120, 120, 1.0f));
  EXPECT_NEAR(knob->getValue(), 0.5175f, 1e-6f);
  EXPECT_TRUE(rig.wheel(120, 120, -1.0f, kShift));
  EXPECT_NEAR(knob->getValue(), 0.512f, 1e-6f);
  EXPECT_EQ(rig.edits.log, (std::vector<std::string>{"begin 12", "end 12", "begin 12", "end 12"}));
  knob->setGroup(&rig.pages, 9);
  EXPECT_FALSE(knob->onWheel(CPoint(120, 120), 1.0f, 0));
}

TEST_F(HvKnobTest, TheTouchFlagIsSetWhilePressedAndItsReleaseReports) {
  std::atomic<float> touch{0.0f};
  HvKnob* knob = makeKnob();
  knob->setTouchFlag(&touch);
  rig.press(120, 120);
  EXPECT_EQ(touch.load(), 1.0f);
  EXPECT_TRUE(log.reports.empty());
  rig.release(120, 120);
  EXPECT_EQ(touch.load(), 0.0f);
  EXPECT_EQ(log.reports.size(), 1u);
}

TEST_F(HvKnobTest, FollowsItsBoundValueExceptWhileDragged) {
  float engine = 0.0f;
  HvKnob* knob = makeKnob();
  knob->bindValue(HvBoundValue(&engine), 1.0f, 0.0f);
  rig.press(120, 120);
  engine = 1.0f;
  rig.idle();
  EXPECT_FLOAT_EQ(knob->getValue(), 0.0f);
  rig.release(120, 120);
  rig.idle();
  EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
  float flat = 3.0f;
  knob->bindValue(HvBoundValue(&flat), 2.0f, 2.0f);
  EXPECT_EQ(knob->getValue(), 0.0f);  // no NaN from an empty range
}

TEST_F(HvKnobTest, AVerticalSliderDrawsItsHandleByValueAndTakesThePointer) {
  CBitmap* handle = plainBitmap(40, 10, kRed);
  auto* slider = rig.add(new HvKnob(100, 100, 140, 200, &log, 3, rig.frame, handle, 10, 1, 1.0f));
  slider->setMode(2);
  slider->setOrientation(kHvKnobVertical);
  slider->setValue(1.0f);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 140, 110), kRed));
  EXPECT_TRUE(rig.regionIs(CRect(100, 110, 140, 200), kBlackCColor));
  rig.click(120, 200);  // the bottom edge
  EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(100, 190, 140, 200), kRed));
  rig.click(120, 150);
  EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
  handle->forget();
}

TEST_F(HvKnobTest, AHorizontalAbsoluteKnobFollowsThePointerWhileDragged) {
  HvKnob* knob = makeKnob();
  knob->setMode(1);
  knob->setHorizontal(true);
  rig.press(110, 120);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
  rig.move(130, 300);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.75f);
  rig.move(500, 120);
  EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
  rig.release(500, 120);
}

TEST_F(HvKnobTest, TheIndicatorDrawsOnlyWhileTheGateIsNotOne) {
  std::atomic<float> gate{0.0f};
  rig.frame->setIndicatorGate(&gate);
  CBitmap* marker = plainBitmap(40, 4, kGreen);
  float modulated = 0.0f;
  auto* knob = rig.add(new HvKnob(100, 100, 140, 140, &log, 3, rig.frame, nullptr, 40, 1, 1.0f));
  knob->setOrientation(kHvKnobVertical);
  knob->setIndicator(marker, HvBoundValue(&modulated), kHvIndicatorOpaque, 0);
  knob->setValue(0.5f);
  const CRect top(100, 100, 140, 104);
  const CRect bottom(100, 136, 140, 140);
  for (const float shown : {0.0f, 1.0f}) {
    modulated = shown;
    rig.idle();
    EXPECT_TRUE(rig.regionIs(shown == 0.0f ? top : bottom, kGreen)) << shown;
  }
  gate = 1.0f;
  modulated = 0.0f;
  rig.idle();
  EXPECT_FALSE(rig.regionIs(top, kGreen));
  gate = 0.999f;
  knob->setDirty(true);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(top, kGreen));
  modulated = 0.5f;  // equal to the value: not drawn
  rig.idle();
  EXPECT_FALSE(rig.regionIs(CRect(100, 118, 140, 120), kGreen));
  rig.frame->setIndicatorGate(nullptr);
  marker->forget();
}

TEST_F(HvKnobTest, DrawRectDrawsThePartOfTheFrameItCovers) {
  RgbaImage twoTone = RgbaImage::filled(40, 80, kBlue);  // two frames of 40: top half blue, bottom red
  for (int frameTop : {0, 40}) {
    for (int y = 20; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) twoTone.set(x, frameTop + y, kRed);
    }
  }
  auto* halves = new CBitmap(twoTone);
  HvKnob knob(100, 100, 140, 140, nullptr, 0, rig.frame, halves, 40, 2, 1.0f);
  COffscreenContext context(200, 200, kBlackCColor);
  knob.drawRect(&context, CRect(100, 125, 140, 140));
  EXPECT_TRUE(testing_support::nearColour(testing_support::meanColour(context.getSurface(), CRect(100, 125, 140, 140)),
                                          kRed, 2));
  EXPECT_TRUE(testing_support::nearColour(testing_support::meanColour(context.getSurface(), CRect(100, 100, 140, 124)),
                                          kBlackCColor, 2));
  halves->forget();
}

TEST_F(HvKnobTest, TheMouseMarginWidensWhereItTakesPresses) {
  HvKnob* knob = makeKnob();
  knob->setMouseMargin(5);
  EXPECT_EQ(knob->getMouseableArea(), CRect(95, 95, 145, 145));
  EXPECT_EQ(rig.press(144, 120), kMouseEventHandled);
  rig.release(144, 120);
  knob->setSizeAndMouseArea(200, 200, 240, 240);
  EXPECT_EQ(knob->getMouseableArea(), CRect(195, 195, 245, 245));
}

TEST_F(HvKnobTest, ARightOrApplePressOpensTheContextMenu) {
  HvKnob* knob = makeKnob();
  HvControl* menu = rig.add(new HvControl(CRect(0, 0, 20, 20), nullptr, 0, rig.frame, nullptr));
  menu->setVisible(false);
  knob->setContextMenu(menu);
  EXPECT_EQ(rig.press(120, 120, kLButton | kApple), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(rig.frame->getPopupView(), menu);
  EXPECT_TRUE(menu->isVisibleOnPage());
  EXPECT_TRUE(log.reports.empty());
}

}  // namespace
