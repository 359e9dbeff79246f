#include <gtest/gtest.h>

#include "platform/win/ShellExecute.h"
#include "tests/support/EmptySettings.h"
#include "tests/support/WidgetRig.h"
#include "tests/widgets/controls/ControlTestSupport.h"
#include "widgets/controls/HvLocalLink.h"

namespace {

using testing_support::WidgetRig;

class HvLocalLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::startWithEmptySettings();
    win::clearShellExecuteCalls();
  }
  void TearDown() override { win::clearShellExecuteCalls(); }

  HvLocalLink* makeLink(const char* path, bool folderOnly) {
    return rig.add(new HvLocalLink(100, 100, 150, 120, nullptr, 0, rig.frame, path, folderOnly));
  }

  WidgetRig rig;
};

TEST_F(HvLocalLinkTest, DefaultsToTheManualUnderTheInstallPath) {
  testing_support::writeSetting("installpath", "/opt/p");
  EXPECT_EQ(makeLink(nullptr, false)->getPath(), "/opt/p/Manual/Manual.htm");
  EXPECT_EQ(makeLink("", true)->getPath(), "/opt/p/Manual/");
  EXPECT_EQ(makeLink("/home/u/notes.txt", true)->getPath(), "/home/u/notes.txt");
}

TEST_F(HvLocalLinkTest, OpensItsPathOnAReleaseInsideOnly) {
  testing_support::writeSetting("installpath", "/opt/p");
  HvLocalLink* link = makeLink(nullptr, true);
  rig.press(120, 110);
  EXPECT_TRUE(link->isPressed());
  EXPECT_EQ(rig.release(150, 120), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  rig.press(120, 110);
  EXPECT_EQ(rig.release(151, 110), kMouseEventNotHandled);
  EXPECT_FALSE(link->isPressed());
  const auto calls = win::shellExecuteCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].operation, "open");
  EXPECT_EQ(calls[0].file, "/opt/p/Manual/");
  EXPECT_FALSE(calls[0].parameters.has_value());
  EXPECT_FALSE(calls[0].directory.has_value());
  EXPECT_EQ(calls[0].showCommand, win::SW_SHOWNORMAL);
}

TEST_F(HvLocalLinkTest, WithoutAnInstallPathReadsEmptyAndOpensNothing) {
  HvLocalLink* link = makeLink(nullptr, false);
  EXPECT_EQ(link->getPath(), "emptyManual.htm");
  EXPECT_EQ(makeLink(nullptr, true)->getPath(), "empty");
  rig.click(120, 110);
  EXPECT_TRUE(win::shellExecuteCalls().empty());
}

TEST_F(HvLocalLinkTest, AHiddenLinkOpensNothing) {
  HvLocalLink* link = makeLink("/tmp/x", false);
  rig.press(120, 110);
  link->setVisible(false);
  rig.release(120, 110);
  EXPECT_TRUE(win::shellExecuteCalls().empty());
}

TEST_F(HvLocalLinkTest, DrawsTheSecondFrameWhilePressed) {
  CBitmap* strip = testing_support::stripBitmap(50, 20, 2);
  HvLocalLink* link = makeLink("/tmp/x", false);
  link->setBackground(strip);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 150, 120), *strip), 0);
  rig.press(120, 110);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 150, 120), *strip), 1);
  rig.release(300, 300);
  rig.idle();
  EXPECT_EQ(rig.frameShownIn(CRect(100, 100, 150, 120), *strip), 0);
  strip->forget();
}

}  // namespace
