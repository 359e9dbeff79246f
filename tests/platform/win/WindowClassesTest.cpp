#include <gtest/gtest.h>

#include <vector>

#include "platform/win/WindowClasses.h"

namespace {

win::LRESULT quietProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }

const win::HINSTANCE kModule = win::handleFromNumber<win::HINSTANCE>(0x400000);
const win::HINSTANCE kOtherModule = win::handleFromNumber<win::HINSTANCE>(0x500000);

win::WNDCLASSEXA describe(const char* name, win::HINSTANCE instance = kModule) {
  win::WNDCLASSEXA description{};
  description.cbSize = sizeof(win::WNDCLASSEXA);
  description.style = win::CS_HREDRAW | win::CS_VREDRAW;
  description.lpfnWndProc = &quietProc;
  description.hInstance = instance;
  description.lpszClassName = name;
  return description;
}

class WindowClasses : public ::testing::Test {
 protected:
  void SetUp() override { win::clearWindowCalls(); }
  void TearDown() override {
    for (const char* name : {"TESTCLASS", "OTHERCLASS"}) {
      for (win::HINSTANCE instance : {kModule, kOtherModule}) win::UnregisterClassA(name, instance);
    }
    for (auto kind : {win::WindowCallKind::registerClass, win::WindowCallKind::unregisterClass,
                      win::WindowCallKind::loadIcon, win::WindowCallKind::loadCursor,
                      win::WindowCallKind::createSolidBrush}) {
      win::failNextWindowCalls(kind, 0);
    }
    win::clearWindowCalls();
  }
};

TEST_F(WindowClasses, AClassIsRegisteredOncePerModuleAndNameIgnoringCase) {
  const win::WNDCLASSEXA description = describe("TESTCLASS");
  const win::ATOM atom = win::RegisterClassExA(&description);
  EXPECT_GE(atom, 0xC000);
  EXPECT_TRUE(win::isWindowClassRegistered("testclass", kModule));
  const win::WNDCLASSEXA sameLower = describe("TestClass");
  EXPECT_EQ(win::RegisterClassExA(&sameLower), 0) << "the class exists";
  const win::WNDCLASSEXA elsewhere = describe("TESTCLASS", kOtherModule);
  EXPECT_NE(win::RegisterClassExA(&elsewhere), 0) << "another module has its own classes";

  EXPECT_TRUE(win::UnregisterClassA("TestClass", kModule));
  EXPECT_FALSE(win::isWindowClassRegistered("TESTCLASS", kModule));
  EXPECT_FALSE(win::UnregisterClassA("TESTCLASS", kModule)) << "nothing left to remove";
  EXPECT_TRUE(win::isWindowClassRegistered("TESTCLASS", kOtherModule));
}

TEST_F(WindowClasses, BadDescriptionsAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(win::WNDCLASSEXA&);
  };
  const Case cases[] = {
      {"size of a 32-bit record", [](win::WNDCLASSEXA& d) { d.cbSize = 48; }},
      {"no window procedure", [](win::WNDCLASSEXA& d) { d.lpfnWndProc = nullptr; }},
      {"no name", [](win::WNDCLASSEXA& d) { d.lpszClassName = nullptr; }},
      {"empty name", [](win::WNDCLASSEXA& d) { d.lpszClassName = ""; }},
      {"negative extra bytes", [](win::WNDCLASSEXA& d) { d.cbWndExtra = -1; }},
  };
  for (const Case& c : cases) {
    win::WNDCLASSEXA description = describe("TESTCLASS");
    c.spoil(description);
    EXPECT_EQ(win::RegisterClassExA(&description), 0) << c.what;
  }
  EXPECT_EQ(win::RegisterClassExA(nullptr), 0);
  EXPECT_FALSE(win::isWindowClassRegistered("TESTCLASS", kModule));
}

