// The editor under the adapter: opening in the host's window, closing,
// the page bits an opening brings back, redraw requests, keys, the manual.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/rtas/HostConnection.h"
#include "platform/win/ShellExecute.h"
#include "platform/win/Windows.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/EditorRig.h"
#include "tests/support/EmptySettings.h"

namespace editor_tests {
namespace {

using testing_support::EditorRig;

long viewCount(const HvFrame* frame) { return frame->getNbViews(); }

TEST(EditorUnderTheAdapter, OpensInTheChildOfThePortAndClosesWithIt) {
  EditorRig rig(noSections());
  EXPECT_EQ(rig.hosted().viewRect(), (RtasRect{0, 0, 702, 1000}));
  ASSERT_TRUE(rig.editor().isOpen());
  ASSERT_NE(rig.frame(), nullptr);
  EXPECT_EQ(rig.frame()->getSystemWindow(), rig.window()) << "drawn into the child's own surface";
  EXPECT_EQ(rig.frame()->getEffect(), &rig.plugin());

  rig.hosted().givePort({-10, -20, 692, 980});
  win::WindowDescription child;
  ASSERT_TRUE(win::windowDescription(rig.wrapper().childWindow(), child));
  EXPECT_EQ(child.x, 20);
  EXPECT_EQ(child.y, 10);
  EXPECT_TRUE(rig.editor().isOpen());

  const win::HWND childWindow = rig.wrapper().childWindow();
  rig.wrapper().setViewPort(nullptr);
  EXPECT_FALSE(rig.editor().isOpen());
  EXPECT_EQ(rig.frame(), nullptr);
  EXPECT_FALSE(win::IsWindow(childWindow));
}

TEST(EditorUnderTheAdapter, DestroyingTheProcessWithItsWindowOpenIsClean) {
  EditorRig rig(noSections());
  rig.idle(2);
  rig.host().destroyProcess(&rig.hosted());
  EXPECT_EQ(win::windowCount(), 0);
}

TEST(EditorUnderTheAdapter, TheCustomViewDrawsTheWholeWindowOrThePartAsked) {
  EditorRig rig(noSections());
  rig.idle();
  rig.window()->clearRecords();
  ASSERT_TRUE(rig.hosted().drawView(nullptr));
  EXPECT_EQ(rig.window()->presentedArea(), CRect(0, 0, 1000, 702));
  rig.window()->clearRecords();
  const RtasRect part{10, 20, 30, 60};
  ASSERT_TRUE(rig.hosted().drawView(&part));
  EXPECT_EQ(rig.window()->presentedArea(), CRect(20, 10, 60, 30));
}

TEST(EditorWindow, ASecondOpenBuildsNothing) {
  EditorRig rig(noSections());
  const long views = viewCount(rig.frame());
  HvFrame* frame = rig.frame();
  EXPECT_TRUE(rig.editor().open(rig.window()));
  EXPECT_EQ(rig.frame(), frame);
  EXPECT_EQ(viewCount(rig.frame()), views);
}

TEST(EditorWindow, OpensOnThePagesThePluginLastChose) {
  EditorRig rig(noSections());
  GroupFlagSet& groups = rig.editor().visibleGroups();
  for (int group : {0, 3, 5, 10, 14, 20, 28}) EXPECT_TRUE(groups.testFlag(group)) << group;
  for (int group : {2, 11, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35}) {
    EXPECT_FALSE(groups.testFlag(group)) << group;
  }
  rig.editor().close();
  rig.plugin().setParameter(517, 0.0f);
  ASSERT_TRUE(rig.editor().open(nullptr));
  EXPECT_TRUE(groups.testFlag(2));
  EXPECT_FALSE(groups.testFlag(3));
  rig.editor().close();
}

TEST(EditorWindow, RedrawRequestsBecomeOneWholeRedraw) {
  EditorRig rig(noSections());
  rig.idle(3);
  struct Case {
    const char* what;
    void (*ask)(EditorRig&);
  };
  const Case cases[] = {
      {"one request", [](EditorRig& r) { r.editor().requestRedraw(); }},
      {"two requests",
       [](EditorRig& r) {
         r.editor().requestRedraw();
         r.editor().requestRedraw();
       }},
      {"the engine's flag from another thread",
       [](EditorRig& r) { std::thread([&r] { r.plugin().system.redrawRequest.store(true); }).join(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.window()->clearRecords();
    c.ask(rig);
    rig.idle();
    EXPECT_EQ(rig.window()->invalidateCount(), 1);
    EXPECT_EQ(rig.window()->presentedArea(), CRect(0, 0, 1000, 702));
    rig.window()->clearRecords();
    rig.idle();
    EXPECT_EQ(rig.window()->presentCount(), 0) << "nothing pending after the pass";
  }
}

TEST(EditorWindow, ARedrawRequestWhileClosedLeavesNothingPending) {
  EditorRig rig(noSections());
  rig.editor().close();
  rig.editor().requestRedraw();
  EXPECT_FALSE(rig.editor().redrawRequested());
  EXPECT_EQ(rig.editor().getFrame(), nullptr);
  rig.idle();
}

TEST(EditorKeys, F2ReappliesTheHostParametersWithoutAutomation) {
  EditorRig rig(noSections(), &recordingClientFactory());
  auto& client = dynamic_cast<RecordingClient&>(rig.plugin());
  HostConnection::get().clearControlLog();
  for (unsigned char modifiers : {0, 1, 2, 7}) {
    SCOPED_TRACE(static_cast<int>(modifiers));
    client.calls.clear();
    client.recording = true;
    VstKeyCode f2{0, kVstVirtualKeyF2, modifiers};
    EXPECT_TRUE(rig.editor().onKeyDown(f2));
    client.recording = false;
    ASSERT_EQ(client.calls.size(), 46u);
    for (VstInt32 i = 0; i < 46; ++i) {
      EXPECT_EQ(client.calls[static_cast<std::size_t>(i)].index, i);
      EXPECT_FALSE(client.calls[static_cast<std::size_t>(i)].automated);
    }
  }
  EXPECT_TRUE(HostConnection::get().controlLog().empty()) << "nothing reaches the host";

  VstKeyCode other{'a', 0, 0};
  EXPECT_FALSE(rig.editor().onKeyDown(other));
  EXPECT_FALSE(rig.editor().onKeyUp(other));
  rig.editor().setWantsKeyboard(true);
  EXPECT_TRUE(rig.editor().onKeyDown(other)) << "other keys answer the keyboard flag";
  EXPECT_TRUE(rig.editor().onKeyUp(other));
}

TEST(EditorManual, OpensThePageBeforeTheFirstWindowAndTheFolderAfter) {
  testing_support::writeSetting("installpath", "/opt/pelkor");
  std::unique_ptr<HvUniClient> plugin(new HvUniClient(nullptr));
  HvUniClientEditor editor(plugin.get(), noSections());
  HeadlessWindow window(1000, 702);
  const char* expected[] = {"/opt/pelkor/Manual/Manual.htm", "/opt/pelkor/Manual/", "/opt/pelkor/Manual/"};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step == 1) {
      ASSERT_TRUE(editor.open(&window));
    } else if (step == 2) {
      editor.close();
    }
    win::clearShellExecuteCalls();
    editor.openManual();
    ASSERT_EQ(win::shellExecuteCalls().size(), 1u);
    EXPECT_EQ(win::shellExecuteCalls()[0].operation, "open");
    EXPECT_EQ(win::shellExecuteCalls()[0].file, expected[step]);
  }
}

}  // namespace
}  // namespace editor_tests
