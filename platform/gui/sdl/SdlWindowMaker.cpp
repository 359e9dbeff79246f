#include "platform/gui/sdl/SdlWindowMaker.h"

#include "platform/gui/sdl/SdlWindow.h"

void* SdlWindowMaker::makeWindowObject(const win::WindowDescription& window) {
  if (window.parent != nullptr) {
    win::WindowDescription parent;
    const bool covers = win::windowDescription(window.parent, parent) && window.x == 0 && window.y == 0 &&
                        window.width == parent.width && window.height == parent.height;
    return covers ? win::windowObject(window.parent) : nullptr;
  }
  std::unique_ptr<SdlWindow> made = SdlWindow::create(window.width, window.height, window.title.c_str(), failure_);
  if (made == nullptr) return nullptr;
  failure_.clear();
  SystemWindow* object = made.release();
  return object;
}

void SdlWindowMaker::endWindowObject(const win::WindowDescription& window, void* object) {
  // A child draws into its parent's window, which the parent ends.
  if (window.parent == nullptr) delete static_cast<SystemWindow*>(object);
}

SdlWindow* SdlWindowMaker::sdlWindowOf(win::HWND window) {
  return dynamic_cast<SdlWindow*>(static_cast<SystemWindow*>(win::windowObject(window)));
}
