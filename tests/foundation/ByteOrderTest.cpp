#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/ByteOrder.h"

namespace {

double swappedDouble(double value) { return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(value))); }

TEST(ByteOrder, Swap16GivesASigned16BitValue) {
  struct Case {
    int32_t in;
    int32_t out;
  };
  for (const Case c : {Case{0x1234, 0x3412}, Case{0x3412, 0x1234}, Case{0x00FF, -256}, Case{0x0080, -32768},
                       Case{0x7FFF0102, 0x0201}, Case{-1, -1}, Case{0, 0}}) {
    EXPECT_EQ(byteSwap16(c.in), c.out) << std::hex << c.in;
  }
}

TEST(ByteOrder, Swap32ReversesTheBytesAndUndoesItself) {
  EXPECT_EQ(byteSwap32(0x12345678u), 0x78563412u);
  for (const uint32_t x : {0u, 1u, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu, 0x00FF00FFu}) {
    EXPECT_EQ(byteSwap32(byteSwap32(x)), x);
  }
}

TEST(ByteOrder, SwappedFloats) {
  // 1.0f is 0x3F800000; as big-endian bytes read little-endian it is 0x0000803F.
  EXPECT_EQ(byteSwap32ToFloat(0x0000803Fu), 1.0f);
  EXPECT_EQ(floatToWord(byteSwapFloat(1.0f)), 0x0000803Fu);
  for (const float f : {0.0f, -2.5f, 1e-30f, 123456.0f}) EXPECT_EQ(byteSwapFloat(byteSwapFloat(f)), f);
}

TEST(ByteOrder, SwapDoubleRoundsToFloatOrGivesInfinity) {
  EXPECT_EQ(byteSwapDouble(swappedDouble(1.5)), 1.5f);
  EXPECT_EQ(byteSwapDouble(swappedDouble(-0.1)), -0.1f);
  EXPECT_EQ(byteSwapDouble(swappedDouble(1e300)), std::numeric_limits<float>::infinity());
  EXPECT_EQ(byteSwapDouble(swappedDouble(-1e300)), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(byteSwapDouble(swappedDouble(std::nan("")))));
}

}  // namespace
