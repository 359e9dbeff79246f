#include "platform/win/Sleep.h"

#include <chrono>
#include <thread>

namespace win {

namespace {
thread_local uint64_t asked = 0;
}  // namespace

uint64_t sleptMilliseconds() { return asked; }

void Sleep(uint32_t milliseconds) {
  asked += milliseconds;
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace win