TEST_F(WindowClasses, ScriptedFailuresCountDownAndChangeNothing) {
  win::failNextWindowCalls(win::WindowCallKind::registerClass, 1);
  const win::WNDCLASSEXA description = describe("TESTCLASS");
  EXPECT_EQ(win::RegisterClassExA(&description), 0);
  EXPECT_FALSE(win::isWindowClassRegistered("TESTCLASS", kModule));
  EXPECT_NE(win::RegisterClassExA(&description), 0) << "the next try succeeds";

  win::failNextWindowCalls(win::WindowCallKind::unregisterClass, 1);
  EXPECT_FALSE(win::UnregisterClassA("TESTCLASS", kModule));
  EXPECT_TRUE(win::isWindowClassRegistered("TESTCLASS", kModule));

  win::failNextWindowCalls(win::WindowCallKind::loadIcon, 1);
  win::failNextWindowCalls(win::WindowCallKind::loadCursor, 1);
  win::failNextWindowCalls(win::WindowCallKind::createSolidBrush, 1);
  EXPECT_EQ(win::LoadIconA(nullptr, win::MAKEINTRESOURCEA(win::IDI_APPLICATION)), nullptr);
  EXPECT_EQ(win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(win::IDC_ARROW)), nullptr);
  EXPECT_EQ(win::CreateSolidBrush(0), nullptr);
  EXPECT_NE(win::LoadIconA(nullptr, win::MAKEINTRESOURCEA(win::IDI_APPLICATION)), nullptr);
}

TEST_F(WindowClasses, StandardIconsCursorsAndBrushes) {
  const win::HICON icon = win::LoadIconA(nullptr, win::MAKEINTRESOURCEA(win::IDI_APPLICATION));
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(win::LoadIconA(nullptr, win::MAKEINTRESOURCEA(win::IDI_APPLICATION)), icon) << "a shared handle";
  const win::HCURSOR arrow = win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(win::IDC_ARROW));
  const win::HCURSOR wait = win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(win::IDC_WAIT));
  EXPECT_NE(arrow, nullptr);
  EXPECT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(1)), nullptr) << "no such standard cursor";
  EXPECT_EQ(win::LoadIconA(kModule, win::MAKEINTRESOURCEA(win::IDI_APPLICATION)), nullptr) << "no module resources";
  EXPECT_EQ(win::LoadCursorA(nullptr, "arrow"), nullptr);
  const win::HBRUSH black = win::CreateSolidBrush(0);
  const win::HBRUSH red = win::CreateSolidBrush(0x0000FF);
  EXPECT_NE(black, nullptr);
  EXPECT_NE(black, red) << "every brush is a new one";
  EXPECT_EQ(win::DefWindowProcA(nullptr, win::WM_CREATE, 0, 0), 0);
}

TEST_F(WindowClasses, EveryCallIsRecordedInOrderWithItsAnswer) {
  const win::HWND window = win::handleFromNumber<win::HWND>(0x77);
  win::WNDCLASSEXA description = describe("OTHERCLASS");
  description.hIcon = win::LoadIconA(nullptr, win::MAKEINTRESOURCEA(win::IDI_APPLICATION));
  description.hCursor = win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(win::IDC_ARROW));
  description.hbrBackground = win::CreateSolidBrush(0x00112233);
  const win::ATOM atom = win::RegisterClassExA(&description);
  win::DefWindowProcA(window, 0x0F, 1, 2);
  win::UnregisterClassA("OTHERCLASS", kModule);

  const std::vector<win::WindowCall> calls = win::windowCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, win::WindowCallKind::loadIcon);
  EXPECT_EQ(calls[0].name, "#32512");
  EXPECT_EQ(calls[0].instance, nullptr);
  EXPECT_EQ(calls[0].answer, win::handleNumber(description.hIcon));
  EXPECT_EQ(calls[1].kind, win::WindowCallKind::loadCursor);
  EXPECT_EQ(calls[1].name, "#32512");
  EXPECT_EQ(calls[2].kind, win::WindowCallKind::createSolidBrush);
  EXPECT_EQ(calls[2].argument, 0x00112233u);
  EXPECT_EQ(calls[3].kind, win::WindowCallKind::registerClass);
  EXPECT_EQ(calls[3].name, "OTHERCLASS");
  EXPECT_EQ(calls[3].instance, kModule);
  EXPECT_EQ(calls[3].answer, atom);
  EXPECT_EQ(calls[3].description.style, 3u);
  EXPECT_EQ(calls[3].description.lpfnWndProc, &quietProc);
  EXPECT_EQ(calls[3].description.hbrBackground, description.hbrBackground);
  EXPECT_EQ(calls[4].kind, win::WindowCallKind::defWindowProc);
  EXPECT_EQ(calls[4].window, window);
  EXPECT_EQ(calls[4].argument, 0x0Fu);
  EXPECT_EQ(calls[5].kind, win::WindowCallKind::unregisterClass);
  EXPECT_EQ(calls[5].name, "OTHERCLASS");
  EXPECT_EQ(calls[5].answer, 1u);
  win::clearWindowCalls();
  EXPECT_TRUE(win::windowCalls().empty());
}

}  // namespace
