#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptedInteraction.h"
#include "tests/support/SurfaceProbes.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvButton.h"
#include "widgets/controls/HvOptionMenu.h"

namespace {

using testing_support::ReportLog;
using testing_support::WidgetRig;

class HvOptionMenuClosedTest : public testing::Test {
 protected:
  HvOptionMenu* makeMenu(long style, int entries = 5) {
    auto* menu = rig.add(new HvOptionMenu(CRect(100, 100, 200, 120), &log, 40, rig.frame, nullptr, style));
    for (int i = 0; i < entries; ++i) menu->addEntry(("e" + std::to_string(i)).c_str());
    return menu;
  }

  WidgetRig rig;
  ReportLog log{&rig.window};
};

TEST_F(HvOptionMenuClosedTest, TheWheelStepsAndWrapsPastTheCommands) {
  const struct {
    long style;
    float start;
    float distance;
    float expected;
  } cases[] = {
      {HvMenuStyle::kShowCurrent, 4, 1, 0},
      {HvMenuStyle::kShowCurrent, 0, -1, 4},
      {HvMenuStyle::kShowCurrent, 2, 3, 3},  // one step whatever the distance
      {HvMenuStyle::kShowCurrent | HvMenuStyle::kSavePreset | HvMenuStyle::kLoadPreset, 4, 1, 2},
      {HvMenuStyle::kShowCurrent | HvMenuStyle::kSavePreset, 4, 1, 1},
  };
  for (const auto& c : cases) {
    HvOptionMenu* menu = makeMenu(c.style);
    menu->setValue(c.start);
    log.reports.clear();
    EXPECT_TRUE(rig.wheel(150, 110, c.distance));
    EXPECT_EQ(menu->getValue(), c.expected) << c.style << " " << c.start;
    EXPECT_EQ(menu->getCurrentIndex(), static_cast<long>(c.expected));
    EXPECT_EQ(log.reports.size(), 1u);
    rig.frame->removeView(menu);
  }
  HvOptionMenu* browser = makeMenu(HvMenuStyle::kPresetBrowser);
  EXPECT_FALSE(browser->onWheel(CPoint(150, 110), 1.0f, 0));
  browser->setMenuStyle(HvMenuStyle::kShowCurrent);
  browser->setGroup(&rig.pages, 8);  // off its page: the wheel does nothing
  EXPECT_FALSE(browser->onWheel(CPoint(150, 110), 1.0f, 0));
}

TEST_F(HvOptionMenuClosedTest, SteppersActOnTheirReleaseOnlyAndWrapAlike) {
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent | HvMenuStyle::kSavePreset | HvMenuStyle::kLoadPreset);
  auto* next = rig.add(new HvButton(300, 100, 320, 120, menu, kMenuNextTag, rig.frame, nullptr, 0, 0));
  auto* previous = rig.add(new HvButton(330, 100, 350, 120, menu, kMenuPreviousTag, rig.frame, nullptr, 0, 0));
  (void)next;
  (void)previous;
  menu->setValue(3.0f);
  rig.press(310, 110);
  EXPECT_EQ(menu->getValue(), 3.0f);  // the press (value 1) does nothing
  rig.release(310, 110);
  EXPECT_EQ(menu->getValue(), 4.0f);
  rig.click(310, 110);
  EXPECT_EQ(menu->getValue(), 2.0f);  // past the last entry: the first after the two commands
  menu->setValue(0.0f);
  rig.click(340, 110);
  EXPECT_EQ(menu->getValue(), 4.0f);
  EXPECT_EQ(log.values(), (std::vector<float>{4, 2, 4}));
}

TEST_F(HvOptionMenuClosedTest, TheSignalButtonsReportTheirValueOnRelease) {
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  rig.add(new HvButton(300, 100, 320, 120, menu, kMenuSignalTag, rig.frame, nullptr, 0, 0));
  rig.press(310, 110);
  EXPECT_TRUE(log.reports.empty());
  rig.release(310, 110);
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].value, 10053.0f);
  EXPECT_EQ(menu->getCurrentIndex(), 10053);
}

