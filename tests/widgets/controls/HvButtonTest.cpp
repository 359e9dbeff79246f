#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvButton.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

class FlagSource : public HvButtonStateSource {
 public:
  FlagSource(const bool* on, bool* deleted) : on_(on), deleted_(deleted) {}
  ~FlagSource() override { *deleted_ = true; }
  bool isOn() const override { return *on_; }

 private:
  const bool* on_;
  bool* deleted_;
};

class HvButtonTest : public testing::Test {
 protected:
  HvButton* makeButton(long mode, unsigned char initial = 0) {
    return rig.add(new HvButton(100, 100, 140, 120, &log, 9, rig.frame, "B", initial, mode));
  }

  WidgetRig rig;
  ReportLog log;
};

// One user action on the button at (120, 110), or outside it at (300, 300).
struct Step {
  enum Kind { press, release, releaseOutside, freeMove } kind;
  long buttons = kLButton;
};

TEST_F(HvButtonTest, PressBehavioursByMode) {
  using S = Step;
  const struct {
    const char* name;
    long mode;
    int states;
    unsigned char initial;
    std::vector<Step> steps;
    std::vector<float> reports;
  } cases[] = {
      {"momentary", 0, 2, 0, {{S::press}, {S::release}}, {1, 0}},
      {"momentary released outside", 0, 2, 0, {{S::press}, {S::releaseOutside}}, {1, 0}},
      {"stepping 3", 1, 3, 0, {{S::press}, {S::release}, {S::press}, {S::release}, {S::press}}, {1, 2, 0}},
      {"stepping 3, right at 1", 1, 3, 1, {{S::press, kRButton}}, {0}},
      {"stepping 2, right steps", 1, 2, 0, {{S::press, kRButton}}, {1}},
      {"set on press", 2, 2, 0, {{S::press}, {S::release}, {S::press}}, {1, 1}},
      {"set on press (3)", 3, 2, 0, {{S::press}, {S::release}}, {1}},
      {"set on press (9)", 9, 2, 0, {{S::press}, {S::release}}, {1}},
      {"momentary unless modified", 4, 2, 0, {{S::press}, {S::release}}, {1, 0}},
      {"held by a modifier", 4, 2, 0, {{S::press, kLButton | kShift}, {S::release}}, {1}},
      {"reports on free moves", 5, 2, 0, {{S::press}, {S::release}, {S::freeMove, 0}}, {1, 0, 0}},
      {"three states, left", 6, 2, 0, {{S::press}}, {1}},
      {"three states, right", 6, 2, 0, {{S::press, kRButton}, {S::release}, {S::press}}, {2, 0}},
      {"release inside steps", 7, 3, 2, {{S::press}, {S::release}, {S::press}, {S::release}}, {0, 1}},
      {"release outside: nothing", 7, 2, 0, {{S::press}, {S::releaseOutside}}, {}},
      {"release with a modifier: nothing", 7, 2, 0, {{S::press, kLButton | kControl}, {S::release}}, {}},
      {"menu button without a menu", 8, 2, 0, {{S::press}, {S::release}}, {1}},
  };
  for (const auto& c : cases) {
    log.reports.clear();
    HvButton* button = makeButton(c.mode, c.initial);
    button->setStateCount(c.states);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::press:
          EXPECT_EQ(rig.press(120, 110, step.buttons), kMouseEventHandled) << c.name;
          break;
        case Step::release:
          rig.release(120, 110);
          break;
        case Step::releaseOutside:
          rig.release(300, 300);
          break;
        case Step::freeMove: {
          CPoint where(120, 110);
          button->onMouseMoved(where, step.buttons);
          break;
        }
      }
    }
    EXPECT_EQ(log.values(), c.reports) << c.name;
    rig.frame->removeView(button);
  }
}

TEST_F(HvButtonTest, ReportsAreWrappedInEditNotificationsUnlessTurnedOff) {
  HvButton* button = makeButton(0);
  rig.click(120, 110);
  EXPECT_EQ(rig.edits.log, (std::vector<std::string>{"begin 9", "end 9", "begin 9", "end 9"}));
  rig.edits.log.clear();
  button->setEditNotifications(false);
  rig.click(120, 110);
  EXPECT_TRUE(rig.edits.log.empty());
  EXPECT_EQ(log.reports.size(), 4u);
}

