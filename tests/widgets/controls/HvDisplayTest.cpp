#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/gui/vstgui/COffscreenContext.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvDisplay.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

class CountingDisplay : public HvDisplay {
 public:
  using HvDisplay::HvDisplay;
  void draw(CDrawContext* context) override {
    ++draws;
    HvDisplay::draw(context);
  }
  int draws = 0;
};

class InfoControl : public HvControl {
 public:
  InfoControl() : HvControl(CRect(), nullptr, 0, nullptr, nullptr) {}
  const char* getInfoText() override { return "from the source"; }
};

void halfText(float value, char* text, std::size_t size) { std::snprintf(text, size, "half %g", value / 2); }

class HvDisplayTest : public testing::Test {
 protected:
  HvDisplay* makeDisplay() { return rig.add(new HvDisplay(100, 100, 200, 120, &log, 7, rig.frame)); }

  WidgetRig rig;
  ReportLog log;
};

TEST_F(HvDisplayTest, ComposesTheValueText) {
  const struct {
    const char* label;
    const char* unit;
    bool integer;
    float value;
    const char* text;
  } cases[] = {
      {nullptr, nullptr, false, 0.5f, "0.500"},
      {"Gain", nullptr, false, 0.5f, "Gain 0.500"},
      {nullptr, "dB", false, 0.25f, "0.250dB"},
      {"Mix", "%", false, 1.0f, "Mix 1.000%"},
      {"50%", nullptr, false, 0.5f, "50% 0.500"},  // a '%' in the label is no format
      {"%s%n", nullptr, false, 0.5f, "%s%n 0.500"},
      {"ignored", "st", true, 2.9f, "2st"},
      {nullptr, nullptr, true, -2.9f, "-2"},
  };
  for (const auto& c : cases) {
    HvDisplay display(0, 0, 10, 10, nullptr, 0, rig.frame);
    display.setLabel(c.label);
    display.setUnit(c.unit);
    display.setIntegerValue(c.integer);
    display.setValue(c.value);
    EXPECT_EQ(display.valueText(), c.text);
  }
}

TEST_F(HvDisplayTest, ConvertedAndInfoTextsAndTheTextBelowTheThreshold) {
  InfoControl source;
  HvDisplay display(0, 0, 10, 10, nullptr, 0, rig.frame);
  display.setStringConvert(&halfText);
  display.setLabel("L:");
  display.setUnit("never");
  display.setValue(3.0f);
  EXPECT_EQ(display.valueText(), "L:half 1.5");
  display.setBelowText("off");
  display.setValue(-300001.0f);
  EXPECT_EQ(display.valueText(), "off");
  display.setInfoSource(&source);
  EXPECT_EQ(display.valueText(), "off");
  display.setValue(0.0f);
  EXPECT_EQ(display.valueText(), "from the source");
  display.setStringConvert(nullptr);
  display.setInfoSource(nullptr);
  display.setValue(-300000.0f);  // not below
  EXPECT_EQ(display.valueText(), "L: -300000.000never");
  display.setShowValue(false);
  EXPECT_EQ(display.valueText(), "");
}

TEST_F(HvDisplayTest, LongValueTextsAreCutTo255Characters) {
  HvDisplay display(0, 0, 10, 10, nullptr, 0, rig.frame);
  const std::string label(400, 'x');
  display.setLabel(label.c_str());
  EXPECT_EQ(display.valueText(), std::string(255, 'x'));
  display.setNumberFormat(1000, 3);
  display.setLabel(nullptr);
  EXPECT_EQ(display.valueText().size(), 255u);
}

