#pragma once
// The window maker of a program that shows windows on screen: a top-level
// window is an SdlWindow of its size and title; a child window that covers
// its parent exactly (an editor embedded in a host's window of its size)
// draws into the parent's window; any other child has no object.
// User-interface thread; it must outlive the windows it made.

#include <string>

#include "platform/win/Windows.h"

class SdlWindow;

/** Makes SDL windows behind top-level windows. */
class SdlWindowMaker : public win::WindowMaker {
 public:
  void* makeWindowObject(const win::WindowDescription& window) override;
  void endWindowObject(const win::WindowDescription& window, void* object) override;

  /** The SDL window behind `window` (a top-level one, or a child drawing into its parent's), or null. */
  static SdlWindow* sdlWindowOf(win::HWND window);
  /** Why the last top-level window could not be made (empty when it was). */
  const std::string& failure() const { return failure_; }

 private:
  std::string failure_;
};
