#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/win/Sleep.h"

namespace {

TEST(Sleep, WaitsAtLeastTheGivenTimeAndZeroReturns) {
  const auto start = std::chrono::steady_clock::now();
  win::Sleep(0);
  win::Sleep(15);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

TEST(Sleep, CountsTheTimeEachThreadAskedFor) {
  const uint64_t before = win::sleptMilliseconds();
  win::Sleep(2);
  win::Sleep(0);
  win::Sleep(3);
  uint64_t other = 0;
  std::thread([&] {
    win::Sleep(1);
    other = win::sleptMilliseconds();
  }).join();
  EXPECT_EQ(win::sleptMilliseconds() - before, 5u);
  EXPECT_EQ(other, 1u);
}

}  // namespace