TEST_F(HvDisplayTest, DraggingChangesTheValueByPixelsWithinItsRange) {
  const struct {
    long buttons;
    bool horizontal;
    CPoint to;
    float expected;
  } cases[] = {
      {kLButton, false, {150, 100}, 0.6f},            // 10 pixels up
      {kLButton | kShift, false, {150, 100}, 0.505f},  // fine
      {kRButton, false, {150, 130}, 0.3f},            // 20 down
      {kLButton, false, {150, 0}, 1.0f},              // limited
      {kLButton, false, {150, 700}, 0.0f},
      {kLButton, true, {160, 110}, 0.6f},  // 10 right
  };
  for (const auto& c : cases) {
    HvDisplay* display = makeDisplay();
    display->setHorizontalDrag(c.horizontal);
    display->setValue(0.5f);
    log.reports.clear();
    rig.drag({150, 110}, c.to, c.buttons);
    EXPECT_NEAR(display->getValue(), c.expected, 1e-5f) << c.to.x << "," << c.to.y << " " << c.buttons;
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0].tag, 7);
    EXPECT_FALSE(display->isDragging());
    rig.frame->removeView(display);
  }
  EXPECT_TRUE(rig.edits.log.empty());  // displays report without edit notifications
}

TEST_F(HvDisplayTest, AnIntegerDisplayHoldsTheTruncatedValueAfterADrag) {
  HvDisplay* display = makeDisplay();
  display->setIntegerValue(true);
  display->setMax(10.0f);
  display->setValue(2.5f);
  rig.drag({150, 110}, {150, 70});  // + 0.4
  EXPECT_FLOAT_EQ(display->getValue(), 2.0f);
  EXPECT_EQ(log.values(), (std::vector<float>{2.9f}));
}

TEST_F(HvDisplayTest, AValueTextIsNeededToDrag) {
  HvDisplay* display = rig.add(new HvDisplay(100, 100, 200, 120, &log, 7, rig.frame, "Label", false));
  rig.drag({150, 110}, {150, 90});
  EXPECT_EQ(display->getValue(), 0.0f);
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvDisplayTest, TheWheelStepsBy00175WhenShownAndEnabled) {
  HvDisplay* display = makeDisplay();
  display->setValue(0.5f);
  EXPECT_TRUE(rig.wheel(150, 110, 2.0f));
  EXPECT_NEAR(display->getValue(), 0.535f, 1e-6f);
  EXPECT_TRUE(rig.wheel(150, 110, -100.0f));
  EXPECT_EQ(display->getValue(), 0.0f);
  EXPECT_EQ(log.reports.size(), 2u);
  display->setMouseEnabled(false);
  EXPECT_FALSE(display->onWheel(CPoint(150, 110), 1.0f, 0));
  display->setMouseEnabled(true);
  display->setGroup(&rig.pages, 4);
  EXPECT_FALSE(display->onWheel(CPoint(150, 110), 1.0f, 0));
}

