// The host's side of a process's view: the port over a host window of its
// own, the idle calls and the drawing through the process's custom view.

#include <string>

#include "platform/rtas/CProcess.h"
#include "platform/rtas/RtasHost.h"
#include "platform/win/WindowClasses.h"
#include "platform/win/Windows.h"

namespace {

constexpr const char* kHostWindowClass = "RTASHOSTPORTWINDOW";
const win::HINSTANCE kHostInstance = win::handleFromNumber<win::HINSTANCE>(0x10000000);

win::LRESULT hostWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProcA(window, message, wParam, lParam);
}

// The host's window class, registered the first time a port needs a window.
bool ensureHostWindowClass() {
  if (win::isWindowClassRegistered(kHostWindowClass, kHostInstance)) return true;
  win::WNDCLASSEXA description{};
  description.cbSize = sizeof(win::WNDCLASSEXA);
  description.lpfnWndProc = &hostWindowProc;
  description.hInstance = kHostInstance;
  description.lpszClassName = kHostWindowClass;
  return win::RegisterClassExA(&description) != 0;
}

}  // namespace

RtasHostedProcess::~RtasHostedProcess() { destroyPortWindow(); }

RtasRect RtasHostedProcess::viewRect() const {
  RtasRect rect{};
  process_->getViewRect(&rect);
  return rect;
}

bool RtasHostedProcess::givePort(const RtasRect& bounds, bool withWindow, const char* title) {
  takePort();
  win::HWND window = nullptr;
  if (withWindow) {
    if (!ensureHostWindowClass()) return false;
    window = win::CreateWindowExA(0, kHostWindowClass, title != nullptr ? title : "", win::WS_POPUP | win::WS_VISIBLE,
                                  0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                                  kHostInstance, nullptr);
    if (window == nullptr) return false;
  }
  portWindow_ = window;
  port_ = HostPort{bounds, window};
  portGiven_ = true;
  process_->setViewPort(&port_);
  return true;
}

void RtasHostedProcess::takePort() {
  if (!portGiven_) return;
  process_->setViewPort(nullptr);
  portGiven_ = false;
  destroyPortWindow();
}

void RtasHostedProcess::destroyPortWindow() {
  if (portWindow_ != nullptr) win::DestroyWindow(portWindow_);
  portWindow_ = nullptr;
  port_ = HostPort{};
}

void RtasHostedProcess::idleView() { process_->idle(); }

bool RtasHostedProcess::drawView(const RtasRect* rect) {
  if (!customViewAsked_) {
    customView_.reset(process_->createCustomView());
    customViewAsked_ = true;
  }
  if (customView_ == nullptr) return false;
  customView_->draw(rect);
  return true;
}

void RtasHostedProcess::dropCustomView() {
  customView_.reset();
  customViewAsked_ = false;
}
