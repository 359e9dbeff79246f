#include "apps/pelkor-host/EditorWindow.h"

#include "editor/window/InstallPelkorEditor.h"
#include "host/HvRTASWrapperProcess.h"
#include "plugin/display/PluginEditor.h"

namespace pelkor_host {
namespace {

constexpr RtasRect kPortBounds{0, 0, 702, 1000};

HvRTASWrapperProcess& wrapperOf(HostSession& session) {
  return dynamic_cast<HvRTASWrapperProcess&>(*session.process().process());
}

}  // namespace

EditorWindowScope::EditorWindowScope(win::WindowMaker& maker) : previous_(win::setWindowMaker(&maker)) {
  installPelkorEditor();
}

EditorWindowScope::~EditorWindowScope() {
  setPluginEditorFactory(nullptr);
  win::setWindowMaker(previous_);
}

std::string openEditorWindow(HostSession& session, const char* title) {
  if (!session.process().givePort(kPortBounds, true, title)) return "the host's window could not be made";
  if (editorChildWindow(session) == nullptr) return "the editor did not open in the host's window";
  return {};
}

win::HWND editorChildWindow(HostSession& session) { return wrapperOf(session).childWindow(); }

HvUniClient& sessionPlugin(HostSession& session) { return *wrapperOf(session).plugIn(); }

}  // namespace pelkor_host
