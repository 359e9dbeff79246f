#pragma once
// The window stand-in's one table, shared by its class and window calls:
// the registered classes, the windows with the objects behind them, the
// record of every call and the scripted failures. Internal to platform/win.

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WindowClasses.h"
#include "platform/win/Windows.h"

namespace win {

struct RegisteredClass {
  std::string name;
  HINSTANCE instance;
  ATOM atom;
};

/** A window that exists: what it was made with, its object and the maker that ends it. */
struct LiveWindow {
  WindowDescription description;
  void* object = nullptr;
  WindowMaker* maker = nullptr;
};

inline constexpr std::size_t kWindowCallKinds = 9;

struct WindowState {
  std::mutex mutex;
  std::vector<RegisteredClass> classes;
  std::vector<LiveWindow> windows;
  std::vector<WindowCall> calls;
  std::array<int, kWindowCallKinds> failures{};
  WindowMaker* maker = nullptr;
  ATOM nextAtom = 0xC000;
  std::uintptr_t nextBrush = 0x10000;
  std::uintptr_t nextWindow = 0x50000;
};

/** The program's one table. */
WindowState& windowState();

/** Class names compare regardless of the case of ASCII letters. */
bool sameClassName(const std::string& a, const char* b);

/** Takes one scripted failure of `kind`, if any is left. Caller holds the mutex. */
bool takeFailure(WindowState& s, WindowCallKind kind);

}  // namespace win
