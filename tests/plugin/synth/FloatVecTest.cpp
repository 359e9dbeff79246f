#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "plugin/synth/FloatVec.h"

namespace {

FloatVec8 ramp8(float start) {
  FloatVec8 v;
  for (int i = 0; i < 8; ++i) v[i] = start + static_cast<float>(i);
  return v;
}

TEST(FloatVec, AlignedStorage) {
  EXPECT_EQ(alignof(FloatVec4), 16u);
  EXPECT_EQ(alignof(FloatVec8), 16u);
  EXPECT_EQ(alignof(FloatVec32), 16u);
  EXPECT_EQ(sizeof(FloatVec8), 32u);
  FloatVec8 v = ramp8(0.0f);
  EXPECT_EQ(v.group[0][3], 3.0f);
  EXPECT_EQ(v.group[1][0], 4.0f);
  EXPECT_EQ(v[7], 7.0f);
}

TEST(FloatVec, FourWideOperations) {
  const FloatVec4 v{{1.0f, -2.0f, 3.0f, 0.5f}};
  const FloatVec4 scaled = v * 2.0f;
  const FloatVec4 scaledLeft = 2.0f * v;
  const FloatVec4 raised = v + 1.0f;
  const FloatVec4 raisedLeft = 1.0f + v;
  const FloatVec4 lowered = v - 1.0f;
  const FloatVec4 held = clamp(v, 2.0f, -1.0f);
  const float expectedHeld[] = {1.0f, -1.0f, 2.0f, 0.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(scaled[i], 2.0f * v[i]);
    EXPECT_EQ(scaledLeft[i], scaled[i]);
    EXPECT_EQ(raised[i], v[i] + 1.0f);
    EXPECT_EQ(raisedLeft[i], raised[i]);
    EXPECT_EQ(lowered[i], v[i] - 1.0f);
    EXPECT_EQ(held[i], expectedHeld[i]);
  }
  EXPECT_EQ(sum(v), 2.5f);
}

TEST(FloatVec, EightWideOperations) {
  const FloatVec8 a = ramp8(1.0f);
  const FloatVec8 b = ramp8(-3.0f) * 0.5f;
  const FloatVec8 added = a + b, taken = a - b, multiplied = a * b, divided = a / b;
  const FloatVec8 scaled = 3.0f * a, raised = a + 2.0f, raisedLeft = 2.0f + a, fromScalar = 10.0f - a;
  const FloatVec8 held = clamp(b, 1.0f, -0.5f);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(added[i], a[i] + b[i]);
    EXPECT_EQ(taken[i], a[i] - b[i]);
    EXPECT_EQ(multiplied[i], a[i] * b[i]);
    EXPECT_EQ(divided[i], a[i] / b[i]);
    EXPECT_EQ(scaled[i], a[i] * 3.0f);
    EXPECT_EQ(raised[i], a[i] + 2.0f);
    EXPECT_EQ(raisedLeft[i], raised[i]);
    EXPECT_EQ(fromScalar[i], 10.0f - a[i]);
    EXPECT_EQ(held[i], std::max(std::min(b[i], 1.0f), -0.5f));
  }
}

TEST(FloatVec, SumOrdersAreFixed) {
  // Values chosen so that any other order rounds differently.
  const FloatVec4 four{{1.0e8f, 1.0f, -1.0e8f, 1.0f}};
  EXPECT_EQ(sum(four), 1.0f);  // ((1e8 + 1) - 1e8) + 1: the first 1 is lost
  FloatVec8 eight;
  eight[0] = 1.0e8f;
  eight[4] = 1.0f;  // pairs with x0: lost
  eight[1] = -1.0e8f;
  eight[5] = 1.0f;  // pairs with x1: lost
  eight[2] = 1.0f;
  eight[6] = 1.0f;
  eight[3] = 0.0f;
  eight[7] = 0.0f;
  // (1e8 + 1) + (-1e8 + 1) + (1 + 1) + 0 = 0 + 2 in this order.
  EXPECT_EQ(sum(eight), 2.0f);
  float leftToRight = 0;
  for (int i = 0; i < 8; ++i) leftToRight += eight[i];
  EXPECT_NE(sum(eight), leftToRight);
}

TEST(FloatVec, ThirtyTwoWideOperations) {
  FloatVec32 a, b;
  for (int i = 0; i < 32; ++i) {
    a[i] = static_cast<float>(i);
    b[i] = 0.25f * static_cast<float>(32 - i);
  }
  const FloatVec32 multiplied = a * b, added = a + b, raised = a + 1.5f, raisedLeft = 1.5f + a, scaled = a * 4.0f;
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(multiplied[i], a[i] * b[i]);
    EXPECT_EQ(added[i], a[i] + b[i]);
    EXPECT_EQ(raised[i], a[i] + 1.5f);
    EXPECT_EQ(raisedLeft[i], raised[i]);
    EXPECT_EQ(scaled[i], a[i] * 4.0f);
  }
}

}  // namespace
