// The filter bank's parameters: the rows "res" gives every section and
// second stage, the comb feedbacks, the choices of "ft10" and "vm", and
// values outside 0..1 or NaN, recorded as received and held where used.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

struct RowExpectation {
  float position;
  float rowFraction;
  float rowBaseIndex;
};

// Which row each section and second stage takes at "res" 1.0.
TEST(HvFUMFilterParameters, FullResonancePlacesTheFourKindsOfRow) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setParameter(1, 1.0f);
  const RowExpectation singleFull{9.3999996f, 1.3999996f, 88.0f};
  const RowExpectation singleHalf{4.5119996f, 0.5119996f, 44.0f};
  const RowExpectation dualFull{9.8000002f, 0.8000002f, 99.0f};
  const RowExpectation dualHalf{4.704f, 0.704f, 44.0f};
  for (int n = 1; n <= 18; ++n) {
    const bool half = n == 2 || n == 4 || n == 6 || n == 11 || n == 13 || n == 15;
    const RowExpectation& e = n <= 9 ? (half ? singleHalf : singleFull) : (half ? dualHalf : dualFull);
    const FilterSection& s = filter.sectionStage(n).section;
    EXPECT_FLOAT_EQ(s.rowFraction, e.rowFraction) << n;
    EXPECT_EQ(s.rowBaseIndex, e.rowBaseIndex) << n;
    EXPECT_EQ(s.rowComplement, 1.0f - s.rowFraction) << n;
  }
  for (int n = 1; n <= 6; ++n) {
    const RowExpectation& e = n <= 3 ? singleFull : dualFull;
    EXPECT_FLOAT_EQ(filter.secondStage(n).row.rowFraction, e.rowFraction) << n;
    EXPECT_EQ(filter.secondStage(n).row.rowBaseIndex, e.rowBaseIndex) << n;
  }
  EXPECT_EQ(filter.combFeedback, -1.0f);
  EXPECT_EQ(filter.combFeedbackDual, -1.0f);
  // No pass has run: the column side is 0, so every weight and coefficient is 0.
  const FilterSection& first = filter.sectionStage(1).section;
  EXPECT_EQ(first.frequencyCoefficient, 0.0f);
  EXPECT_EQ(first.sumB0, 0.0f);
  EXPECT_EQ(first.sampleA00, 0.0f);
  EXPECT_FLOAT_EQ(first.sampleB00, 0.39527f);
}

TEST(HvFUMFilterParameters, LowResonanceRows) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  filter.setParameter(1, 0.1f);
  EXPECT_EQ(filter.sectionStage(1).section.rowBaseIndex, 0.0f);
  EXPECT_NEAR(filter.sectionStage(1).section.rowFraction, 1.35871f, 1e-5f);
  EXPECT_NEAR(filter.sectionStage(1).section.rowComplement, -0.35871f, 1e-5f);
  EXPECT_NEAR(filter.combFeedback, -0.144544f, 1e-6f);
  filter.setParameter(1, 0.0f);
  for (int n = 1; n <= 18; ++n) {
    const FilterSection& s = filter.sectionStage(n).section;
    EXPECT_EQ(s.rowBaseIndex, 0.0f) << n;
    EXPECT_EQ(s.rowFraction, 0.0f) << n;
    EXPECT_EQ(s.rowComplement, 1.0f) << n;
  }
  EXPECT_EQ(filter.combFeedback, 0.0f);
  EXPECT_EQ(filter.combFeedbackDual, 0.0f);
}

TEST(HvFUMFilterParameters, TypeAndBankChoices) {
  struct Case {
    int index;
    float value;
    int choice;
  };
  const Case cases[] = {
      {2, 0.0f, 0},     {2, 0.09989f, 0}, {2, 0.0999f, 1}, {2, 0.11f, 1},          {2, 0.9f, 9},
      {2, 1.0f, 9},     {2, 7.0f, 9},     {2, -0.05f, 0},  {2, -0.15f, -1},        {2, -1e30f, -1},
      {2, std::nanf(""), 0},              {3, 0.4994f, 0}, {3, 0.4995f, 1},        {3, 1.0f, 1},
      {3, -0.5f, 0},    {3, -0.5005f, -1}, {3, std::numeric_limits<float>::infinity(), 1}, {3, std::nanf(""), 0},
  };
  for (const Case& c : cases) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    filter.setParameter(c.index, c.value);
    if (c.index == 2) {
      EXPECT_EQ(filter.filterType, c.choice) << c.value;
      EXPECT_EQ(filter.filterTypeB, c.choice) << c.value;
    } else {
      EXPECT_EQ(filter.vmMode, c.choice) << c.value;
    }
    const float recorded = filter.getValue(c.index);
    EXPECT_TRUE(recorded == c.value || (std::isnan(recorded) && std::isnan(c.value))) << c.value;
  }
}

TEST(HvFUMFilterParameters, IndicesOutsideTheFourChangeNothing) {
  TestContext rig;
  FilterProbe filter(&rig.context);
  FilterProbe reference(&rig.context);
  for (int index : {4, -1}) filter.setParameter(index, 0.9f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(filter.getValue(i), reference.getValue(i));
  EXPECT_EQ(filter.filterType, reference.filterType);
  EXPECT_EQ(filter.vmMode, reference.vmMode);
  EXPECT_EQ(filter.cutTarget, reference.cutTarget);
  EXPECT_EQ(filter.sectionStage(5).section.rowFraction, reference.sectionStage(5).section.rowFraction);
}

// Stray values are recorded as received; "res" is held into 0..1 (NaN as 0)
// and "cut" keeps its value, NaN counting as 0.
TEST(HvFUMFilterParameters, StrayValuesAreRecordedAndHeldWhereUsed) {
  struct Case {
    int index;
    float value;
    float heldResonance;  // the "res" it acts as, for index 1
  };
  const float nan = std::nanf("");
  for (const Case& c : {Case{1, 1.2f, 1.0f}, Case{1, -0.5f, 0.0f}, Case{1, nan, 0.0f}, Case{0, nan, 0.0f},
                        Case{0, 1.5f, 0.0f}, Case{0, -0.2f, 0.0f}}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    FilterProbe reference(&rig.context);
    filter.setParameter(c.index, c.value);
    const float recorded = filter.getValue(c.index);
    EXPECT_TRUE(recorded == c.value || (std::isnan(recorded) && std::isnan(c.value))) << c.index << " " << c.value;
    if (c.index == 1) {
      reference.setParameter(1, c.heldResonance);
      for (int n = 1; n <= 18; ++n) {
        EXPECT_EQ(filter.sectionStage(n).section.rowBaseIndex, reference.sectionStage(n).section.rowBaseIndex);
        EXPECT_EQ(filter.sectionStage(n).section.rowFraction, reference.sectionStage(n).section.rowFraction);
      }
      EXPECT_EQ(filter.combFeedback, reference.combFeedback);
    } else {
      EXPECT_EQ(filter.cutTarget, std::isnan(c.value) ? 0.0f : c.value);
    }
  }
}

}  // namespace
