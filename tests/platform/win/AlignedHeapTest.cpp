#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/win/AlignedHeap.h"

namespace {

TEST(AlignedHeap, BlocksHaveTheAlignmentAskedFor) {
  for (std::size_t alignment : {1u, 8u, 16u, 32u, 64u, 4096u}) {
    for (std::size_t size : {0u, 1u, 33u, 1000u}) {
      void* block = win::alignedMalloc(size, alignment);
      ASSERT_NE(block, nullptr) << size << " bytes at " << alignment;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
      std::memset(block, 0x5A, size);
      win::alignedFree(block);
    }
  }
  EXPECT_EQ(win::alignedMalloc(16, 24), nullptr) << "no power of two";
  EXPECT_EQ(win::alignedMalloc(16, 0), nullptr);
  win::alignedFree(nullptr);
}

TEST(AlignedHeap, ScriptedFailuresAnswerNullThenCountDown) {
  win::failNextAlignedMallocs(2);
  EXPECT_EQ(win::alignedMalloc(64, 32), nullptr);
  EXPECT_EQ(win::alignedMalloc(64, 32), nullptr);
  void* block = win::alignedMalloc(64, 32);
  EXPECT_NE(block, nullptr);
  win::alignedFree(block);
  win::failNextAlignedMallocs(1);
  win::failNextAlignedMallocs(0);
  block = win::alignedMalloc(64, 32);
  EXPECT_NE(block, nullptr) << "a script of 0 ends the failures";
  win::alignedFree(block);
}

}  // namespace
