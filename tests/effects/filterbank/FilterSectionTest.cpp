// A filter section's bilinear lookup on the breakpoint grids, and the grid
// placement of rows, columns and choices.

#include <gtest/gtest.h>

#include <cstring>

#include "effects/filterbank/BreakpointTables.h"
#include "effects/filterbank/FilterSection.h"
#include "effects/filterbank/FilterStages.h"

namespace {

const float* frequency() { return getFrequencyCoefficientTable(); }
const float* damping() { return getDampingCoefficientTable(); }

FilterSection sectionAt(float columnIndex, float columnFraction, float rowBaseIndex, float rowFraction) {
  FilterSection section;
  section.columnIndex = columnIndex;
  section.columnFraction = columnFraction;
  section.columnComplement = 1.0f - columnFraction;
  section.moveToRow({rowFraction, rowBaseIndex}, frequency(), damping());
  return section;
}

TEST(FilterSection, WeightsTermsAndSums) {
  const FilterSection s = sectionAt(2.0f, 0.25f, 0.0f, 0.5f);
  EXPECT_EQ(s.weight00, 0.375f);
  EXPECT_EQ(s.weight01, 0.125f);
  EXPECT_EQ(s.weight10, 0.375f);
  EXPECT_EQ(s.weight11, 0.125f);
  EXPECT_EQ(s.frequencyCoefficient, 0.5364312f);
  EXPECT_EQ(s.sumB0, static_cast<float>(0.72679375));

  const FilterSection half = sectionAt(0.0f, 0.5f, 0.0f, 0.0f);
  EXPECT_EQ(half.frequencyCoefficient, static_cast<float>(0.140895));
  EXPECT_EQ(half.sumB0, static_cast<float>(1.859105));

  // On a grid point both coefficients are the tables' values there.
  const FilterSection point = sectionAt(4.0f, 0.0f, 33.0f, 0.0f);
  EXPECT_EQ(point.frequencyCoefficient, breakpointValueAt(frequency(), 37.0f));
  EXPECT_EQ(point.sumB0, breakpointValueAt(damping(), 37.0f));

  // The whole damping comes from below when the row fraction is 1.
  const FilterSection below = sectionAt(3.0f, 0.5f, 22.0f, 1.0f);
  EXPECT_EQ(below.weight00, 0.0f);
  EXPECT_EQ(below.weight01, 0.0f);
  EXPECT_EQ(below.sumB0, 0.0f);
}

TEST(FilterSection, ColumnTenHoldsOneAndTheLastCornerIsClamped) {
  for (float rowFraction : {0.0f, 0.3f, 0.8f, 1.0f}) {
    const FilterSection s = sectionAt(10.0f, 0.0f, 55.0f, rowFraction);
    EXPECT_EQ(s.weight01, 0.0f);
    EXPECT_EQ(s.weight11, 0.0f);
    EXPECT_FLOAT_EQ(s.frequencyCoefficient, 1.0f) << rowFraction;
  }
  const FilterSection last = sectionAt(10.0f, 0.0f, 99.0f, 0.8f);
  EXPECT_EQ(last.cellBelow, 120.0f);
  EXPECT_EQ(last.cellBelowRight, 120.0f);

  // A second or column stage at the same corner.
  StageGrid grid;
  grid.lookUp({0.8f, 99.0f, 0.2f}, {10.0f, 0.0f, 1.0f}, frequency(), damping());
  EXPECT_EQ(grid.cellBelowRightUnclamped, 121.0f);
  EXPECT_EQ(grid.cellBelowRight, 120.0f);
  EXPECT_FLOAT_EQ(grid.frequencyCoefficient, 1.0f);
  StageGrid origin;
  origin.lookUp({0.5f, 0.0f, 0.5f}, {0.0f, 0.5f, 0.5f}, frequency(), damping());
  EXPECT_EQ(origin.cell, 0.0f);
  EXPECT_EQ(origin.cellRight, 1.0f);
  EXPECT_EQ(origin.cellBelow, 11.0f);
  EXPECT_EQ(origin.cellBelowRight, 12.0f);
}

TEST(FilterSection, UpdateWithUnchangedInputsChangesNothing) {
  FilterSection s = sectionAt(6.0f, 0.9f, 44.0f, 0.7f);
  const FilterSection before = s;
  s.updateSection(frequency(), damping());
  EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

TEST(GridPlacement, ColumnStep) {
  struct Case {
    float position;
    float index;
    float fraction;
  };
  for (const Case& c : {Case{0.3f, 0.0f, 0.3f}, Case{1.0f, 0.0f, 1.0f}, Case{2.4f, 1.0f, 1.4f}, Case{2.5f, 2.0f, 0.5f},
                        Case{10.2f, 9.0f, 1.2f}, Case{10.5f, 10.0f, 0.0f}, Case{12.0f, 10.0f, 0.0f}}) {
    const ColumnPlace place = columnPlaceOf(c.position, 1.0f);
    EXPECT_EQ(place.columnIndex, c.index) << c.position;
    EXPECT_FLOAT_EQ(place.columnFraction, c.fraction) << c.position;
    EXPECT_EQ(place.columnComplement, 1.0f - place.columnFraction) << c.position;
  }
}

}  // namespace