TEST_F(HvOptionMenuClosedTest, AnUnknownChildTagShowsTheMessage) {
  testing_support::ScriptedInteraction ui;
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  HvButton stranger(0, 0, 10, 10, menu, 77, rig.frame, nullptr, 0, 0);
  menu->valueChanged(&stranger);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "unknown value in HvOptionMenu::valueChanged : val:");
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvOptionMenuClosedTest, ARightClickOpensTheContextMenuAtThePointerWithThisMenusTag) {
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  auto* learn = new HvOptionMenu(CRect(0, 0, 80, 14), nullptr, 563, rig.frame, nullptr, HvMenuStyle::kNoFace);
  learn->setEntries({"Midi Learn", "Clear"});
  menu->setContextMenu(learn);
  EXPECT_EQ(rig.press(130, 105, kRButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  rig.release(130, 105);
  EXPECT_EQ(learn->getContextTag(), 40);
  EXPECT_TRUE(learn->isOpen());
  EXPECT_EQ(learn->getListRect().left, 131);  // at the pointer + (1, 1)
  EXPECT_EQ(learn->getListRect().top, 106);
  EXPECT_FALSE(menu->isOpen());
  learn->closePopup();
  learn->forget();

  menu->setContextMenu(nullptr);
  EXPECT_EQ(rig.press(130, 105, kRButton), kMouseEventHandled);
  EXPECT_TRUE(menu->isOpen());
  menu->closePopup();
}

TEST_F(HvOptionMenuClosedTest, TheFaceShowsTheStripFrameOfTheCurrentEntry) {
  CBitmap* strip = testing_support::stripBitmap(60, 20, 5);
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  menu->setEntryBitmap(strip, 20);
  const CRect face(100, 100, 160, 120);
  for (const float value : {0.0f, 3.0f}) {
    menu->setValue(value);
    rig.idle();
    EXPECT_EQ(rig.frameShownIn(face, *strip), static_cast<int>(value));
  }
  menu->setValue(10053.0f);  // a signal past the entries: no frame
  rig.idle();
  EXPECT_TRUE(rig.regionIs(face, kBlackCColor));
  strip->forget();
}

TEST_F(HvOptionMenuClosedTest, TheFaceReadsMenuWithoutAFaceTextAndNothingWithoutAFace) {
  const CRect face(100, 100, 200, 120);
  HvOptionMenu* plain = makeMenu(0, 0);
  rig.idle();
  EXPECT_FALSE(testing_support::inkBounds(rig.surface(), face, kBlackCColor).isEmpty());
  rig.frame->removeView(plain);
  rig.idle();
  makeMenu(HvMenuStyle::kNoFace, 0);
  rig.idle();
  EXPECT_TRUE(testing_support::inkBounds(rig.surface(), face, kBlackCColor).isEmpty());
}

TEST_F(HvOptionMenuClosedTest, TheArrowShowsItsSecondFrameWhileTheListIsOpen) {
  CBitmap* arrow = testing_support::stripBitmap(12, 20, 2);
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  menu->setArrowBitmap(arrow);
  const CRect right(188, 100, 200, 120);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(right, *arrow), 0);
  menu->openList(0, nullptr);
  menu->setDirty(true);
  rig.idle();
  // The list lies over the face: read the arrow from a face drawn alone.
  COffscreenContext context(300, 300);
  menu->draw(&context);
  EXPECT_EQ(testing_support::frameShownIn(context.getSurface(), right, *arrow), 1);
  menu->closePopup();
  COffscreenContext closed(300, 300);
  menu->draw(&closed);
  EXPECT_EQ(testing_support::frameShownIn(closed.getSurface(), right, *arrow), 0);
  arrow->forget();
}

TEST_F(HvOptionMenuClosedTest, AReleaseOutsideTheListRunsTheReleaseSteps) {
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent, 3);
  menu->setValue(2.0f);
  menu->setStepOnRelease(false, true);
  CPoint outside(600, 600);
  EXPECT_EQ(menu->onMouseUp(outside, 0), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(menu->getValue(), 0.0f);
  menu->setStepOnRelease(true, false);
  menu->onMouseUp(outside, 0);
  EXPECT_EQ(menu->getValue(), 2.0f);
  EXPECT_EQ(log.values(), (std::vector<float>{0, 2}));
}

TEST_F(HvOptionMenuClosedTest, FollowsItsBoundIndexOnIdle) {
  float index = 2.6f;
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  menu->setBoundValue(HvBoundValue(&index));
  rig.idle();
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  index = -3.0f;  // only stored
  rig.idle();
  EXPECT_EQ(menu->getCurrentIndex(), 2);
  EXPECT_EQ(menu->getValue(), -3.0f);
  EXPECT_TRUE(log.reports.empty());
}

TEST_F(HvOptionMenuClosedTest, WhileItReportsItsIdlePassLeavesItAlone) {
  struct SlowListener : CControlListener {
    void valueChanged(CControl*) override {
      *index = 4.0f;  // the engine moves on while the listener works
      menu->idle(nullptr);
      seen = menu->getCurrentIndex();
    }
    HvOptionMenu* menu = nullptr;
    float* index = nullptr;
    long seen = -1;
  };
  float index = 2.0f;
  HvOptionMenu* menu = makeMenu(HvMenuStyle::kShowCurrent);
  menu->setBoundValue(HvBoundValue(&index));
  SlowListener slow;
  slow.menu = menu;
  slow.index = &index;
  menu->setListener(&slow);
  menu->setValue(2.0f);
  menu->valueChanged(menu);  // a choice in its list
  EXPECT_EQ(slow.seen, 2);
  menu->idle(nullptr);
  EXPECT_EQ(menu->getCurrentIndex(), 4);
}

}  // namespace
