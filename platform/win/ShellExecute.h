#pragma once
// Stand-in for the shell's "open a document or folder" call. Nothing is
// opened here: every call is recorded for tests to read, and answered with a
// scripted result (by default a success, a value above 32).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace win {

/** Show commands. */
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;

/** Answers of 32 and below are failures; the stand-in's default answer is 42 (success). */
inline constexpr std::intptr_t kShellExecuteDefaultAnswer = 42;
inline constexpr std::intptr_t SE_ERR_FNF = 2;  ///< file not found

/**
 * Asks the shell to run `operation` ("open", or null for the default verb) on
 * `file` with `parameters` in `directory` (any may be null); answers a value
 * above 32 on success. Recorded, never carried out. Any thread.
 */
HINSTANCE ShellExecuteA(HWND window, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand);

/** One ShellExecuteA call, as made; a null text is nullopt. */
struct ShellExecuteCall {
  HWND window = nullptr;
  std::optional<std::string> operation;
  std::optional<std::string> file;
  std::optional<std::string> parameters;
  std::optional<std::string> directory;
  int showCommand = 0;
  std::intptr_t answer = 0;
};

/** Every call so far, in order. */
std::vector<ShellExecuteCall> shellExecuteCalls();

/** Forgets the calls recorded so far. */
void clearShellExecuteCalls();

/** The answer of every later call (kShellExecuteDefaultAnswer restores the default). */
void setShellExecuteAnswer(std::intptr_t answer);

}  // namespace win
