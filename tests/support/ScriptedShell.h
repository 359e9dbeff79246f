#pragma once
// Runs a test against the OLE and shell stand-in with a drag script of its
// own: starts with an empty record; at the end restores the default drag
// script, ends every scripted failure and clears the record.

#include <string>
#include <vector>

#include "platform/win/ShellRecord.h"

namespace testing_support {

class ScriptedShell {
 public:
  explicit ScriptedShell(const win::DragScript& script = {}) {
    win::clearOleShellCalls();
    win::setDragScript(script);
  }
  ~ScriptedShell() {
    win::setDragScript({});
    for (const auto kind : {win::OleShellCallKind::oleInitialize, win::OleShellCallKind::parseDisplayName,
                            win::OleShellCallKind::bindToParent, win::OleShellCallKind::getUIObjectOf}) {
      win::failNextOleShellCalls(kind, 0);
    }
    win::clearOleShellCalls();
  }
  ScriptedShell(const ScriptedShell&) = delete;
  ScriptedShell& operator=(const ScriptedShell&) = delete;

  /** The names of the calls recorded so far, in order. */
  static std::vector<std::string> callNames() {
    std::vector<std::string> names;
    for (const win::OleShellCall& call : win::oleShellCalls()) names.push_back(win::oleShellCallName(call.kind));
    return names;
  }
};

}  // namespace testing_support
