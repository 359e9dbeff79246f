#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WindowClasses.h"
#include "platform/win/Windows.h"

namespace {

win::LRESULT quietProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }

const win::HINSTANCE kModule = win::handleFromNumber<win::HINSTANCE>(0x400000);

// Objects are numbered in making order; the log says what was made and ended.
class RecordingMaker : public win::WindowMaker {
 public:
  void* makeWindowObject(const win::WindowDescription& window) override {
    made.push_back(window);
    parentObjects.push_back(win::windowObject(window.parent));
    return answerNull ? nullptr : &objects[made.size() - 1];
  }
  void endWindowObject(const win::WindowDescription& window, void* object) override {
    ended.push_back(window.window);
    endedObjects.push_back(object);
  }
  int objects[16]{};
  bool answerNull = false;
  std::vector<win::WindowDescription> made;
  std::vector<void*> parentObjects;
  std::vector<win::HWND> ended;
  std::vector<void*> endedObjects;
};

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    win::WNDCLASSEXA description{};
    description.cbSize = sizeof(win::WNDCLASSEXA);
    description.lpfnWndProc = &quietProc;
    description.hInstance = kModule;
    description.lpszClassName = "TESTWINDOWS";
    ASSERT_NE(win::RegisterClassExA(&description), 0);
    previous = win::setWindowMaker(&maker);
    win::clearWindowCalls();
  }
  void TearDown() override {
    for (win::HWND window : made) win::DestroyWindow(window);
    win::setWindowMaker(previous);
    win::UnregisterClassA("TESTWINDOWS", kModule);
    for (auto kind : {win::WindowCallKind::createWindow, win::WindowCallKind::destroyWindow,
                      win::WindowCallKind::isWindow}) {
      win::failNextWindowCalls(kind, 0);
    }
    win::clearWindowCalls();
  }

  win::HWND create(win::HWND parent, std::uint32_t style = win::WS_CHILD | win::WS_VISIBLE,
                   const char* className = "TESTWINDOWS", win::HINSTANCE instance = nullptr) {
    win::HWND window = win::CreateWindowExA(0, className, "Title", style, 20, 10, 1000, 702, parent, nullptr,
                                            instance, nullptr);
    if (window != nullptr) made.push_back(window);
    return window;
  }

  static std::vector<win::WindowCall> callsOf(win::WindowCallKind kind) {
    std::vector<win::WindowCall> calls;
    for (const win::WindowCall& call : win::windowCalls()) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }

  RecordingMaker maker;
  win::WindowMaker* previous = nullptr;
  std::vector<win::HWND> made;
};

TEST_F(Windows, AChildIsMadeUnderItsParentWithAnObjectFromTheMaker) {
  win::HWND top = create(nullptr, win::WS_POPUP);
  ASSERT_NE(top, nullptr);
  win::HWND child = create(top);
  ASSERT_NE(child, nullptr);
  EXPECT_NE(child, top);
  EXPECT_TRUE(win::IsWindow(child));
  EXPECT_EQ(win::windowCount(), 2);

  ASSERT_EQ(maker.made.size(), 2u);
  const win::WindowDescription& description = maker.made[1];
  EXPECT_EQ(description.window, child);
  EXPECT_EQ(description.parent, top);
  EXPECT_EQ(description.className, "TESTWINDOWS");
  EXPECT_EQ(description.title, "Title");
  EXPECT_EQ(description.style, win::WS_CHILD | win::WS_VISIBLE);
  EXPECT_EQ(description.x, 20);
  EXPECT_EQ(description.y, 10);
  EXPECT_EQ(description.width, 1000);
  EXPECT_EQ(description.height, 702);
  EXPECT_EQ(maker.parentObjects[1], &maker.objects[0]) << "the parent's object is known while the child is made";
  EXPECT_EQ(win::windowObject(child), &maker.objects[1]);

  const auto creations = callsOf(win::WindowCallKind::createWindow);
  ASSERT_EQ(creations.size(), 2u);
  EXPECT_EQ(creations[1].name, "TESTWINDOWS");
  EXPECT_EQ(creations[1].title, "Title");
  EXPECT_EQ(creations[1].parent, top);
  EXPECT_EQ(creations[1].window, child);
  EXPECT_EQ(creations[1].answer, win::handleNumber(child));
  EXPECT_EQ(creations[1].width, 1000);
}

