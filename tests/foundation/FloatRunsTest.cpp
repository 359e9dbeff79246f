#include "foundation/FloatRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/SameBits.h"

namespace {

// Each count from 0 to 40 (the short loop, the eights, the fours and the
// overlapping last four), with one differing value at each place in turn.
TEST(FloatRuns, AllHaveBitsFindsOneDifferenceAnywhere) {
  for (int count = 0; count <= 40; ++count) {
    std::vector<float> values(static_cast<size_t>(count) + 1, 0.5f);
    values[static_cast<size_t>(count)] = 1.0f;  // past the run: never looked at
    EXPECT_TRUE(allHaveBits(values.data(), count, 0.5f)) << count;
    for (int at = 0; at < count; ++at) {
      values[static_cast<size_t>(at)] = 0.25f;
      EXPECT_FALSE(allHaveBits(values.data(), count, 0.5f)) << count << " at " << at;
      values[static_cast<size_t>(at)] = 0.5f;
    }
  }
}

TEST(FloatRuns, AllHaveBitsComparesBitsNotValues) {
  const float zeros[5] = {0.0f, 0.0f, -0.0f, 0.0f, 0.0f};
  EXPECT_FALSE(allHaveBits(zeros, 5, 0.0f));
  const float nans[6] = {NAN, NAN, NAN, NAN, NAN, NAN};
  EXPECT_TRUE(allHaveBits(nans, 6, NAN));
}

TEST(FloatRuns, FillFloatsSetsExactlyTheRun) {
  for (int count = 0; count <= 40; ++count) {
    std::vector<float> values(static_cast<size_t>(count) + 2, 7.0f);
    fillFloats(values.data() + 1, count, -3.0f);
    EXPECT_EQ(values.front(), 7.0f) << count;
    EXPECT_EQ(values.back(), 7.0f) << count;
    EXPECT_TRUE(allHaveBits(values.data() + 1, count, -3.0f)) << count;
  }
}

struct Odd {
  float values[9];  // 36 bytes: two sixteens and an overlapping last one
};
struct Small {
  float values[3];
};

TEST(FloatRuns, SameBitsSeesAChangeInAnyByte) {
  const Odd base{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  EXPECT_TRUE(sameBits(base, base));
  for (size_t byte = 0; byte < sizeof(Odd); ++byte) {
    Odd changed = base;
    reinterpret_cast<unsigned char*>(&changed)[byte] ^= 0x10;
    EXPECT_FALSE(sameBits(base, changed)) << byte;
  }
  const Small small{{1, 2, 3}};
  Small other = small;
  EXPECT_TRUE(sameBits(small, other));
  other.values[2] = -3;
  EXPECT_FALSE(sameBits(small, other));
}

}  // namespace
