// The editor embedded in the host's window: a recording editor stands in for
// the window-building one, and a window maker hands out numbered objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/WrapperWindowClass.h"
#include "platform/win/WindowClasses.h"
#include "platform/win/Windows.h"
#include "plugin/display/PluginEditor.h"
#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

/** Records what the adapter asks of its editor; opens in any window that has an object. */
class RecordingEditor : public PluginEditor {
 public:
  explicit RecordingEditor(AudioEffect* effect) : PluginEditor(effect) { all.push_back(this); }
  ~RecordingEditor() override {
    destroyedOpen = isOpen();
    std::erase(all, this);
  }
  bool open(void* window) override {
    log.push_back("open");
    windows.push_back(window);
    systemWindow = window;
    setOpenFlag(true);
    return true;
  }
  void close() override {
    log.push_back("close");
    systemWindow = nullptr;
    PluginEditor::close();
  }
  void idle() override { log.push_back("idle"); }
  void draw(ERect* rect) override {
    draws.push_back({rect->top, rect->left, rect->bottom, rect->right});
  }
  static inline std::vector<RecordingEditor*> all;
  static inline bool destroyedOpen = false;
  std::vector<std::string> log;
  std::vector<void*> windows;
  std::vector<std::vector<int>> draws;
};

PluginEditor* makeRecordingEditor(AudioEffect* effect) { return new RecordingEditor(effect); }
PluginEditor* makeNoEditor(AudioEffect*) { return nullptr; }

class NumberedObjects : public win::WindowMaker {
 public:
  void* makeWindowObject(const win::WindowDescription& window) override {
    if (refuseChildren && window.parent != nullptr) return nullptr;
    return &objects[made++ % 16];
  }
  void endWindowObject(const win::WindowDescription& window, void*) override { ended.push_back(window.window); }
  int objects[16]{};
  int made = 0;
  bool refuseChildren = false;
  std::vector<win::HWND> ended;
};

class WindowEmbedding : public AdapterTest {
 protected:
  void SetUp() override {
    previousFactory = setPluginEditorFactory(&makeRecordingEditor);
    previousMaker = win::setWindowMaker(&maker);
    AdapterTest::SetUp();
    hosted = stereo();
    ASSERT_NE(hosted, nullptr);
    ASSERT_FALSE(RecordingEditor::all.empty());
    editor = RecordingEditor::all.back();
    win::clearWindowCalls();
  }
  void TearDown() override {
    AdapterTest::TearDown();
    win::setWindowMaker(previousMaker);
    setPluginEditorFactory(previousFactory);
  }

  static std::vector<win::WindowCall> calls(win::WindowCallKind kind) {
    std::vector<win::WindowCall> out;
    for (const win::WindowCall& call : win::windowCalls()) {
      if (call.kind == kind && call.name != "RTASHOSTPORTWINDOW") out.push_back(call);
    }
    return out;
  }
  HvRTASWrapperProcess* wrapper() { return wrapperOf(hosted); }

  PluginEditorFactory previousFactory = nullptr;
  win::WindowMaker* previousMaker = nullptr;
  NumberedObjects maker;
  RtasHostedProcess* hosted = nullptr;
  RecordingEditor* editor = nullptr;
};

TEST_F(WindowEmbedding, TheViewHasTheEditorsSize) {
  EXPECT_EQ(hosted->viewRect(), (RtasRect{0, 0, 702, 1000}));
}

TEST_F(WindowEmbedding, APortMakesOneChildInItsWindowAndOpensTheEditorThere) {
  struct Case {
    RtasRect bounds;
    int x;
    int y;
  };
  const Case cases[] = {
      {{-10, -20, 692, 980}, 20, 10},
      {{0, 0, 702, 1000}, 0, 0},
      {{5, -20, 707, 980}, 0, 0},
      {{-10, 3, 692, 1003}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bounds.top * 1000 + c.bounds.left);
    win::clearWindowCalls();
    ASSERT_TRUE(hosted->givePort(c.bounds));
    const auto creations = calls(win::WindowCallKind::createWindow);
    ASSERT_EQ(creations.size(), 1u);
    const win::WindowCall& child = creations[0];
    EXPECT_EQ(child.name, kWrapperWindowClassName);
    EXPECT_EQ(child.title, "Pelkor");
    EXPECT_EQ(child.style, win::WS_CHILD | win::WS_VISIBLE);
    EXPECT_EQ(child.exStyle, 0u);
    EXPECT_EQ(child.x, c.x);
    EXPECT_EQ(child.y, c.y);
    EXPECT_EQ(child.width, 1000);
    EXPECT_EQ(child.height, 702);
    EXPECT_EQ(child.parent, hosted->portWindow());
    EXPECT_EQ(child.instance, nullptr);
    EXPECT_EQ(wrapper()->childWindow(), child.window);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->windows.back(), win::windowObject(child.window)) << "opened with the object behind the child";
    hosted->takePort();
  }
}

