#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "plugin/scales/ChordShapes.h"
#include "plugin/scales/NoteBitSet.h"
#include "plugin/scales/ScaleQuantizer.h"

namespace {

using Values = std::array<int32_t, 12>;

TEST(ScaleQuantizer, GlobalInstanceIsTheMajorScale) {
  EXPECT_EQ(globalScaleQuantizer.values, (Values{5, 0, 2, 4, 5, 7, 9, 11, 0, 0, 0, 0}));
  EXPECT_EQ(globalScaleQuantizer.nearest, (Values{0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11}));
  // 1 plus the seven non-zero values (the 5 counts twice).
  EXPECT_EQ(globalScaleQuantizer.noteCount, 8);
}

TEST(ScaleQuantizer, OnEqualDistancesTheValueListedFirstWins) {
  const ScaleQuantizer upperFirst(Values{4, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
  const ScaleQuantizer lowerFirst(Values{2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  EXPECT_EQ(upperFirst.nearest[3], 4);
  EXPECT_EQ(lowerFirst.nearest[3], 2);
  EXPECT_EQ(upperFirst.nearest[0], 2);
  EXPECT_EQ(upperFirst.nearest[11], 4);
}

TEST(ScaleQuantizer, FarValuesLeaveTheFirstValue) {
  Values far;
  far.fill(500);
  const ScaleQuantizer allFar(far);
  for (int32_t value : allFar.nearest) EXPECT_EQ(value, 500);
  EXPECT_EQ(allFar.noteCount, 13);

  // Extreme values neither overflow the distance nor count as near.
  const ScaleQuantizer extremes(Values{INT32_MIN, INT32_MAX, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(extremes.nearest[0], 0);
  EXPECT_EQ(extremes.nearest[8], 7);
  // 100 lies 100 away from pitch class 0, one too far, and 99 from 1.
  const ScaleQuantizer edge(Values{INT32_MIN, INT32_MAX, 200, -150, 100, 300, 400, 500, 600, 700, 800, 900});
  EXPECT_EQ(edge.nearest[0], INT32_MIN);
  EXPECT_EQ(edge.nearest[1], 100);
  EXPECT_EQ(edge.nearest[11], 100);
}

TEST(ChordShapes, TablesAndAccessors) {
  EXPECT_EQ(chordShapeCount(), 10u);
  EXPECT_EQ(chordShapeInterval(4, 3), 11u);
  EXPECT_EQ(chordShapeInterval(0, 3), 12u);
  EXPECT_EQ(chordShapeInterval(9, 3), 8u);
  EXPECT_EQ(chordShapeTableCopy, chordShapeTable);
  EXPECT_NE(&chordShapeTableCopy, &chordShapeTable);
  for (unsigned type = 0; type < chordShapeCount(); ++type) {
    EXPECT_EQ(chordShapeInterval(type, 0), 0u) << type;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chordShapeIntervalCopy(type, i), chordShapeInterval(type, i));
  }
}

TEST(ChordShapes, IndicesOutsideTheTableAreClamped) {
  EXPECT_EQ(chordShapeInterval(10, 3), chordShapeInterval(9, 3));
  EXPECT_EQ(chordShapeInterval(4000000000u, 1), chordShapeInterval(9, 1));
  EXPECT_EQ(chordShapeInterval(4, 7), chordShapeInterval(4, 3));
  EXPECT_EQ(chordShapeIntervalCopy(4, -1), 0u);
}

TEST(NoteBitSet, BitsAreTakenModulo32) {
  NoteBitSet set;
  EXPECT_EQ(set.bits, 0u);
  set.setBit(33, true);
  EXPECT_EQ(set.bits, 1u << 1);
  set.setBit(-1, true);
  EXPECT_EQ(set.bits, (1u << 1) | (1u << 31));
  set.setBit(1, false);
  EXPECT_EQ(set.bits, 1u << 31);
  set.setBit(31, true);  // setting a set bit changes nothing
  EXPECT_EQ(set.bits, 1u << 31);
  set.setBit(-33, false);
  EXPECT_EQ(set.bits, 0u);
}

}  // namespace
