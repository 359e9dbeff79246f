#pragma once
// Stand-in for the system's window classes and the resources a class
// description names (standard icon and cursor, solid brush). The calls keep
// the class table, hand out handles and record every call in order, and
// tests script failures per call. The windows of the classes are Windows.h's.
//
// A class is known by its name (ASCII letters compare regardless of case, as
// the system does) and the module that registered it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

/** A window procedure: answers one message sent to a window of the class. */
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/** Class styles. */
inline constexpr UINT CS_VREDRAW = 0x0001;  ///< redraw the whole window when its height changes
inline constexpr UINT CS_HREDRAW = 0x0002;  ///< redraw the whole window when its width changes

/** Messages a window procedure answers itself. */
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_SIZE = 0x0005;

/** Standard icon and cursor numbers (for MAKEINTRESOURCEA with a null module). */
inline constexpr unsigned int IDI_APPLICATION = 32512;
inline constexpr unsigned int IDC_ARROW = 32512;
inline constexpr unsigned int IDC_WAIT = 32514;

/** A window-class description. `cbSize` must be sizeof(WNDCLASSEXA). */
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;               ///< CS_... bits
  WNDPROC lpfnWndProc;      ///< required
  int cbClsExtra;           ///< extra bytes per class
  int cbWndExtra;           ///< extra bytes per window
  HINSTANCE hInstance;      ///< the registering module
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;  ///< required, non-empty
  HICON hIconSm;
};

/** Registers a window class; answers its atom (0xC000 and up), or 0 when the description is bad, the class exists or the call is scripted to fail. Any thread. */
ATOM RegisterClassExA(const WNDCLASSEXA* description);

/** Removes a class registered by `instance`; false when there is none. Any thread. */
bool UnregisterClassA(const char* className, HINSTANCE instance);

/** A standard icon (null module and MAKEINTRESOURCEA of an IDI_ number); null for anything else. Any thread. */
HICON LoadIconA(HINSTANCE instance, const char* name);

/** A standard cursor (null module and MAKEINTRESOURCEA of an IDC_ number); null for anything else. Any thread. */
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);

/** A new brush of one colour; the stand-in never runs out. Any thread. */
HBRUSH CreateSolidBrush(COLORREF colour);

/** The system's answer to a message a window procedure does not handle: 0 here. Any thread. */
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- What the calls did, and scripted answers (tests, and hosts rehearsing failures) ---

/** Which call a record is of. */
enum class WindowCallKind {
  registerClass,
  unregisterClass,
  loadIcon,
  loadCursor,
  createSolidBrush,
  defWindowProc,
  createWindow,
  destroyWindow,
  isWindow,
};

/** One call, as made, with its answer. */
struct WindowCall {
  WindowCallKind kind;
  std::string name;           ///< the class name, or the resource name ("#32512" for a number)
  HINSTANCE instance = nullptr;
  HWND window = nullptr;        ///< DefWindowProcA's, DestroyWindow's or IsWindow's window
  std::uintptr_t argument = 0;  ///< the colour, or the message (DefWindowProcA)
  std::uintptr_t answer = 0;    ///< atom, handle number, or 1 / 0 for true / false
  WNDCLASSEXA description{};    ///< RegisterClassExA's record as passed (its text pointers are not kept alive)
  // CreateWindowExA's further arguments (the class is `name`, the answer the new window).
  std::string title;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;
};

/** Every call so far, in order. */
std::vector<WindowCall> windowCalls();

/** Forgets the calls recorded so far. */
void clearWindowCalls();

/** The next `count` calls of `kind` fail (answer 0, null or false) and change nothing; 0 ends a script. */
void failNextWindowCalls(WindowCallKind kind, int count);

/** Whether `instance` has a class of this name registered. */
bool isWindowClassRegistered(const char* className, HINSTANCE instance);

}  // namespace win
