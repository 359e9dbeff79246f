#include <gtest/gtest.h>

#include <chrono>

#include "platform/win/Sleep.h"

namespace {

TEST(Sleep, WaitsAtLeastTheGivenTimeAndZeroReturns) {
  const auto start = std::chrono::steady_clock::now();
  win::Sleep(0);
  win::Sleep(15);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

}  // namespace
