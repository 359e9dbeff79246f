#pragma once
// What screenshot and edit share to show the editor as a host does: the
// window-building editor installed and a window maker in place before the
// session builds its plug-in, then a port at (0, 0, 702, 1000) so that the
// editor opens in the adapter's child window, and the window's idle pass.

#include "apps/pelkor-host/HostSession.h"
#include "platform/win/Windows.h"

class HvUniClient;

namespace pelkor_host {

/** The editor's window for the session made after it: installs the editor and `maker` until it ends. */
class EditorWindowScope {
 public:
  explicit EditorWindowScope(win::WindowMaker& maker);
  ~EditorWindowScope();
  EditorWindowScope(const EditorWindowScope&) = delete;
  EditorWindowScope& operator=(const EditorWindowScope&) = delete;

 private:
  win::WindowMaker* previous_;
};

/** Gives the session's instance its port (a host window titled `title`); empty when the editor opened, else why not. */
std::string openEditorWindow(HostSession& session, const char* title);

/** The adapter's child window that holds the editor (null while closed). */
win::HWND editorChildWindow(HostSession& session);

/** The session's plug-in. */
HvUniClient& sessionPlugin(HostSession& session);

}  // namespace pelkor_host