TEST_F(HvDisplayTest, ARightPressOpensTheContextMenuAtThePoint) {
  HvDisplay* display = makeDisplay();
  HvControl* menu = rig.add(new HvControl(CRect(0, 0, 20, 20), nullptr, 0, rig.frame, nullptr));
  display->setContextMenu(menu);
  EXPECT_EQ(rig.press(150, 110, kRButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(rig.frame->getPopupView(), menu);
  EXPECT_FALSE(display->isDragging());
}

TEST_F(HvDisplayTest, FollowsItsBoundValueButNotWhileDragged) {
  float engine = 5.0f;
  HvDisplay* display = makeDisplay();
  display->bindValue(HvBoundValue(&engine), 10.0f, 0.0f, false);
  rig.idle();
  EXPECT_FLOAT_EQ(display->getValue(), 0.5f);
  rig.press(150, 110);
  engine = 10.0f;
  rig.idle();
  EXPECT_FLOAT_EQ(display->getValue(), 0.5f);
  rig.release(150, 110);
  rig.idle();
  EXPECT_FLOAT_EQ(display->getValue(), 1.0f);

  float index = 2.7f;
  display->bindValue(HvBoundValue(&index), 1.0f, 0.0f, true);
  rig.idle();
  EXPECT_FLOAT_EQ(display->getValue(), 2.7f);

  float flat = 3.0f;  // a range of no width reads 0, not NaN
  display->bindValue(HvBoundValue(&flat), 1.0f, 1.0f, false);
  rig.idle();
  EXPECT_EQ(display->getValue(), 0.0f);
}

TEST_F(HvDisplayTest, AStripDisplayShowsTheFrameOfItsValueAndRedrawsOnlyWhenTheFrameChanges) {
  CBitmap* strip = testing_support::stripBitmap(40, 10, 5);
  float engine = 0.0f;
  auto* display = rig.add(new CountingDisplay(100, 100, 140, 110, nullptr, 0, rig.frame, nullptr, false));
  display->setFrameBitmap(strip);
  display->setFrames(5, 10);
  display->bindValue(HvBoundValue(&engine), 1.0f, 0.0f, false);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 140, 110), *strip), 0);
  const int drawn = display->draws;
  engine = 0.2f;  // 0.8 of frame 1: still frame 0
  rig.idle();
  EXPECT_EQ(display->draws, drawn);
  engine = 0.5f;
  rig.idle();
  EXPECT_EQ(display->draws, drawn + 1);
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 140, 110), *strip), 2);
  EXPECT_EQ(display->getShownFrameOffset(), 20);
  display->setNearestFrame(true);
  engine = 0.7f;  // 2.8: truncated 2 on idle (no redraw), drawn as 3
  rig.idle();
  EXPECT_EQ(display->draws, drawn + 1);
  display->setDirty(true);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 140, 110), *strip), 3);

  float index = 9.0f;  // a direct index past the strip shows its last frame
  display->bindValue(HvBoundValue(&index), 1.0f, 0.0f, true);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 140, 110), *strip), 4);
  strip->forget();
}

TEST_F(HvDisplayTest, AHiddenDisplayDoesNothingOnIdle) {
  float engine = 1.0f;
  HvDisplay* display = makeDisplay();
  display->bindValue(HvBoundValue(&engine), 1.0f, 0.0f, false);
  display->setVisible(false);
  rig.idle();
  EXPECT_EQ(display->getValue(), 0.0f);
}

TEST_F(HvDisplayTest, DrawsItsTextsInsideItsInsetsAndTheValueAfterTheText) {
  HvDisplay* display = rig.add(new HvDisplay(100, 100, 300, 120, nullptr, 0, rig.frame, "Label", true));
  display->setBackColor(kBlackCColor);
  display->setTextFont(display->getFont(), display->getFontSize(), kWhiteCColor);
  display->setInsets(30, 0, 0, 0);
  display->setValue(0.5f);
  rig.idle();
  const CRect ink = testing_support::inkBounds(rig.surface(), CRect(100, 100, 300, 120), kBlackCColor);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left, 130);  // the inset
  // The value text follows the fixed text and a second inset: nothing but black just after "Label".
  COffscreenContext measure(1, 1);
  measure.setFont(nullptr, display->getFontSize());
  const CCoord labelWidth = measure.getStringWidth("Label");
  const CRect gap(130 + labelWidth + 2, 100, 130 + labelWidth + 28, 120);
  EXPECT_TRUE(testing_support::inkBounds(rig.surface(), gap, kBlackCColor).isEmpty());
  EXPECT_FALSE(testing_support::inkBounds(rig.surface(), CRect(130 + labelWidth + 30, 100, 300, 120), kBlackCColor).isEmpty());
}

TEST_F(HvDisplayTest, DrawsItsBackgroundColourUnlessToldNotTo) {
  HvDisplay* display = rig.add(new HvDisplay(100, 100, 140, 120, nullptr, 0, rig.frame, nullptr, false));
  display->setBackColor(CColor{10, 200, 30, 255});
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 140, 120), CColor{10, 200, 30, 255}));
  display->setBackColor(CColor{200, 10, 30, 255});
  display->setNoFill(true);
  display->setDirty(true);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 140, 120), kBlackCColor));  // the frame's own background
}

}  // namespace
