// The filter delay's coefficient grid: cells and fractions of Tone and
// Resonance, the corner clamps, f at once and q at the control step, and f
// and q against a bilinear evaluation of the tables done here on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/filterbank/BreakpointTables.h"
#include "effects/time/FilterDelayGrid.h"

namespace {

FilterDelayGrid gridAt(float rate, float tone, float resonance) {
  FilterDelayGrid grid;
  grid.setRateFactor(rate);
  grid.setTone(tone);
  grid.setResonance(resonance);
  grid.controlStep();
  return grid;
}

TEST(FilterDelayGrid, TheDefaultsCell) {
  const FilterDelayGrid grid = gridAt(44100.0f, 0.37f, 0.8398f);
  EXPECT_EQ(grid.frequencyTable, getFrequencyCoefficientTable());
  EXPECT_EQ(grid.dampingTable, getDampingCoefficientTable());
  EXPECT_EQ(grid.frequencyCount, 121);
  EXPECT_EQ(grid.dampingCount, 121);
  EXPECT_NEAR(grid.toneAmount, 0.0405224f, 1e-7f);
  EXPECT_NEAR(grid.toneColumn, 0.505224f, 1e-6f);
  EXPECT_EQ(grid.toneCell, 0.0f);
  EXPECT_NEAR(grid.toneFraction, 0.505224f, 1e-6f);
  EXPECT_NEAR(grid.resonanceRowValue, 6.7184f, 1e-5f);
  EXPECT_EQ(grid.resonanceCell, 6.0f);
  EXPECT_NEAR(grid.resonanceFraction, 0.7184f, 1e-5f);
  EXPECT_EQ(grid.rowOffset, 66.0f);
  EXPECT_EQ(grid.gridIndex, 66.0f);
  EXPECT_NEAR(grid.svfFrequency, 0.1534f, 1e-4f);
  EXPECT_NEAR(grid.svfDamping, 0.6434f, 1e-4f);
}

TEST(FilterDelayGrid, CellsFractionsAndTheirClamps) {
  struct Case {
    float rate;
    float tone;
    float resonance;
    float toneCell;   // clamped
    float toneFraction;
    float row;        // clamped resonance cell
    float resonanceFraction;
  };
  const Case cases[] = {
      {44100.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f},      // y = 0.1
      {44100.0f, 0.37f, 1.0f, 0.0f, 0.505224f, 7.0f, 1.0f},  // r = 8: everything on row 8
      {44100.0f, 1.0f, 0.5f, 7.0f, 1.1f, 3.0f, 1.0f},      // y = 8.1: fractions past 1 extrapolate
      {196000.0f, 1.0f, 0.2f, 10.0f, 0.0f, 1.0f, 0.6f},    // y = 36: column 10, fraction 0
      {96000.0f, 0.9f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f},     // y = 12.9
      {44100.0f, -1.0f, 2.0f, 0.0f, 0.1f, 7.0f, 1.0f},     // held into 0..1
      {44100.0f, std::nanf(""), std::nanf(""), 0.0f, 0.1f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const FilterDelayGrid grid = gridAt(c.rate, c.tone, c.resonance);
    EXPECT_EQ(grid.toneCellClamped, c.toneCell) << c.rate << " " << c.tone;
    EXPECT_NEAR(grid.toneFraction, c.toneFraction, 1e-5f) << c.rate << " " << c.tone;
    EXPECT_EQ(grid.resonanceCellClamped, c.row) << c.resonance;
    EXPECT_NEAR(grid.resonanceFraction, c.resonanceFraction, 1e-5f) << c.resonance;
    EXPECT_TRUE(std::isfinite(grid.svfFrequency) && std::isfinite(grid.svfDamping));
  }
  // At column 10 both tables hold 1 on every row.
  const FilterDelayGrid top = gridAt(196000.0f, 1.0f, 0.3f);
  EXPECT_FLOAT_EQ(top.svfFrequency, 1.0f);
  EXPECT_FLOAT_EQ(top.svfDamping, 1.0f);
  // The corners stay in the table at its last cell.
  EXPECT_LE(top.index11, 120.0f);
}

TEST(FilterDelayGrid, ToneReachesFAtOnceAndQAtTheNextControlStep) {
  FilterDelayGrid grid = gridAt(44100.0f, 0.37f, 0.8398f);
  const float f = grid.svfFrequency;
  const float q = grid.svfDamping;
  grid.setTone(0.9f);
  EXPECT_NE(grid.svfFrequency, f);
  EXPECT_EQ(grid.svfDamping, q);
  grid.controlStep();
  EXPECT_NE(grid.svfDamping, q);
  grid.setResonance(0.2f);
  const float q2 = grid.svfDamping;
  EXPECT_EQ(grid.svfDamping, q2);
  grid.controlStep();
  EXPECT_NE(grid.svfDamping, q2);
}

// The bilinear value of one table, worked out here in double from the value
// entries alone: columns by Tone, rows by Resonance, the four corners around
// the cell (each limited to the table) weighed by the fractions.
double bilinear(const float* table, double rate, double tone, double resonance) {
  const double t = std::clamp(tone, 0.0, 1.0);
  const double y = rate * 2.2675737e-05 * (0.8 * t * t * t + 0.01) * 10.0;
  const double r = std::clamp(resonance, 0.0, 1.0) * 8.0;
  const double toneCell = std::trunc(y - 0.5);
  const double rowCell = std::trunc(r - 0.5);
  const double ft = toneCell < 10.0 ? y - toneCell : 0.0;
  const double fr = rowCell < 10.0 ? r - rowCell : 0.0;
  const int x = 11 * static_cast<int>(std::clamp(rowCell, 0.0, 10.0)) + static_cast<int>(std::clamp(toneCell, 0.0, 10.0));
  auto at = [&](int point) { return static_cast<double>(table[2 * std::clamp(point, 0, 120)]); };
  return at(x) * (1 - fr) * (1 - ft) + at(x + 1) * (1 - fr) * ft + at(x + 11) * fr * (1 - ft) + at(x + 12) * fr * ft;
}

TEST(FilterDelayGrid, FAndQAreTheBilinearValuesOfTheTables) {
  int checked = 0;
  for (float rate : {11050.0f, 44100.0f, 48000.0f, 96000.0f, 196000.0f}) {
    for (int ti = 0; ti <= 20; ++ti) {
      for (int ri = 0; ri <= 20; ++ri) {
        const float tone = static_cast<float>(ti) / 20.0f;
        const float resonance = static_cast<float>(ri) / 20.0f;
        const FilterDelayGrid grid = gridAt(rate, tone, resonance);
        const double f = bilinear(getFrequencyCoefficientTable(), rate, tone, resonance);
        const double q = bilinear(getDampingCoefficientTable(), rate, tone, resonance);
        ASSERT_NEAR(grid.svfFrequency, f, 2e-5) << rate << " Hz, tone " << tone << ", resonance " << resonance;
        ASSERT_NEAR(grid.svfDamping, q, 2e-5) << rate << " Hz, tone " << tone << ", resonance " << resonance;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 5 * 21 * 21);
}

}  // namespace
