#include "platform/gui/vstgui/HeadlessWindowMaker.h"

#include "platform/gui/vstgui/HeadlessWindow.h"

void* HeadlessWindowMaker::makeWindowObject(const win::WindowDescription& window) {
  ++live_;
  SystemWindow* made = new HeadlessWindow(window.width, window.height);
  return made;
}

void HeadlessWindowMaker::endWindowObject(const win::WindowDescription&, void* object) {
  --live_;
  delete static_cast<SystemWindow*>(object);
}

HeadlessWindow* HeadlessWindowMaker::headlessWindowOf(win::HWND window) {
  return dynamic_cast<HeadlessWindow*>(static_cast<SystemWindow*>(win::windowObject(window)));
}
