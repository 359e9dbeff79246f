#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "platform/gui/vstgui/COffscreenContext.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/base/TestControls.h"

namespace {

using testing_support::LoggingControl;
using testing_support::WidgetRig;
using Log = std::vector<std::string>;

class LoggingEditorBase : public HvEditorBase {
 public:
  explicit LoggingEditorBase(Log* log) : log_(log) {}
  void onFrameMouseDown() override { log_->push_back("hook down"); }
  void onFrameMouseMoved() override { log_->push_back("hook moved"); }
  HvSystemInfo* getSystemInfo() override { return system; }
  HvSystemInfo* system = nullptr;

 private:
  Log* log_;
};

class HvFrameTest : public testing::Test {
 protected:
  HvFrameTest() {
    under = rig.add(new LoggingControl(CRect(100, 100, 300, 300), rig.frame, "under", &log, CColor{0, 90, 0, 255}));
    menu = new LoggingControl(CRect(150, 150, 250, 350), rig.frame, "menu", &log, CColor{0, 0, 220, 255});
  }
  ~HvFrameTest() override { menu->forget(); }

  Log log;
  LoggingEditorBase base{&log};
  WidgetRig rig{&base};
  LoggingControl* under = nullptr;
  LoggingControl* menu = nullptr;  // not a child
};

TEST_F(HvFrameTest, StartsWithTheDefaults) {
  HvFrame& frame = *rig.frame;
  EXPECT_EQ(frame.getPopupView(), nullptr);
  EXPECT_EQ(frame.getShadowBitmap(), nullptr);
  EXPECT_EQ(frame.getDefaultFont(), nullptr);
  EXPECT_EQ(frame.getDefaultFontSize(), 10);
  EXPECT_EQ(frame.getHoverShowDelay(), 2);
  EXPECT_EQ(frame.getHoverHideDelay(), 5);
  EXPECT_FALSE(frame.getRedrawAll());
  EXPECT_EQ(frame.getEffect(), nullptr);
  EXPECT_TRUE(frame.usesOffscreen());
  EXPECT_EQ(frame.getEditorBase(), &base);
  EXPECT_EQ(frame.getEditor(), &rig.edits);
  EXPECT_EQ(frame.getFrame(), &frame);
}

TEST_F(HvFrameTest, GateIsReadThroughItsPointerAndANullGateIsNeverOne) {
  EXPECT_EQ(rig.frame->indicatorGateValue(), 0.0f);
  std::atomic<float> gate{1.0f};
  rig.frame->setIndicatorGate(&gate);
  EXPECT_EQ(rig.frame->indicatorGateValue(), 1.0f);
  gate.store(0.25f);
  EXPECT_EQ(rig.frame->indicatorGateValue(), 0.25f);
}

TEST_F(HvFrameTest, SystemInfoComesFromTheEditor) {
  HvSystemInfo system(4, nullptr, nullptr);
  EXPECT_EQ(rig.frame->getSystemInfo(), nullptr);
  base.system = &system;
  EXPECT_EQ(rig.frame->getSystemInfo(), &system);
  WidgetRig silent;
  EXPECT_EQ(silent.frame->getSystemInfo(), nullptr);
  EXPECT_EQ(silent.press(5, 5), kMouseEventNotHandled);
}

TEST_F(HvFrameTest, PopupGetsEveryEventFirstAfterTheHooks) {
  menu->openAsPopup(2, nullptr, 0);
  rig.press(120, 120, kRButton);  // over `under`, outside the menu
  rig.move(130, 130);
  rig.release(131, 131);
  rig.wheel(140, 140, 1.0f);
  rig.frame->onWheel(CPoint(141, 141), 1.0f, 0);
  rig.window.wheel(142, 142, 1.0f, kMouseWheelAxisX);
  EXPECT_EQ(log, (Log{"hook down", "menu down 120,120 8", "hook moved", "menu moved 130,130 8", "menu up 131,131 8",
                      "menu wheel-y 140,140 0", "menu wheel 141,141 0", "menu wheel-x 142,142 0"}));
  // The menu answered "not handled" to a press outside itself; nothing reached `under`.
}

TEST_F(HvFrameTest, AReleaseThePopupTakesEndsThePressOfTheChildBelow) {
  rig.press(120, 120);               // `under` takes the press ...
  menu->openAsPopup(2, nullptr, 0);  // ... which opens a pop-up
  rig.release(121, 121);             // the pop-up takes the release
  menu->closePopup();
  log.clear();
  rig.release(122, 122);  // a stray release reaches nobody
  EXPECT_EQ(log, Log{});
}

TEST_F(HvFrameTest, WithoutAPopupEventsGoToTheChildrenAfterTheHooks) {
  EXPECT_EQ(rig.press(120, 120), kMouseEventHandled);
  rig.move(125, 125);
  rig.release(125, 125);
  EXPECT_EQ(log, (Log{"hook down", "under down 120,120 2", "hook moved", "under moved 125,125 2", "under up 125,125 2"}));
}

TEST_F(HvFrameTest, APressTakesTheFocusAndLosingItClosesThePopup) {
  EXPECT_FALSE(rig.window.hasFocus());
  rig.click(5, 5);
  EXPECT_TRUE(rig.window.hasFocus());
  menu->openAsPopup(2, nullptr, 0);
  log.clear();
  rig.window.loseFocus();
  EXPECT_EQ(log, (Log{"menu closePopup"}));
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
}

TEST_F(HvFrameTest, PopupIsDrawnLastWhetherChildOrNot) {
  rig.idle();
  menu->openAsPopup(2, nullptr, 0);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(160, 160, 240, 290), CColor{0, 0, 220, 255}, 0));
  EXPECT_TRUE(rig.regionIs(CRect(110, 110, 140, 290), CColor{0, 90, 0, 255}, 0));
  // `under` changes; the menu still lies on top of it.
  under->setValue(0.5f);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(160, 160, 240, 290), CColor{0, 0, 220, 255}, 0));
  // A dirty pop-up that is no child is drawn too.
  const int draws = menu->draws;
  menu->setValue(0.25f);
  rig.idle();
  EXPECT_EQ(menu->draws, draws + 1);
  menu->closePopup();
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(160, 160, 240, 290), CColor{0, 90, 0, 255}, 0));
  EXPECT_TRUE(rig.regionIs(CRect(160, 310, 240, 340), kBlackCColor, 0));
}