TEST_F(HvButtonTest, PressesOnlyInsideItsMouseAreaAndWhileShownUnlessActiveWhenHidden) {
  HvButton* button = makeButton(2);
  CPoint edge(140, 120);
  EXPECT_EQ(button->onMouseDown(edge, kLButton), kMouseEventHandled);
  CPoint outside(141, 110);
  EXPECT_EQ(button->onMouseDown(outside, kLButton), kMouseEventNotHandled);
  button->setGroup(&rig.pages, 5);
  CPoint inside(120, 110);
  EXPECT_EQ(button->onMouseDown(inside, kLButton), kMouseEventNotHandled);
  button->setActiveWhenHidden(true);
  EXPECT_EQ(button->onMouseDown(inside, kLButton), kMouseEventHandled);
  EXPECT_EQ(log.reports.size(), 2u);
}

TEST_F(HvButtonTest, ARightOrApplePressWithAContextMenuOpensItAtThePointer) {
  HvButton* button = makeButton(0);
  HvControl* menu = rig.add(new HvControl(CRect(0, 0, 30, 40), nullptr, 0, rig.frame, nullptr));
  button->setContextMenu(menu);
  for (const long buttons : {kRButton, kLButton | kApple}) {
    EXPECT_EQ(rig.press(125, 112, buttons), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    rig.release(125, 112);
    EXPECT_EQ(menu->getViewSize(), CRect(125, 112, 155, 152));
    EXPECT_EQ(rig.frame->getPopupView(), menu);
    menu->closePopup();
    menu->setViewSize(CRect(0, 0, 30, 40));
  }
  EXPECT_TRUE(log.reports.empty());
  EXPECT_FALSE(button->isPressed());
}

TEST_F(HvButtonTest, DrawsTheFrameOfItsStateWithPressedAndHoverFrames) {
  CBitmap* strip = testing_support::stripBitmap(40, 20, 6);
  HvButton* button = makeButton(2, 1);
  button->setBackground(strip);
  button->setFrameFlags(kHvButtonPressedFrame | kHvButtonHoverFrame);
  const CRect area(100, 100, 140, 120);
  rig.move(500, 500);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(area, *strip), 3);
  rig.press(120, 110);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(area, *strip), 4);
  rig.release(120, 110);  // still over it
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(area, *strip), 5);
  rig.move(500, 500);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(area, *strip), 3);

  button->setFrameFlags(0);
  button->setValue(7.0f);  // past the strip: its last frame
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(area, *strip), 5);
  strip->forget();
}

TEST_F(HvButtonTest, APlainButtonIsLightOffAndDarkOn) {
  HvButton* button = rig.add(new HvButton(100, 100, 140, 120, &log, 9, rig.frame, nullptr, 0, 2));
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(102, 102, 138, 118), CColor{150, 150, 150, 255}));
  EXPECT_TRUE(rig.regionIs(CRect(100, 100, 140, 101), CColor{200, 200, 200, 255}));
  button->setValue(1.0f);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(102, 102, 138, 118), CColor{60, 60, 60, 255}));
}

TEST_F(HvButtonTest, ShowsItsBoundValueOrItsStateSourceAndOwnsTheSource) {
  float engine = 0.0f;
  HvButton* button = makeButton(0);
  button->setBoundValue(HvBoundValue(&engine));
  rig.idle();
  engine = 1.0f;
  rig.idle();
  EXPECT_FLOAT_EQ(button->getValue(), 1.0f);
  EXPECT_TRUE(rig.regionIs(CRect(132, 102, 138, 118), CColor{60, 60, 60, 255}));

  bool on = true;
  bool deleted = false;
  auto* sourced = makeButton(0);
  sourced->setStateSource(std::make_unique<FlagSource>(&on, &deleted));
  rig.idle();
  EXPECT_FLOAT_EQ(sourced->getValue(), 1.0f);
  on = false;
  rig.idle();
  EXPECT_FLOAT_EQ(sourced->getValue(), 0.0f);
  rig.frame->removeView(sourced);
  EXPECT_TRUE(deleted);
}

TEST_F(HvButtonTest, StaysLitWhileItsMenuIsOpen) {
  HvButton* button = makeButton(8);
  button->menuOpened(nullptr);
  rig.idle();
  EXPECT_FLOAT_EQ(button->getValue(), 1.0f);
  EXPECT_TRUE(rig.regionIs(CRect(132, 102, 138, 118), CColor{60, 60, 60, 255}));
  button->menuClosed(nullptr);
  rig.idle();
  EXPECT_FLOAT_EQ(button->getValue(), 0.0f);
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvButtonTest, AMode7ButtonTracksThePointerWhilePressed) {
  HvButton* button = makeButton(7);
  rig.press(120, 110);
  rig.move(300, 300);
  EXPECT_FALSE(button->isHovered());
  rig.move(130, 110);
  EXPECT_TRUE(button->isHovered());
  rig.release(130, 110);
  EXPECT_EQ(log.values(), (std::vector<float>{1}));
}

}  // namespace
