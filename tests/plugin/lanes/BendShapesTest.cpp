// The pitch-bend curves: their generated points and the table rows they fill.

#include "plugin/lanes/BendShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/HvSystemInfo.h"
#include "plugin/lanes/SequencerLanes.h"

namespace {

double x(int i) { return i / 32.0; }

TEST(BendShapes, CurvesFollowTheirFormulas) {
  const double pi = std::numbers::pi;
  struct Case {
    int shape;
    int point;
    double expected;
  };
  const Case cases[] = {
      {0, 0, 0.0},     {0, 16, std::sqrt(0.5)},       {0, 30, std::sqrt(x(30))}, {0, 31, 0.0},
      {1, 0, 1.0},     {1, 1, 0.975},                 {1, 2, std::sqrt(30.0 / 32)}, {1, 31, std::sqrt(1.0 / 32)},
      {2, 16, -std::sqrt(0.5)},                       {3, 0, -std::sqrt(31.0 / 32)}, {3, 31, 0.0},
      {4, 16, 0.25},   {5, 0, (31.0 / 32) * (31.0 / 32)}, {5, 31, 0.0},        {6, 16, -0.25},
      {7, 0, -(31.0 / 32) * (31.0 / 32)},             {7, 31, 0.0},
      {8, 0, std::sin(pi / 32)},  {8, 16, 1.0},       {8, 31, 0.0},           {9, 16, -1.0},
      {10, 8, 1.0},    {10, 24, -1.0},                {11, 8, -1.0},
      {12, 1, std::sin(3 * pi / 32)},                 {13, 1, -std::sin(3 * pi / 32)},
      {14, 4, 1.0},    {14, 12, -1.0},                {15, 4, -1.0},
      {16, 0, 0.0},    {16, 8, std::pow(0.5, 1.5)},   {16, 24, std::pow(0.5, 1.5)}, {16, 15, std::pow(15.0 / 16, 1.5)},
      {17, 8, -std::pow(0.5, 1.5)},
      {18, 24, 1.0},   {18, 8, 1.0},                  {19, 24, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(bendShapePoint(c.shape, c.point), c.expected, 1e-6) << "row " << c.shape << " point " << c.point;
  }
}

TEST(BendShapes, RowTwentyRepeatsRowFifteenAndReservedRowsAreFlat) {
  for (int i = 0; i < kBendShapePoints; ++i) {
    EXPECT_EQ(bendShapePoint(20, i), bendShapePoint(15, i)) << i;
    for (int shape = 21; shape < kBendShapeCount; ++shape) EXPECT_EQ(bendShapePoint(shape, i), 0.0f);
  }
  EXPECT_EQ(bendShapePoint(-1, 0), 0.0f);
  EXPECT_EQ(bendShapePoint(30, 5), 0.0f);
  EXPECT_EQ(bendShapePoint(10, 32), 0.0f);
}

TEST(BendShapes, TheTableHoldsEveryCurveWithinItsRange) {
  HvSystemInfo system{4, nullptr, nullptr};
  SequencerLanes lanes(&system);
  lanes.configure();
  HvTableXY& table = lanes.bendShapeTable;
  ASSERT_EQ(table.getRowCount(), kBendShapeCount);
  for (int shape = 0; shape < kBendShapeCount; ++shape) {
    for (int i = 0; i < kBendShapePoints; ++i) {
      const float v = table.getStepInRow(i, shape);
      EXPECT_EQ(v, bendShapePoint(shape, i)) << shape << ", " << i;
      EXPECT_TRUE(v >= -1.0f && v <= 1.0f) << shape << ", " << i;
    }
  }
  EXPECT_EQ(table.getStepInRow(0, 1), 1.0f);
  EXPECT_EQ(table.getStepInRow(1, 1), 0.975f);
}

}  // namespace
