#pragma once
// The window class of the child window that holds the editor inside the
// host's window: "RTASWRAPPERCLASS", registered by the first process of the
// module (again by the next one after a failed try) and unregistered when
// the module is unloaded (the module's exit work).

#include "platform/win/WinTypes.h"
#include "platform/win/WindowClasses.h"

inline constexpr const char* kWrapperWindowClassName = "RTASWRAPPERCLASS";

class WrapperWindowClass {
 public:
  /** The module's one instance. */
  static WrapperWindowClass& instance();

  /** Registers the class unless it is registered: redraw on resize, standard icon and arrow, black background. Set-up path. */
  void registerClass();
  /** Unregisters the class when it is registered; the atom returns to 0. Module exit. */
  void unregisterClass();

  /** The class atom, 0 while not registered. */
  win::ATOM atom() const { return atom_; }
  /** The description last registered. */
  const win::WNDCLASSEXA& description() const { return description_; }

 private:
  win::WNDCLASSEXA description_{};
  win::ATOM atom_ = 0;
};

/** The window procedure of the class: creation and size messages answer 0, the others go to DefWindowProcA. */
win::LRESULT wrapperWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
