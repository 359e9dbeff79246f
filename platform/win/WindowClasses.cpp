#include "platform/win/WindowClasses.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/win/WindowTable.h"

namespace win {
namespace {

std::string resourceName(const char* name) {
  if (name == nullptr) return "#0";
  if (!IS_INTRESOURCE(name)) return name;
  // Appended, not "#" + to_string(...): g++ 12 at -O3 reports a false overlap
  // (-Wrestrict) inside the library's insert that operator+ on a temporary uses.
  std::string text = "#";
  text += std::to_string(resourceNumber(name));
  return text;
}

// The stand-in handles of the standard icons and cursors: distinct numbers per
// kind and id, so tests can tell the arrow from the wait cursor.
constexpr std::array<unsigned int, 7> kStandardIcons = {32512, 32513, 32514, 32515, 32516, 32517, 32518};
constexpr std::array<unsigned int, 13> kStandardCursors = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                                           32644, 32645, 32646, 32648, 32649, 32650};

template <std::size_t N>
std::uintptr_t standardResource(HINSTANCE instance, const char* name, const std::array<unsigned int, N>& known,
                                std::uintptr_t base) {
  if (instance != nullptr || name == nullptr || !IS_INTRESOURCE(name)) return 0;
  const unsigned int id = resourceNumber(name);
  if (std::find(known.begin(), known.end(), id) == known.end()) return 0;
  return base + id;
}

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* description) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowCall call{WindowCallKind::registerClass, {}, nullptr, nullptr, 0, 0, {}};
  if (description != nullptr) {
    call.description = *description;
    call.instance = description->hInstance;
    if (description->lpszClassName != nullptr && !IS_INTRESOURCE(description->lpszClassName)) {
      call.name = description->lpszClassName;
    }
  }
  const bool valid = description != nullptr && description->cbSize == sizeof(WNDCLASSEXA) &&
                     description->lpfnWndProc != nullptr && !call.name.empty() && description->cbClsExtra >= 0 &&
                     description->cbWndExtra >= 0;
  const bool exists =
      valid && std::any_of(s.classes.begin(), s.classes.end(), [&](const RegisteredClass& c) {
        return c.instance == description->hInstance && sameClassName(c.name, call.name.c_str());
      });
  if (!takeFailure(s, WindowCallKind::registerClass) && valid && !exists && s.nextAtom != 0) {
    const ATOM atom = s.nextAtom++;
    s.classes.push_back({call.name, description->hInstance, atom});
    call.answer = atom;
  }
  s.calls.push_back(call);
  return static_cast<ATOM>(call.answer);
}

bool UnregisterClassA(const char* className, HINSTANCE instance) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowCall call{WindowCallKind::unregisterClass, resourceName(className), instance, nullptr, 0, 0, {}};
  if (!takeFailure(s, WindowCallKind::unregisterClass) && className != nullptr && !IS_INTRESOURCE(className)) {
    const auto removed = std::erase_if(s.classes, [&](const RegisteredClass& c) {
      return c.instance == instance && sameClassName(c.name, className);
    });
    call.answer = removed != 0 ? 1 : 0;
  }
  s.calls.push_back(call);
  return call.answer != 0;
}

HICON LoadIconA(HINSTANCE instance, const char* name) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowCall call{WindowCallKind::loadIcon, resourceName(name), instance, nullptr, 0, 0, {}};
  if (!takeFailure(s, WindowCallKind::loadIcon)) call.answer = standardResource(instance, name, kStandardIcons, 0x20000);
  s.calls.push_back(call);
  return handleFromNumber<HICON>(call.answer);
}

HCURSOR LoadCursorA(HINSTANCE instance, const char* name) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowCall call{WindowCallKind::loadCursor, resourceName(name), instance, nullptr, 0, 0, {}};
  if (!takeFailure(s, WindowCallKind::loadCursor)) {
    call.answer = standardResource(instance, name, kStandardCursors, 0x30000);
  }
  s.calls.push_back(call);
  return handleFromNumber<HCURSOR>(call.answer);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  WindowCall call{WindowCallKind::createSolidBrush, {}, nullptr, nullptr, colour, 0, {}};
  if (!takeFailure(s, WindowCallKind::createSolidBrush)) call.answer = s.nextBrush++;
  s.calls.push_back(call);
  return handleFromNumber<HBRUSH>(call.answer);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  takeFailure(s, WindowCallKind::defWindowProc);  // its answer is 0 either way
  s.calls.push_back({WindowCallKind::defWindowProc, {}, nullptr, window, message, 0, {}});
  return 0;
}

std::vector<WindowCall> windowCalls() {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

void clearWindowCalls() {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  s.calls.clear();
}

void failNextWindowCalls(WindowCallKind kind, int count) {
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  s.failures[static_cast<std::size_t>(kind)] = std::max(count, 0);
}

bool isWindowClassRegistered(const char* className, HINSTANCE instance) {
  if (className == nullptr || IS_INTRESOURCE(className)) return false;
  WindowState& s = windowState();
  std::lock_guard lock(s.mutex);
  return std::any_of(s.classes.begin(), s.classes.end(), [&](const RegisteredClass& c) {
    return c.instance == instance && sameClassName(c.name, className);
  });
}

// --- The table the window calls share -----------------------------------------------------

WindowState& windowState() {
  static WindowState instance;
  return instance;
}

bool sameClassName(const std::string& a, const char* b) {
  const std::size_t length = std::char_traits<char>::length(b);
  if (a.size() != length) return false;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < length; ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool takeFailure(WindowState& s, WindowCallKind kind) {
  int& left = s.failures[static_cast<std::size_t>(kind)];
  if (left <= 0) return false;
  --left;
  return true;
}

}  // namespace win
