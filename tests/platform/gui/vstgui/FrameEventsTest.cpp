#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/vstgui/CFrame.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "platform/gui/vstgui/VSTGUIEditorInterface.h"
#include "tests/platform/gui/vstgui/RecordingView.h"

namespace {

using testing_support::RecordingView;
using Log = std::vector<std::string>;

class RecordingEditor : public VSTGUIEditorInterface {
 public:
  void beginEdit(long index) override { log.push_back("begin " + std::to_string(index)); }
  void endEdit(long index) override { log.push_back("end " + std::to_string(index)); }
  Log log;
};

class FrameEventsTest : public testing::Test {
 protected:
  FrameEventsTest() {
    frame->addView(lower);
    frame->addView(upper);
    frame->addView(aside);
  }
  ~FrameEventsTest() override { delete frame; }

  Log log;
  HeadlessWindow window{100, 80};
  RecordingEditor editor;
  CFrame* frame = new CFrame(CRect(0, 0, 100, 80), &window, &editor);
  // upper lies on lower's right half; aside apart.
  RecordingView* lower = new RecordingView(CRect(10, 10, 50, 40), "lower", &log);
  RecordingView* upper = new RecordingView(CRect(30, 10, 50, 40), "upper", &log);
  RecordingView* aside = new RecordingView(CRect(60, 50, 90, 70), "aside", &log);
};

TEST_F(FrameEventsTest, EveryButtonBitReachesTheTopmostViewThatHits) {
  for (const long buttons : {kLButton, kMButton, kRButton, kLButton | kShift, kLButton | kControl,
                             kLButton | kAlt, kLButton | kApple, kLButton | kDoubleClick}) {
    log.clear();
    EXPECT_EQ(window.press(35, 20, buttons), kMouseEventHandled);
    window.release(35, 20);
    ASSERT_GE(log.size(), 2u);
    const std::string b = std::to_string(buttons);
    EXPECT_EQ(log[log.size() - 2], "upper down 35,20 " + b);
    EXPECT_EQ(log.back(), "upper up 35,20 " + b);
  }
}

TEST_F(FrameEventsTest, HandledPressGetsMovesAndReleaseAndOthersDoNot) {
  struct Case {
    CMouseEventResult answer;
    Log expected;
  };
  const Case cases[] = {
      {kMouseEventHandled, {"upper down 35,20 2", "upper moved 80,5 2", "upper up 81,6 2"}},
      {kMouseDownEventHandledButDontNeedMovedOrUpEvents, {"upper down 35,20 2"}},
      // Not handled: the press goes on to the view below.
      {kMouseEventNotHandled, {"upper down 35,20 2", "lower down 35,20 2", "lower moved 80,5 2", "lower up 81,6 2"}},
  };
  for (const Case& c : cases) {
    window.move(35, 20);
    upper->pressAnswer = c.answer;
    log.clear();
    EXPECT_EQ(window.press(35, 20), c.answer == kMouseEventNotHandled ? kMouseEventHandled : c.answer);
    window.move(80, 5);
    window.release(81, 6);
    // The pointer left for (81, 6) over no view; drop the exit it caused.
    std::erase_if(log, [](const std::string& line) { return line.find("exited") != std::string::npos; });
    EXPECT_EQ(log, c.expected) << c.answer;
  }
}

TEST_F(FrameEventsTest, PressOnNothingIsNotHandled) {
  EXPECT_EQ(window.press(5, 75), kMouseEventNotHandled);
  window.release(5, 75);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameEventsTest, HiddenAndDisabledViewsAreSkipped) {
  upper->setVisible(false);
  EXPECT_EQ(window.press(35, 20), kMouseEventHandled);
  window.release(35, 20);
  lower->setMouseEnabled(false);
  EXPECT_EQ(window.press(35, 20), kMouseEventNotHandled);
  EXPECT_EQ(log, (Log{"lower entered 35,20 2", "lower down 35,20 2", "lower up 35,20 2"}));
}

TEST_F(FrameEventsTest, EnteredAndExitedFollowThePointer) {
  window.move(20, 20);
  window.move(21, 21);
  window.move(40, 20);
  window.move(5, 5);
  window.move(70, 60);
  EXPECT_EQ(log, (Log{"lower entered 20,20 0", "lower exited 40,20 0", "upper entered 40,20 0", "upper exited 5,5 0",
                      "aside entered 70,60 0"}));
}

TEST_F(FrameEventsTest, NoEnteringWhileAViewHoldsThePress) {
  window.press(20, 20);
  window.move(70, 60);
  window.release(70, 60);
  EXPECT_EQ(log, (Log{"lower entered 20,20 2", "lower down 20,20 2", "lower moved 70,60 2", "lower up 70,60 2",
                      "lower exited 70,60 0", "aside entered 70,60 0"}));
}

TEST_F(FrameEventsTest, WheelInBothFormsGoesToTheViewUnderThePointer) {
  EXPECT_TRUE(window.wheel(35, 20, 2.0f, kMouseWheelAxisY, kShift));
  EXPECT_FALSE(window.wheel(35, 20, 1.0f, kMouseWheelAxisX));  // the distance form takes vertical turns only
  upper->takesWheel = false;
  EXPECT_TRUE(window.wheel(35, 20, -1.0f));
  EXPECT_FALSE(window.wheel(5, 75, 1.0f));
  EXPECT_EQ(log, (Log{"upper wheel 35,20 2 16", "upper wheel 35,20 -1 0", "lower wheel 35,20 -1 0"}));
  frame->onWheel(CPoint(70, 60), 3.0f, 0);
  EXPECT_EQ(log.back(), "aside wheel 70,60 3 0");
}

TEST_F(FrameEventsTest, KeysGoToTheFocusViewFirstAndMinusOneMeansNotTaken) {
  VstKeyCode key{65, 0, 0};
  EXPECT_EQ(window.keyDown(key), -1);
  aside->keyAnswer = 1;
  EXPECT_EQ(window.keyDown(key), 1);
  frame->setFocusView(lower);
  lower->keyAnswer = 1;
  log.clear();
  EXPECT_EQ(window.keyDown(key), 1);
  EXPECT_EQ(window.keyUp(key), -1);
  EXPECT_EQ(log, (Log{"lower key 65"}));
  window.loseFocus();
  EXPECT_EQ(log.back(), "lower looseFocus");
  EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(FrameEventsTest, DroppedPathsReachTheViewUnderThePoint) {
  EXPECT_TRUE(window.drop({"/a/one.hve", "/b/two.wav"}, 75, 55));
  EXPECT_FALSE(window.drop({"/c"}, 5, 5));
  EXPECT_EQ(log, (Log{"aside drop 75,55 /a/one.hve /b/two.wav"}));
}

TEST_F(FrameEventsTest, CursorFocusAndPointerGoThroughTheWindow) {
  EXPECT_EQ(window.cursor(), kCursorDefault);
  EXPECT_TRUE(frame->setCursor(kCursorHand));
  EXPECT_EQ(window.cursor(), kCursorHand);
  EXPECT_EQ(kCursorWait, 1);
  EXPECT_EQ(kCursorHSize, 2);
  EXPECT_FALSE(window.hasFocus());
  window.takeFocus();
  EXPECT_TRUE(window.hasFocus());
  window.move(12, 34);
  CPoint where;
  EXPECT_TRUE(frame->getCurrentMouseLocation(where));
  EXPECT_EQ(where, CPoint(12, 34));
  EXPECT_EQ(frame->getFrame(), frame);
  EXPECT_EQ(window.frame(), frame);
}

TEST_F(FrameEventsTest, EditsReachTheEditorWithTheTag) {
  upper->setTag(466);
  upper->beginEdit();
  upper->endEdit();
  EXPECT_EQ(editor.log, (Log{"begin 466", "end 466"}));
}

TEST_F(FrameEventsTest, ViewsInsideAContainerGetTheirOwnCoordinates) {
  auto* box = new CViewContainer(CRect(50, 0, 100, 40), frame);
  auto* inner = new RecordingView(CRect(5, 5, 20, 20), "inner", &log);
  box->addView(inner);
  frame->addView(box);
  EXPECT_EQ(inner->getFrame(), frame);
  log.clear();
  EXPECT_EQ(window.press(60, 10), kMouseEventHandled);
  window.move(61, 12);
  window.release(62, 13);
  EXPECT_EQ(log, (Log{"inner down 10,10 2", "inner moved 11,12 2", "inner up 12,13 2"}));
  CPoint p(10, 10);
  EXPECT_EQ(inner->localToFrame(p), CPoint(60, 10));
  EXPECT_EQ(inner->frameToLocal(p), CPoint(10, 10));
  EXPECT_EQ(frame->getViewAt(CPoint(60, 10), true), inner);
  EXPECT_EQ(frame->getViewAt(CPoint(60, 10)), box);
}

TEST_F(FrameEventsTest, AViewUnderAPlainParentKeepsThatParentsCoordinates) {
  auto* inner = new RecordingView(CRect(5, 5, 20, 20), "inner", &log);
  inner->attached(aside);  // a control that owns views of its own, not a container
  CPoint p(10, 10);
  EXPECT_EQ(inner->localToFrame(p), CPoint(10, 10));
  EXPECT_EQ(inner->frameToLocal(p), CPoint(10, 10));
  frame->idle();  // the first pass draws all of the frame
  window.clearRecords();
  inner->invalid();
  frame->idle();
  EXPECT_EQ(window.presentedArea(), CRect(5, 5, 20, 20));
  inner->removed(aside);
  inner->forget();
}

TEST_F(FrameEventsTest, RemovedViewLeavesNoDanglingRoute) {
  window.press(20, 20);
  ASSERT_TRUE(frame->removeView(lower));
  EXPECT_EQ(window.release(20, 20), kMouseEventNotHandled);
  EXPECT_FALSE(frame->removeView(lower));
  window.move(40, 20);
  EXPECT_EQ(log.back(), "upper entered 40,20 0");
}

class DeletionCounter : public testing::Test {
 protected:
  Log log;
  int deleted = 0;
};

TEST_F(DeletionCounter, ForgetFreesAViewAtTheLastReferenceOnly) {
  {
    CFrame frame(CRect(0, 0, 10, 10), nullptr, nullptr);
    auto* view = new RecordingView(CRect(0, 0, 5, 5), "v", &log);
    view->deleted = &deleted;
    frame.addView(view);
    view->remember();
    frame.removeView(view);  // drops the frame's reference
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(view->getNbReference(), 1);
    frame.addView(view);
    view->remember();
    frame.removeView(view, false);  // keeps it
    EXPECT_EQ(view->getNbReference(), 2);
    view->forget();
    frame.addView(view);
  }
  EXPECT_EQ(deleted, 1);
}

TEST(ControlTest, DefaultsAndValueBasedDirtiness) {
  Log log;
  RecordingView control(CRect(0, 0, 4, 4), "c", &log);
  EXPECT_EQ(control.getValue(), 0.0f);
  EXPECT_EQ(control.getMin(), 0.0f);
  EXPECT_EQ(control.getMax(), 1.0f);
  EXPECT_EQ(control.getDefaultValue(), 0.5f);
  EXPECT_FALSE(control.isDirty());
  control.setValue(0.25f);
  EXPECT_TRUE(control.isDirty());
  control.setDirty(false);
  EXPECT_FALSE(control.isDirty());
  control.setValue(0.25f);
  EXPECT_FALSE(control.isDirty());
  control.setDirty();
  EXPECT_TRUE(control.isDirty());
  control.setDirty(false);
  control.setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(control.isDirty());
  control.setDirty(false);
  EXPECT_FALSE(control.isDirty());
  control.setValue(3.0f);
  control.bounceValue();
  EXPECT_EQ(control.getValue(), 1.0f);
}

}  // namespace
