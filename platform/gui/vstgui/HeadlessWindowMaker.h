#pragma once
// The window maker of headless programs and tests: the object behind every
// window made while it is installed is a HeadlessWindow of the window's
// size (as SystemWindow*), ended with the window. It must outlive the
// windows it made. User-interface thread.

#include "platform/win/Windows.h"

class HeadlessWindow;

/** Makes a headless window behind every new window. */
class HeadlessWindowMaker : public win::WindowMaker {
 public:
  void* makeWindowObject(const win::WindowDescription& window) override;
  void endWindowObject(const win::WindowDescription& window, void* object) override;

  /** The headless window behind `window` (whose object, if any, is a SystemWindow), or null. */
  static HeadlessWindow* headlessWindowOf(win::HWND window);
  /** How many of its windows exist. */
  int liveWindows() const { return live_; }

 private:
  int live_ = 0;
};
