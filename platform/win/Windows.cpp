#include "platform/win/Windows.h"

#include <algorithm>

#include "platform/win/WindowTable.h"

namespace win {
namespace {

LiveWindow* findWindow(WindowState& s, HWND window) {
  if (window == nullptr) return nullptr;
  for (LiveWindow& live : s.windows) {
    if (live.description.window == window) return &live;
  }
  return nullptr;
}

bool classExists(const WindowState& s, const char* className, HINSTANCE instance) {
  return std::any_of(s.classes.begin(), s.classes.end(), [&](const RegisteredClass& c) {
    return (instance == nullptr || c.instance == instance) && sameClassName(c.name, className);
  });
}

// `window` and everything under it, children before their parents. Caller holds the mutex.
void collectTree(const WindowState& s, HWND window, std::vector<HWND>& out) {
  for (const LiveWindow& live : s.windows) {
    if (live.description.parent == window) collectTree(s, live.description.window, out);
  }
  out.push_back(window);
}

}  // namespace

HWND CreateWindowExA(std::uint32_t exStyle, const char* className, const char* windowName, std::uint32_t style,
                     int x, int y, int width, int height, HWND parent, HMENU, HINSTANCE instance, void*) {
  WindowState& s = windowState();
  WindowDescription description;
  WindowMaker* maker = nullptr;
  {
    std::lock_guard lock(s.mutex);
    WindowCall call{WindowCallKind::createWindow, {}, instance, nullptr, 0, 0, {}};
    if (className != nullptr && !IS_INTRESOURCE(className)) call.name = className;
    call.title = windowName != nullptr ? windowName : "";
    call.style = style;
    call.exStyle = exStyle;
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.parent = parent;
    const bool parentOk = parent != nullptr ? findWindow(s, parent) != nullptr : (style & WS_CHILD) == 0;
    const bool valid = !call.name.empty() && classExists(s, call.name.c_str(), instance) && parentOk;
    if (!takeFailure(s, WindowCallKind::createWindow) && valid) {
      description = {handleFromNumber<HWND>(s.nextWindow++), parent, call.name, call.title, style, exStyle,
                     x, y, std::max(width, 0), std::max(height, 0)};
      maker = s.maker;
      s.windows.push_back({description, nullptr, maker});
      call.window = description.window;
      call.answer = handleNumber(description.window);
    }
    s.calls.push_back(call);
    if (description.window == nullptr) return nullptr;
  }
  // The maker runs outside the lock: it may ask for the parent's object.
  void* object = maker != nullptr ? maker->makeWindowObject(description) : nullptr;
  std::lock_guard lock(s.mutex);
  if (LiveWindow* live = findWindow(s, description.window)) live->object = object;
  return description.window;
}

bool DestroyWindow(HWND window) {
  WindowState& s = windowState();
  std::vector<LiveWindow> ended;
  {
    std::lock_guard lock(s.mutex);
    WindowCall call{WindowCallKind::destroyWindow, {}, nullptr, window, 0, 0, {}};
    if (!takeFailure(s, WindowCallKind::destroyWindow) && findWindow(s, window) != nullptr) {
      std::vector<HWND> tree;
      collectTree(s, window, tree);
      for (HWND each : tree) {
        const auto found = std::find_if(s.windows.begin(), s.windows.end(),
                                        [&](const LiveWindow& live) { return live.description.window == each; });
        ended.push_back(*found);
        s.windows.erase(found);
      }
      call.answer = 1;
    }
    s.calls.push_back(call);
    if (call.answer == 0) return false;
  }
  for (const LiveWindow& live : ended) {
    if (live.object != nullptr && live.maker != nullptr) live.maker->endWindowObject(live.description, live.object);
  }
  return true;
}

bool IsWindow(HWND window) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowCall call{WindowCallKind::isWindow, {}, nullptr, window, 0, 0, {}};
  if (!takeFailure(s, WindowCallKind::isWindow) && findWindow(s, window) != nullptr) call.answer = 1;
  s.calls.push_back(call);
  return call.answer != 0;
}

WindowMaker* setWindowMaker(WindowMaker* maker) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowMaker* before = s.maker;
  s.maker = maker;
  return before;
}

void* windowObject(HWND window) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  const LiveWindow* live = findWindow(s, window);
  return live != nullptr ? live->object : nullptr;
}

bool windowDescription(HWND window, WindowDescription& out) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  const LiveWindow* live = findWindow(s, window);
  if (live == nullptr) return false;
  out = live->description;
  return true;
}

int windowCount() {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.windows.size());
}

}  // namespace win
