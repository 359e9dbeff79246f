#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/vstgui/CDragContainer.h"
#include "tests/support/ViewEventLine.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/base/TestControls.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvViewContainer.h"

namespace {

using testing_support::WidgetRig;
using Log = std::vector<std::string>;

// A child that logs its events (the base's, and entered, exited and drags);
// presses inside it answer `pressAnswer`, presses outside are not logged.
class Child : public testing_support::LoggingControl {
 public:
  Child(const CRect& size, HvFrame* frame, std::string name, Log* log, long tag = 0)
      : LoggingControl(size, frame, name, log), name_(std::move(name)), log_(log) {
    setTag(tag);
  }
  ~Child() override {
    if (deleted != nullptr) *deleted = true;
  }

  CMouseEventResult onMouseDown(CPoint& where, const long& buttons) override {
    if (!size.pointInsideWithEdges(where)) return kMouseEventNotHandled;
    LoggingControl::onMouseDown(where, buttons);
    return pressAnswer;
  }
  CMouseEventResult onMouseEntered(CPoint& where, const long& buttons) override {
    record("entered", where, buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseExited(CPoint& where, const long& buttons) override {
    record("exited", where, buttons);
    return kMouseEventHandled;
  }
  void onDragEnter(CDragContainer*, const CPoint& where) override { record("dragEnter", where, 0); }
  void onDragLeave(CDragContainer*, const CPoint& where) override { record("dragLeave", where, 0); }
  void onDragMove(CDragContainer*, const CPoint& where) override { record("dragMove", where, 0); }
  bool onDrop(CDragContainer* drag, const CPoint&) override {
    long size = 0;
    long type = 0;
    const char* path = drag->first(size, type);
    log_->push_back(name_ + " drop " + (path != nullptr ? path : "-"));
    return true;
  }

  CMouseEventResult pressAnswer = kMouseEventHandled;
  bool* deleted = nullptr;

 private:
  void record(const char* what, const CPoint& where, long buttons) {
    log_->push_back(testing_support::viewEventLine(name_, what, where, buttons));
  }

  std::string name_;
  Log* log_;
};

class HvViewContainerTest : public testing::Test {
 protected:
  HvViewContainer* makeContainer() {
    auto* container = new HvViewContainer(100, 100, 300, 200, nullptr, 0, rig.frame);
    a = new Child(CRect(0, 0, 20, 20), rig.frame, "a", &log, 5);
    b = new Child(CRect(0, 0, 30, 10), rig.frame, "b", &log, 6);
    container->addView(a, 10, 10);
    container->addView(b, 50, 10);
    return container;
  }

  WidgetRig rig;
  Log log;
  Child* a = nullptr;
  Child* b = nullptr;
};

TEST_F(HvViewContainerTest, PlacesChildrenRelativeToItsCornerAndMovesThemWithIt) {
  HvViewContainer* container = rig.add(makeContainer());
  auto* kept = new Child(CRect(400, 400, 410, 405), rig.frame, "kept", &log, 7);
  container->addView(kept, kHvKeepPlace, 0);
  EXPECT_EQ(a->getViewSize(), CRect(110, 110, 130, 130));
  EXPECT_EQ(a->getMouseableArea(), CRect(110, 110, 130, 130));
  EXPECT_EQ(kept->getViewSize(), CRect(400, 400, 410, 405));
  EXPECT_EQ(container->findChildRecordByTag(7)->x, 0);
  EXPECT_EQ(container->findChildByTag(6), b);
  EXPECT_EQ(container->findChildByTag(99), nullptr);
  EXPECT_EQ(kept->getParentView(), container);

  container->setSize(0, 50, 200, 150);
  EXPECT_EQ(a->getViewSize(), CRect(10, 60, 30, 80));
  EXPECT_EQ(b->getViewSize(), CRect(50, 60, 80, 70));
  EXPECT_EQ(kept->getViewSize(), CRect(0, 50, 10, 55));  // now at the corner
}

TEST_F(HvViewContainerTest, DrawsItsBackgroundByStyleAndThenItsChildren) {
  HvViewContainer* container = rig.add(makeContainer());
  container->setBackColor(CColor{0, 0, 180, 255});
  container->setStyle(kHvContainerFill);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(110, 110, 130, 130), kWhiteCColor));
  EXPECT_TRUE(rig.regionIs(CRect(140, 150, 300, 200), CColor{0, 0, 180, 255}));
  container->setStyle(kHvContainerNoBackground | kHvContainerFill);
  container->setDirty(true);
  rig.idle();
  EXPECT_TRUE(rig.regionIs(CRect(140, 150, 300, 200), kBlackCColor));
}

TEST_F(HvViewContainerTest, PressesGoToTheFirstChildThatTakesThemAndItKeepsTheRest) {
  HvViewContainer* container = rig.add(makeContainer());
  rig.press(115, 115);
  EXPECT_EQ(container->getGrabbedChild(), a);
  rig.move(200, 190);
  rig.release(201, 191);
  EXPECT_EQ(log, (Log{"a down 115,115 2", "a moved 200,190 2", "a up 201,191 2"}));
  EXPECT_EQ(container->getGrabbedChild(), nullptr);
  a->pressAnswer = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  CPoint where(115, 115);
  EXPECT_EQ(container->onMouseDown(where, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(container->getGrabbedChild(), nullptr);
  CPoint empty(250, 180);
  EXPECT_EQ(container->onMouseDown(empty, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(container->onMouseUp(empty, kLButton), kMouseEventHandled);
  EXPECT_EQ(container->onMouseMoved(empty, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
}

TEST_F(HvViewContainerTest, APopupClosesOnAnUnclaimedPressInsideInMode3AndOutsideInMode2) {
  const struct {
    long mode;
    CPoint press;
    bool closes;
  } cases[] = {
      {3, {250, 180}, true},  {3, {500, 500}, false}, {3, {115, 115}, false},
      {2, {500, 500}, true},  {2, {250, 180}, false},
  };
  for (const auto& c : cases) {
    HvViewContainer* container = makeContainer();
    container->openAsPopup(c.mode, nullptr, 0);
    EXPECT_EQ(rig.frame->getPopupView(), container);
    EXPECT_TRUE(rig.frame->isChild(container));
    rig.press(c.press.x, c.press.y);
    rig.release(c.press.x, c.press.y);
    EXPECT_EQ(rig.frame->getPopupView() == nullptr, c.closes) << c.mode << " " << c.press.x;
    EXPECT_EQ(rig.frame->isChild(container), !c.closes);
    if (!c.closes) container->looseFocus();
    container->forget();
  }
}

TEST_F(HvViewContainerTest, OpensKeptInsideTheFrame) {
  HvViewContainer* container = makeContainer();
  const CPoint tooFar(950, 650);
  container->openAsPopup(3, &tooFar, 0);
  EXPECT_EQ(container->getViewSize(), CRect(800, 602, 1000, 702));
  EXPECT_EQ(a->getViewSize(), CRect(810, 612, 830, 632));
  container->looseFocus();
  container->forget();
}

TEST_F(HvViewContainerTest, LooseFocusClosesTheChildrensPopupsAndLeavesTheFrame) {
  HvControl* before = rig.add(new HvControl(CRect(0, 0, 10, 10), nullptr, 0, rig.frame, nullptr));
  before->openAsPopup(2, nullptr, 0);
  HvViewContainer* container = makeContainer();
  container->openAsPopup(3, nullptr, 0);
  rig.frame->setRedrawAll(false);
  container->looseFocus();
  EXPECT_EQ(log, (Log{"a closePopup", "b closePopup"}));
  EXPECT_EQ(rig.frame->getPopupView(), before);
  EXPECT_TRUE(rig.frame->getRedrawAll());
  EXPECT_FALSE(rig.frame->isChild(container));
  EXPECT_FALSE(container->isVisibleOnPage());
  EXPECT_EQ(container->getNbReference(), 1);
  container->forget();
}

TEST_F(HvViewContainerTest, AContainerTheFrameHeldStaysInItWhenItCloses) {
  HvViewContainer* container = rig.add(makeContainer());
  container->setVisible(false);
  const long references = container->getNbReference();
  container->openAsPopup(3, nullptr, 0);
  EXPECT_EQ(container->getNbReference(), references) << "the frame's own reference serves";
  container->looseFocus();
  EXPECT_EQ(rig.frame->getPopupView(), nullptr);
  EXPECT_TRUE(rig.frame->isChild(container));
  EXPECT_FALSE(container->isVisibleOnPage());
  EXPECT_EQ(container->getNbReference(), references);
}

TEST_F(HvViewContainerTest, ARemovedGrabbedChildGetsNoFurtherEvents) {
  HvViewContainer* container = rig.add(makeContainer());
  rig.press(115, 115);
  container->removeView(a);
  rig.move(120, 120);
  rig.release(120, 120);
  EXPECT_EQ(log, (Log{"a down 115,115 2"}));
  EXPECT_EQ(a->getParentView(), nullptr);
  a->forget();
}

TEST_F(HvViewContainerTest, FollowsThePointerBetweenChildrenOnIdle) {
  HvViewContainer* container = rig.add(makeContainer());
  rig.move(115, 115);
  rig.idle();
  rig.move(155, 112);
  rig.idle();
  rig.move(250, 180);
  rig.idle();
  std::erase_if(log, [](const std::string& line) { return line.find("moved") != std::string::npos; });
  EXPECT_EQ(log, (Log{"a entered 0,0 0", "a exited 0,0 0", "b entered 0,0 0", "b exited 0,0 0"}));
  EXPECT_EQ(container->getHoverChild(), nullptr);
}

TEST_F(HvViewContainerTest, DropsReachTheChildUnderThePoint) {
  rig.add(makeContainer());
  EXPECT_TRUE(rig.window.drop({"/tmp/one.hve"}, 160, 115));
  EXPECT_EQ(log, (Log{"b dragEnter 160,115 0", "b drop /tmp/one.hve"}));
  log.clear();
  EXPECT_FALSE(rig.window.drop({"/tmp/two.hve"}, 250, 180));
  EXPECT_TRUE(log.empty());
}

TEST_F(HvViewContainerTest, DragsOverChildrenEnterMoveAndLeave) {
  HvViewContainer* container = makeContainer();
  CDragContainer drag({"/x"});
  container->onDragEnter(&drag, CPoint(115, 115));
  container->onDragMove(&drag, CPoint(116, 116));
  container->onDragMove(&drag, CPoint(160, 115));
  container->onDragLeave(&drag, CPoint(160, 115));
  EXPECT_FALSE(container->onDrop(&drag, CPoint(160, 115)));
  EXPECT_EQ(log, (Log{"a dragEnter 115,115 0", "a dragMove 116,116 0", "a dragLeave 160,115 0",
                      "b dragEnter 160,115 0", "b dragLeave 160,115 0"}));
  container->forget();
}

TEST_F(HvViewContainerTest, TheWheelGoesToTheChildUnderThePoint) {
  HvViewContainer* container = rig.add(makeContainer());
  EXPECT_TRUE(rig.wheel(160, 115, 1.0f));
  EXPECT_FALSE(container->onWheel(CPoint(250, 180), 1.0f, 0));
  container->setVisible(false);
  EXPECT_FALSE(container->onWheel(CPoint(160, 115), 1.0f, 0));
  EXPECT_EQ(log, (Log{"b wheel 160,115 0"}));
}

TEST_F(HvViewContainerTest, HiddenOrOffItsPageItTakesNothing) {
  HvViewContainer* container = rig.add(makeContainer());
  container->setGroup(&rig.pages, 11);
  CPoint where(115, 115);
  EXPECT_EQ(container->onMouseDown(where, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(container->onMouseMoved(where, kLButton), kMouseEventNotHandled);
  EXPECT_EQ(container->onMouseEntered(where, 0), kMouseEventNotHandled);
  EXPECT_TRUE(log.empty());
}

TEST_F(HvViewContainerTest, ReleasesItsChildrenWithItself) {
  bool deleted = false;
  HvViewContainer* container = makeContainer();
  a->deleted = &deleted;
  container->forget();
  EXPECT_TRUE(deleted);
}

TEST_F(HvViewContainerTest, ADirtyChildMakesItDirtyAndInvalidatesOnlyTheChild) {
  HvViewContainer* container = rig.add(makeContainer());
  rig.idle();
  EXPECT_FALSE(container->isDirty());
  b->setDirty(true);
  EXPECT_TRUE(container->isDirty());
  rig.window.clearRecords();
  container->invalid();
  rig.idle();
  EXPECT_EQ(rig.window.presentedArea(), b->getViewSize());
}

}  // namespace