TEST_F(Windows, RefusedCreationsMakeNothing) {
  win::HWND top = create(nullptr, win::WS_POPUP);
  ASSERT_NE(top, nullptr);
  const win::HWND stale = win::handleFromNumber<win::HWND>(0x7FFF0);
  struct Case {
    const char* what;
    win::HWND parent;
    std::uint32_t style;
    const char* className;
    win::HINSTANCE instance;
    bool scriptedFailure;
  };
  const Case cases[] = {
      {"unknown class", top, win::WS_CHILD, "NOSUCHCLASS", nullptr, false},
      {"class of another module", top, win::WS_CHILD, "TESTWINDOWS", win::handleFromNumber<win::HINSTANCE>(0x900000),
       false},
      {"child without a parent", nullptr, win::WS_CHILD, "TESTWINDOWS", nullptr, false},
      {"parent that is no window", stale, win::WS_CHILD, "TESTWINDOWS", nullptr, false},
      {"scripted failure", top, win::WS_CHILD, "TESTWINDOWS", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.scriptedFailure) win::failNextWindowCalls(win::WindowCallKind::createWindow, 1);
    const std::size_t makesBefore = maker.made.size();
    EXPECT_EQ(create(c.parent, c.style, c.className, c.instance), nullptr);
    EXPECT_EQ(maker.made.size(), makesBefore);
    EXPECT_EQ(win::windowCount(), 1);
    EXPECT_EQ(callsOf(win::WindowCallKind::createWindow).back().answer, 0u);
  }
  EXPECT_NE(create(top, win::WS_CHILD, "testwindows", kModule), nullptr) << "the class name ignores case";
}

TEST_F(Windows, DestroyingAWindowEndsItsChildrenFirstThroughTheirMakers) {
  win::HWND top = create(nullptr, win::WS_POPUP);
  win::HWND child = create(top);
  RecordingMaker second;
  win::setWindowMaker(&second);
  win::HWND grandchild = create(child);
  win::setWindowMaker(&maker);
  ASSERT_NE(grandchild, nullptr);

  EXPECT_TRUE(win::DestroyWindow(top));
  EXPECT_FALSE(win::IsWindow(top));
  EXPECT_FALSE(win::IsWindow(child));
  EXPECT_FALSE(win::IsWindow(grandchild));
  EXPECT_EQ(win::windowObject(child), nullptr);
  EXPECT_EQ(win::windowCount(), 0);
  EXPECT_EQ(second.ended, std::vector<win::HWND>{grandchild}) << "each window ends with the maker that made it";
  EXPECT_EQ(second.endedObjects, std::vector<void*>{&second.objects[0]});
  EXPECT_EQ(maker.ended, (std::vector<win::HWND>{child, top}));
  EXPECT_FALSE(win::DestroyWindow(top)) << "gone already";
  EXPECT_FALSE(win::DestroyWindow(nullptr));
}

TEST_F(Windows, AScriptedDestroyFailureKeepsTheWindow) {
  win::HWND top = create(nullptr, win::WS_POPUP);
  win::failNextWindowCalls(win::WindowCallKind::destroyWindow, 1);
  EXPECT_FALSE(win::DestroyWindow(top));
  EXPECT_TRUE(win::IsWindow(top));
  EXPECT_TRUE(maker.ended.empty());
  EXPECT_TRUE(win::DestroyWindow(top));
}

TEST_F(Windows, WindowsWithoutAMakerOrWithANullObjectHaveNone) {
  maker.answerNull = true;
  win::HWND top = create(nullptr, win::WS_POPUP);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(win::windowObject(top), nullptr);
  win::setWindowMaker(nullptr);
  win::HWND plain = create(nullptr, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(win::windowObject(plain), nullptr);
  EXPECT_TRUE(win::DestroyWindow(top));
  EXPECT_TRUE(maker.ended.empty()) << "no object, nothing to end";
}

}  // namespace
