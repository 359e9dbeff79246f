#pragma once
// Stand-in for the system's windows of the registered classes: creation,
// destruction (a window's children go with it) and the question whether a
// handle is a window. There is no window system below: a window maker the
// program installs makes the object behind each new window (a headless
// surface, a real window on screen) and ends it with the window; the object
// is whatever the maker and the window's users agree on. Every call is
// recorded in the log of WindowClasses.h, and tests script failures per call.
// User-interface thread (the table itself is guarded).

#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

namespace win {

/** Window styles. */
inline constexpr std::uint32_t WS_POPUP = 0x80000000u;
inline constexpr std::uint32_t WS_CHILD = 0x40000000u;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000u;

/** A window as CreateWindowExA made it. */
struct WindowDescription {
  HWND window = nullptr;
  HWND parent = nullptr;
  std::string className;
  std::string title;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int x = 0;  ///< in the parent's coordinates (a top-level window: the screen's)
  int y = 0;
  int width = 0;
  int height = 0;
};

/** Makes the objects behind new windows and ends them. */
class WindowMaker {
 public:
  virtual ~WindowMaker() = default;
  /** The object behind the new `window` (null: none). The maker keeps it; it may look up the parent's object. */
  virtual void* makeWindowObject(const WindowDescription& window) = 0;
  /** `window` is being destroyed: end `object` (never null here). */
  virtual void endWindowObject(const WindowDescription& window, void* object) = 0;
};

/**
 * Creates a window of the registered class `className` (of `instance`, or
 * of any module for a null instance) at x, y with width x height, under
 * `parent` (required with WS_CHILD; else it must be null or a window). The
 * installed maker makes its object. Null when the class is unknown, the
 * parent is missing or no window, or the call is scripted to fail.
 */
HWND CreateWindowExA(std::uint32_t exStyle, const char* className, const char* windowName, std::uint32_t style,
                     int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* creationData);

/** Destroys `window` and every window under it (children first), ending their objects; false for no window. */
bool DestroyWindow(HWND window);

/** Whether `window` exists. */
bool IsWindow(HWND window);

/**
 * Installs the maker of the objects behind windows created from now on
 * (null: windows have no object); answers the one installed before. A window
 * is ended by the maker that made its object.
 */
WindowMaker* setWindowMaker(WindowMaker* maker);

/** The object behind `window`, null for none or for no window. */
void* windowObject(HWND window);

/** The description of `window`; false (unchanged) for no window. */
bool windowDescription(HWND window, WindowDescription& out);

/** How many windows exist. */
int windowCount();

}  // namespace win