TEST_F(WindowEmbedding, TakingThePortClosesTheEditorAndDestroysItsChild) {
  ASSERT_TRUE(hosted->givePort({0, 0, 702, 1000}));
  const win::HWND child = wrapper()->childWindow();
  editor->log.clear();
  wrapper()->setViewPort(nullptr);
  EXPECT_EQ(editor->log, std::vector<std::string>{"close"});
  EXPECT_FALSE(editor->isOpen());
  EXPECT_FALSE(win::IsWindow(child));
  EXPECT_EQ(wrapper()->childWindow(), nullptr);
  EXPECT_TRUE(win::IsWindow(hosted->portWindow())) << "the host's own window stays";
}

TEST_F(WindowEmbedding, ASecondPortReopensInANewChildAndDestroysTheFirst) {
  ASSERT_TRUE(hosted->givePort({0, 0, 702, 1000}));
  const win::HWND first = wrapper()->childWindow();
  editor->log.clear();
  wrapper()->setViewPort(wrapper()->getViewPort());
  const win::HWND second = wrapper()->childWindow();
  EXPECT_NE(second, first);
  EXPECT_FALSE(win::IsWindow(first));
  EXPECT_TRUE(win::IsWindow(second));
  EXPECT_EQ(editor->log, (std::vector<std::string>{"close", "open"}));
  EXPECT_EQ(editor->windows.back(), win::windowObject(second));
}

TEST_F(WindowEmbedding, WithoutAWindowToOpenInTheEditorStaysClosed) {
  enum class Trouble { noNativeWindow, creationFails, childWithoutObject };
  for (Trouble trouble : {Trouble::noNativeWindow, Trouble::creationFails, Trouble::childWithoutObject}) {
    SCOPED_TRACE(static_cast<int>(trouble));
    ASSERT_TRUE(hosted->givePort({0, 0, 702, 1000}));
    ASSERT_TRUE(editor->isOpen());
    HostPort port{{0, 0, 702, 1000}, hosted->portWindow()};
    if (trouble == Trouble::noNativeWindow) port.window = nullptr;
    if (trouble == Trouble::creationFails) win::failNextWindowCalls(win::WindowCallKind::createWindow, 1);
    if (trouble == Trouble::childWithoutObject) maker.refuseChildren = true;
    editor->log.clear();
    wrapper()->setViewPort(&port);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->log, std::vector<std::string>{"close"}) << "closed, never opened";
    EXPECT_EQ(wrapper()->childWindow(), nullptr);
    EXPECT_EQ(win::windowCount(), 1) << "no child is left, the host's window stays";
    maker.refuseChildren = false;
    win::failNextWindowCalls(win::WindowCallKind::createWindow, 0);
    hosted->takePort();
  }
}

TEST_F(WindowEmbedding, IdleAndDrawingReachTheEditor) {
  hosted->idleView();
  EXPECT_EQ(editor->log, std::vector<std::string>{"idle"});
  ASSERT_TRUE(hosted->drawView(nullptr));
  const RtasRect part{10, 20, 30, 40};
  ASSERT_TRUE(hosted->drawView(&part));
  const RtasRect all{0, 0, 702, 1000};
  ASSERT_TRUE(hosted->drawView(&all));
  EXPECT_EQ(editor->draws, (std::vector<std::vector<int>>{{0, 0, 702, 1000}, {10, 20, 30, 40}, {0, 0, 702, 1000}}));
}

TEST_F(WindowEmbedding, DestroyingAProcessWithItsWindowOpenClosesTheEditorFirst) {
  ASSERT_TRUE(hosted->givePort({0, 0, 702, 1000}));
  const win::HWND child = wrapper()->childWindow();
  RecordingEditor::destroyedOpen = true;
  host->destroyProcess(hosted);
  hosted = nullptr;
  EXPECT_FALSE(RecordingEditor::destroyedOpen) << "closed before the plug-in took it along";
  EXPECT_FALSE(win::IsWindow(child));
  EXPECT_EQ(win::windowCount(), 0) << "the host window went after the process";
}

class WithoutAnEditor : public AdapterTest {
 protected:
  void SetUp() override {
    previousFactory = setPluginEditorFactory(&makeNoEditor);
    previousMaker = win::setWindowMaker(&maker);
    AdapterTest::SetUp();
  }
  void TearDown() override {
    AdapterTest::TearDown();
    win::setWindowMaker(previousMaker);
    setPluginEditorFactory(previousFactory);
  }
  PluginEditorFactory previousFactory = nullptr;
  win::WindowMaker* previousMaker = nullptr;
  NumberedObjects maker;
};

TEST_F(WithoutAnEditor, TheViewDoesNothing) {
  RtasHostedProcess* hosted = stereo();
  ASSERT_NE(hosted, nullptr);
  ASSERT_EQ(wrapperOf(hosted)->editor(), nullptr);
  RtasRect rect{1, 2, 3, 4};
  wrapperOf(hosted)->getViewRect(&rect);
  EXPECT_EQ(rect, (RtasRect{1, 2, 3, 4})) << "left unchanged";
  ASSERT_TRUE(hosted->givePort({0, 0, 702, 1000}));
  EXPECT_EQ(wrapperOf(hosted)->childWindow(), nullptr);
  EXPECT_EQ(win::windowCount(), 1) << "only the host's window";
  hosted->idleView();
  EXPECT_TRUE(hosted->drawView(nullptr)) << "the view exists and draws nothing";
  hosted->takePort();
}

}  // namespace
}  // namespace adapter_tests
