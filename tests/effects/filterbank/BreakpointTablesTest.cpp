// The filter bank's two breakpoint grids and their lookup.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/filterbank/BreakpointTables.h"

namespace {

const float* frequency() { return getFrequencyCoefficientTable(); }
const float* damping() { return getDampingCoefficientTable(); }

TEST(BreakpointTables, LookupsAtTheGridsLandmarks) {
  struct Case {
    float position;
    float frequency;
    float damping;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 2.0f},
      {120.0f, 1.0f, 1.0f},
      {101.0f, 0.6f, 0.21803f},
      {10.5f, 0.5f, static_cast<float>(1.0 + 0.5 * static_cast<double>(0.91489f))},  // past column 10 of row 0
      {119.25f, static_cast<float>(1.97538f + 0.25 * static_cast<double>(-0.97538f)), 0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(breakpointValueAt(frequency(), c.position), c.frequency) << c.position;
    EXPECT_FLOAT_EQ(breakpointValueAt(damping(), c.position), c.damping) << c.position;
  }
  EXPECT_NEAR(breakpointValueAt(damping(), 10.5f), 1.457445f, 1e-6f);
}

TEST(BreakpointTables, RowsFollowTheirClosedForms) {
  for (int c = 0; c <= 10; ++c) {
    const double lowest = 1.0 - std::pow(1.0 - c / 10.0, M_PI);
    EXPECT_NEAR(frequency()[2 * c], lowest, 0.5e-5) << c;
    EXPECT_NEAR(damping()[2 * c], 2.0 - lowest, 0.5e-5) << c;
    if (c < 10) {
      EXPECT_NEAR(frequency()[2 * (110 + c)], 2.0 * std::sin(M_PI * c / 20.0), 0.5e-5) << c;
    }
    EXPECT_EQ(damping()[2 * (110 + c)], c < 10 ? 0.0f : 1.0f) << c;
  }
  for (int row = 0; row <= 10; ++row) {
    EXPECT_EQ(frequency()[2 * (11 * row + 10)], 1.0f) << row;
    EXPECT_EQ(damping()[2 * (11 * row + 10)], 1.0f) << row;
  }
}

TEST(BreakpointTables, SlopesRunToTheNextPointAcrossRowEndsAndTheLastIsOne) {
  const float dampingRowEnds[10] = {0.91489f, 0.70715f,  0.45825f,  0.21543f, -0.00773f,
                                    -0.21413f, -0.41072f, -0.60473f, -0.8008f, -1.0f};
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(frequency()[2 * (11 * row + 10) + 1], -1.0f) << row;
    EXPECT_FLOAT_EQ(damping()[2 * (11 * row + 10) + 1], dampingRowEnds[row]) << row;
  }
  for (const float* table : {frequency(), damping()}) {
    EXPECT_EQ(table[2 * 120 + 1], 1.0f);
    for (int p = 0; p < 120; ++p) {
      // Every interpolation ends on the next point's value.
      EXPECT_NEAR(static_cast<double>(table[2 * p]) + table[2 * p + 1], table[2 * p + 2], 1e-6) << p;
    }
  }
}

}  // namespace
