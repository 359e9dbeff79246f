#include "platform/win/ShellExecute.h"

#include <mutex>

namespace win {
namespace {

struct ShellState {
  std::mutex mutex;
  std::vector<ShellExecuteCall> calls;
  std::intptr_t answer = kShellExecuteDefaultAnswer;
};

ShellState& state() {
  static ShellState instance;
  return instance;
}

std::optional<std::string> text(const char* value) {
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

HINSTANCE ShellExecuteA(HWND window, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand) {
  ShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.calls.push_back({window, text(operation), text(file), text(parameters), text(directory), showCommand, s.answer});
  return handleFromNumber<HINSTANCE>(static_cast<std::uintptr_t>(s.answer));
}

std::vector<ShellExecuteCall> shellExecuteCalls() {
  ShellState& s = state();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

void clearShellExecuteCalls() {
  ShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.calls.clear();
}

void setShellExecuteAnswer(std::intptr_t answer) {
  ShellState& s = state();
  std::lock_guard lock(s.mutex);
  s.answer = answer;
}

}  // namespace win
