#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "foundation/FastSine.h"
#include "foundation/IntRange.h"

namespace {

TEST(IntRange, EndsInEitherOrder) {
  const IntRange plain;
  EXPECT_EQ(plain.low, 0);
  EXPECT_EQ(plain.high, 1);
  EXPECT_EQ(plain.inverseSpan, 1.0);

  IntRange range(10, 2);
  EXPECT_EQ(range.low, 2);
  EXPECT_EQ(range.high, 10);
  EXPECT_DOUBLE_EQ(range.inverseSpan, 0.125);
  EXPECT_DOUBLE_EQ(range.normalise(6.0), 0.5);
  EXPECT_FLOAT_EQ(range.normalise(4), 0.25f);
  EXPECT_EQ(range.set(-3, 5), 8);
}

TEST(IntRange, EqualEndsAnswerZero) {
  IntRange range;
  EXPECT_EQ(range.set(7, 7), 0);
  EXPECT_EQ(range.inverseSpan, 0.0);
  EXPECT_EQ(range.normalise(7), 0.0f);
  EXPECT_EQ(range.normalise(100.0), 0.0);
  EXPECT_EQ(positionIn(4, 4, 4), 0.0f);
  EXPECT_EQ(positionBetween(4, 4, 4), 0.0f);
}

TEST(IntRange, WidestRangeDoesNotOverflow) {
  IntRange range;
  EXPECT_EQ(range.set(INT_MIN, INT_MAX), INT_MAX);
  EXPECT_DOUBLE_EQ(range.normalise(static_cast<double>(INT_MAX)), 1.0);
  EXPECT_FLOAT_EQ(positionBetween(INT_MAX, INT_MIN, INT_MAX), 1.0f);
}

TEST(IntRange, PositionFunctions) {
  EXPECT_EQ(positionIn(11, 10, 0), 1.0f);
  EXPECT_EQ(positionIn(-1, 10, 0), 0.0f);
  EXPECT_FLOAT_EQ(positionIn(5, 10, 0), 0.5f);
  EXPECT_FLOAT_EQ(positionIn(10, 10, 0), 1.0f);
  EXPECT_FLOAT_EQ(positionBetween(3, 4, 0), 0.75f);
  EXPECT_FLOAT_EQ(positionBetween(6, 0, 4), 1.5f);  // not limited
}

TEST(IntRange, InterpolatePairInBothPrecisions) {
  const float a[] = {0.0f, 10.0f, 20.0f};
  const float b[] = {1.0f, -1.0f, 3.0f};
  float outA = 0, outB = 0;
  interpolatePair(1.25f, a, b, &outA, &outB);
  EXPECT_FLOAT_EQ(outA, 12.5f);
  EXPECT_FLOAT_EQ(outB, 0.0f);
  interpolatePair(0.5, a, b, &outA, &outB);
  EXPECT_FLOAT_EQ(outA, 5.0f);
  EXPECT_FLOAT_EQ(outB, 0.0f);
  interpolatePair(std::numeric_limits<float>::quiet_NaN(), a, b, &outA, &outB);
  EXPECT_EQ(outA, 0.0f);
  EXPECT_EQ(outB, 1.0f);
  interpolatePair(-3.0, a, b, &outA, &outB);
  EXPECT_EQ(outA, 0.0f);
}

TEST(FastSine, CloseToTheSineOverOneCycle) {
  const float pi = 3.14159265f;
  EXPECT_EQ(fastSin(0.0f), 0.0f);
  EXPECT_NEAR(fastSin(pi / 2), 1.0f, 1e-6f);
  EXPECT_NEAR(fastSin(-pi / 2), -1.0f, 1e-6f);
  EXPECT_NEAR(fastSin(pi), 0.0f, 1e-6f);
  float worst = 0;
  for (int i = -1000; i <= 1000; ++i) {
    const float x = pi * static_cast<float>(i) / 1000.0f;
    worst = std::max(worst, std::fabs(fastSin(x) - std::sin(x)));
    EXPECT_FLOAT_EQ(fastSin(-x), -fastSin(x));
  }
  EXPECT_LT(worst, 0.0011f);
}

}  // namespace
