#include "platform/win/ShellRecord.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace win {
namespace {

struct ScriptedFailure {
  int count = 0;
  HRESULT failure = E_FAIL;
};

struct OleShellState {
  std::mutex mutex;
  std::vector<OleShellCall> calls;
  std::vector<DragRecord> drags;
  std::map<OleShellCallKind, ScriptedFailure> failures;
  DragScript dragScript;
};

OleShellState& state() {
  static OleShellState instance;
  return instance;
}

std::atomic<int> liveObjects{0};

}  // namespace

const char* oleShellCallName(OleShellCallKind kind) {
  switch (kind) {
    case OleShellCallKind::oleInitialize: return "OleInitialize";
    case OleShellCallKind::oleUninitialize: return "OleUninitialize";
    case OleShellCallKind::multiByteToWideChar: return "MultiByteToWideChar";
    case OleShellCallKind::parseDisplayName: return "SHParseDisplayName";
    case OleShellCallKind::bindToParent: return "SHBindToParent";
    case OleShellCallKind::getUIObjectOf: return "IShellFolder::GetUIObjectOf";
    case OleShellCallKind::doDragDrop: return "DoDragDrop";
    case OleShellCallKind::coTaskMemFree: return "CoTaskMemFree";
  }
  return "?";
}

std::vector<OleShellCall> oleShellCalls() {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

void clearOleShellCalls() {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.calls.clear();
  s.drags.clear();
}

void failNextOleShellCalls(OleShellCallKind kind, int count, HRESULT failure) {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.failures[kind] = {count > 0 ? count : 0, failure};
}

void setDragScript(const DragScript& script) {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.dragScript = script;
}

std::vector<DragRecord> dragRecords() {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  return s.drags;
}

int liveShellObjects() { return liveObjects.load(); }

void recordOleShellCall(OleShellCall call) {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.calls.push_back(std::move(call));
}

void recordDrag(DragRecord drag) {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.drags.push_back(std::move(drag));
}

HRESULT takeScriptedFailure(OleShellCallKind kind) {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  ScriptedFailure& scripted = s.failures[kind];
  if (scripted.count == 0) return S_OK;
  --scripted.count;
  return scripted.failure;
}

DragScript dragScript() {
  OleShellState& s = state();
  std::lock_guard lock(s.mutex);
  return s.dragScript;
}

void countShellObject(int change) { liveObjects.fetch_add(change); }

}  // namespace win