TEST_F(HvFrameTest, EmptyUpdateDrawsNothing) {
  rig.idle();
  const int draws = under->draws;
  COffscreenContext context(10, 10);
  rig.frame->drawRect(&context, CRect(120, 120, 120, 200));
  rig.frame->drawRect(&context, CRect(120, 120, 200, 120));
  EXPECT_EQ(under->draws, draws);
  rig.frame->drawRect(&context, CRect(120, 120, 121, 121));
  EXPECT_EQ(under->draws, draws + 1);
}

TEST_F(HvFrameTest, ViewLookupSkipsHiddenPagesInvisibleAndDisabledControlsAndTakesTheTopmost) {
  auto* top = rig.add(new LoggingControl(CRect(200, 200, 260, 260), rig.frame, "top", &log));
  EXPECT_EQ(rig.frame->getViewAt(CPoint(250, 250)), top);
  EXPECT_EQ(rig.frame->getViewAt(CPoint(260, 260)), top);  // edges included
  EXPECT_EQ(rig.frame->getViewAt(CPoint(300, 300)), under);
  EXPECT_EQ(rig.frame->getViewAt(CPoint(301, 300)), nullptr);
  struct Case {
    const char* name;
    void (*hide)(LoggingControl*, GroupFlagSet*);
  };
  const Case cases[] = {
      {"page", [](LoggingControl* c, GroupFlagSet* pages) { c->setGroup(pages, 7); }},
      {"shown", [](LoggingControl* c, GroupFlagSet*) { c->setVisible(false); }},
      {"mouse", [](LoggingControl* c, GroupFlagSet*) { c->setMouseEnabled(false); }},
  };
  for (const Case& c : cases) {
    c.hide(top, &rig.pages);
    EXPECT_EQ(rig.frame->getViewAt(CPoint(250, 250)), under) << c.name;
    top->setGroup(nullptr, 0);
    top->setVisible(true);
    top->setMouseEnabled(true);
    EXPECT_EQ(rig.frame->getViewAt(CPoint(250, 250)), top) << c.name;
  }
}

TEST_F(HvFrameTest, TwoRedrawRequestsBeforeOnePassInvalidateOnce) {
  rig.idle();
  rig.window.clearRecords();
  const int draws = under->draws;
  rig.frame->setRedrawAll(true);
  rig.frame->setRedrawAll(true);
  rig.idle();
  EXPECT_EQ(rig.window.invalidateCount(), 1);
  EXPECT_EQ(under->draws, draws + 1);
  EXPECT_FALSE(rig.frame->getRedrawAll());
  rig.idle();
  EXPECT_EQ(under->draws, draws + 1);
}

TEST_F(HvFrameTest, IdleCallsEveryChildThenDrawsThenAParentlessPopup) {
  auto* second = rig.add(new LoggingControl(CRect(400, 400, 420, 420), rig.frame, "second", &log));
  under->logIdle = true;
  second->logIdle = true;
  menu->logIdle = true;
  rig.idle();
  EXPECT_EQ(log, (Log{"under idle", "second idle"}));
  menu->openAsPopup(2, nullptr, 0);
  log.clear();
  const int draws = menu->draws;
  rig.idle();
  EXPECT_EQ(log, (Log{"under idle", "second idle", "menu idle"}));
  EXPECT_EQ(menu->draws, draws + 1);
}

TEST_F(HvFrameTest, FrameDirtyRedrawsEverything) {
  rig.idle();
  const int draws = under->draws;
  rig.frame->setDirty(true);
  rig.idle();
  EXPECT_EQ(under->draws, draws + 1);
  rig.idle();
  EXPECT_EQ(under->draws, draws + 1);
}

}  // namespace
