#include "host/WrapperWindowClass.h"

#include "platform/rtas/ModuleEntry.h"

namespace {

void unregisterAtModuleExit() { WrapperWindowClass::instance().unregisterClass(); }

// What the class's static destructor does on the host's platform; here the
// module's exit work, which runs while the window-class table still lives.
ModuleExitWork windowClassExitWork(&unregisterAtModuleExit);

}  // namespace

WrapperWindowClass& WrapperWindowClass::instance() {
  static WrapperWindowClass theClass;
  return theClass;
}

void WrapperWindowClass::registerClass() {
  if (atom_ != 0) return;
  description_ = {};
  description_.cbSize = sizeof(win::WNDCLASSEXA);
  description_.style = win::CS_HREDRAW | win::CS_VREDRAW;
  description_.lpfnWndProc = &wrapperWindowProc;
  description_.cbClsExtra = 0;
  description_.cbWndExtra = 0;
  description_.hInstance = moduleInstance();
  description_.hIcon = win::LoadIconA(nullptr, win::MAKEINTRESOURCEA(win::IDI_APPLICATION));
  description_.hCursor = win::LoadCursorA(nullptr, win::MAKEINTRESOURCEA(win::IDC_ARROW));
  description_.hbrBackground = win::CreateSolidBrush(0);
  description_.lpszMenuName = nullptr;
  description_.lpszClassName = kWrapperWindowClassName;
  description_.hIconSm = nullptr;
  atom_ = win::RegisterClassExA(&description_);
}

void WrapperWindowClass::unregisterClass() {
  if (atom_ == 0) return;
  win::UnregisterClassA(kWrapperWindowClassName, moduleInstance());
  atom_ = 0;
}

win::LRESULT wrapperWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_CREATE || message == win::WM_SIZE) return 0;
  return win::DefWindowProcA(window, message, wParam, lParam);
}
