// The shaping curve table: its shapes, the mirrored half, the guard entry
// and building or freeing it twice.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/time/CurveTable.h"

namespace {

int nonZeroEntries(const float* curve) {
  int count = 0;
  for (int i = 0; i < kCurveEntries - 1; ++i) count += curve[i] != 0.0f ? 1 : 0;
  return count;
}

// Curve c (0..63) at entry i, formed apart in double precision.
double lowerCurveModel(int c, int i) {
  const double a = 0.707 + 0.011046875 * (c + 1);
  const double t = a * 0.7071 + 0.5;
  const double x = i / 128.0;
  const double value = x - a * std::sin(x / t * M_PI / 2.0);
  return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

TEST(CurveTable, IsBuiltAtLoadWithItsShapes) {
  float** table = getCurveTable();
  ASSERT_NE(table, nullptr);
  for (int c = 0; c < kCurveCount; ++c) EXPECT_EQ(table[c][128], 0.9921875f) << c;
  // Curve 0 stays 0 up to entry 66, then rises.
  for (int i = 0; i <= 66; ++i) EXPECT_EQ(table[0][i], 0.0f) << i;
  EXPECT_GT(table[0][67], 0.0f);
  EXPECT_NEAR(table[0][127], 0.2744f, 1e-4f);
  EXPECT_EQ(nonZeroEntries(table[29]), 1);
  EXPECT_GT(table[29][127], 0.0f);
  for (int c = 30; c < 64; ++c) EXPECT_EQ(nonZeroEntries(table[c]), 0) << c;
  for (int c = 64; c <= 97; ++c) {
    for (int i = 0; i < kCurveEntries - 1; ++i) EXPECT_EQ(table[c][i], 1.0f) << c << " " << i;
  }
  EXPECT_NEAR(table[127][127], 0.726f, 1e-3f);
  for (int c = 0; c < 64; ++c) {
    for (int i = 0; i < 128; ++i) {
      ASSERT_NEAR(table[c][i], lowerCurveModel(c, i), 2e-6) << c << " " << i;
      ASSERT_EQ(table[kCurveCount - 1 - c][i], 1.0f - table[c][i]) << c << " " << i;
    }
  }
}

TEST(CurveTable, BuildingTwiceKeepsTheFirstTableAndFreeingTwiceDoesNothing) {
  float** built = getCurveTable();
  ASSERT_NE(built, nullptr);
  buildCurveTable();
  EXPECT_EQ(getCurveTable(), built);
  freeCurveTable();
  EXPECT_EQ(getCurveTable(), nullptr);
  freeCurveTable();
  EXPECT_EQ(getCurveTable(), nullptr);
  {
    // An owner builds the table again and frees it when it goes.
    CurveTableOwner owner;
    ASSERT_NE(getCurveTable(), nullptr);
    EXPECT_EQ(getCurveTable()[0][128], 0.9921875f);
  }
  EXPECT_EQ(getCurveTable(), nullptr);
  buildCurveTable();
  ASSERT_NE(getCurveTable(), nullptr);
  EXPECT_NEAR(getCurveTable()[0][127], 0.2744f, 1e-4f);
}

}  // namespace
