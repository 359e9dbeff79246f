// The small pieces every effect family holds its values and lines with: held
// values and indices, read points of circular and plain lines, the denormal
// guards and the three-input crossfader.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/base/DenormalGuards.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/MixCrossfader.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(HeldValues, IndicesStayInsideTheirTableWhateverTheValue) {
  struct Case {
    double position;
    int count;
    int index;
  };
  const Case cases[] = {{0.0, 8, 0},   {7.99, 8, 7}, {8.0, 8, 7},   {-0.5, 8, 0}, {-1e300, 8, 0},
                        {1e300, 8, 7}, {kInf, 8, 7}, {-kInf, 8, 0}, {kNaN, 8, 0}, {3.0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(heldIndex(c.position, c.count), c.index) << c.position << " of " << c.count;
  EXPECT_EQ(heldUnit(std::nanf("")), 0.0f);
  EXPECT_EQ(heldUnit(2.0f), 1.0f);
  EXPECT_EQ(heldUnit(-1.0), 0.0);
  EXPECT_EQ(heldBetween(0.3f, 0.0f, 0.99f), 0.3f);
  EXPECT_EQ(nanAsZero(kNaN), 0.0);
  EXPECT_EQ(nanAsZero(-2.5f), -2.5f);
}

TEST(LineReads, CircularPositionsReadInsideTheLineAndTheLastSampleNeighboursTheFirst) {
  struct Case {
    double position;
    int index;
    int next;
    double fraction;
  };
  const int length = 10;
  const Case cases[] = {
      {0.0, 0, 1, 0.0},  {2.25, 2, 3, 0.25}, {9.5, 9, 0, 0.5},
      {-0.5, 0, 1, 0.0},  // between −1 and 0 reads position 0, not an extrapolation
      {kNaN, 0, 1, 0.0},  {-kInf, 0, 1, 0.0},
  };
  for (const Case& c : cases) {
    const ReadPoint point = circularReadPoint(c.position, length);
    EXPECT_EQ(point.index, c.index) << c.position;
    EXPECT_EQ(point.next, c.next) << c.position;
    EXPECT_DOUBLE_EQ(point.fraction, c.fraction) << c.position;
  }
  for (double past : {10.0, 10.5, 1e9, kInf}) {
    const ReadPoint point = circularReadPoint(past, length);
    EXPECT_EQ(point.index, 9) << past;
    EXPECT_EQ(point.next, 0) << past;
    EXPECT_LT(point.fraction, 1.0) << past;
  }
  const ReadPoint empty = circularReadPoint(3.0, 0);
  EXPECT_EQ(empty.index, 0);
  EXPECT_EQ(empty.next, 0);
}

TEST(LineReads, PlainLinesEndAtTheirLastSample) {
  const ReadPoint last = linearReadPoint(9.7, 10);
  EXPECT_EQ(last.index, 9);
  EXPECT_EQ(last.next, 9);
  EXPECT_EQ(last.fraction, 0.0);
  const ReadPoint inside = linearReadPoint(3.5, 10);
  EXPECT_EQ(inside.index, 3);
  EXPECT_EQ(inside.next, 4);
  EXPECT_EQ(inside.fraction, 0.5);
  EXPECT_EQ(linearReadPoint(-0.2, 10).index, 0);
  EXPECT_EQ(linearReadPoint(kNaN, 1).next, 0);
}

TEST(LineReads, DelaysAreHeldAndPositionsWrapAtTheLength) {
  EXPECT_EQ(heldDelay(500.0, 99.0), 99.0);
  EXPECT_EQ(heldDelay(-3.0, 99.0), 0.0);
  EXPECT_EQ(heldDelay(kNaN, 99.0), 0.0);
  EXPECT_EQ(heldDelay(5.0, -1.0), 0.0);
  int32_t position = 8;
  advanceWrapped(position, 10);
  EXPECT_EQ(position, 9);
  advanceWrapped(position, 10);
  EXPECT_EQ(position, 0);
  position = 14;  // the line became shorter
  advanceWrapped(position, 10);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(wrappedInto(12, 10), 0);
  EXPECT_EQ(wrappedInto(10, 10), 0);
  EXPECT_EQ(wrappedInto(-1, 10), 0);
  EXPECT_EQ(wrappedInto(9, 10), 9);
}

TEST(LineReads, PositionsOfAnyLapReduceIntoTheLine) {
  struct Case {
    int64_t position;
    int32_t length;
    int32_t reduced;
  };
  const Case cases[] = {{5, 10, 5},   {10, 10, 0},  {-1, 10, 9},           {-10, 10, 0},
                        {-21, 10, 9}, {305, 10, 5}, {int64_t{1} << 40, 3, 1}, {7, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(reducedModulo(c.position, c.length), c.reduced) << c.position;
}

TEST(DenormalGuards, AreTheWidenedFloatsAndSubnormalsBecomeZero) {
  EXPECT_EQ(kOlderDenormalGuard, 1.000000013351432e-10);
  EXPECT_EQ(kNewerDenormalGuard, 1.000000045813705e-18);
  const float smallestNormal = std::numeric_limits<float>::min();
  EXPECT_EQ(zeroIfSubnormal(smallestNormal / 2), 0.0f);
  EXPECT_EQ(zeroIfSubnormal(-smallestNormal / 4), 0.0f);
  EXPECT_EQ(zeroIfSubnormal(smallestNormal), smallestNormal);
  EXPECT_EQ(zeroIfSubnormal(-0.5f), -0.5f);
  EXPECT_FALSE(isSubnormal(0.0f));
  EXPECT_TRUE(isSubnormal(std::numeric_limits<float>::denorm_min()));
  // What a line takes with the offset: the smallest normal float is absorbed by it.
  EXPECT_EQ(withNewerGuard(smallestNormal), 1e-18f);
  EXPECT_EQ(withNewerGuard(0.25f), 0.25f);
}

TEST(MixCrossfader, PicksTheInputsAroundTheMixAndOnlyThoseThree) {
  const float first = 0.2f;
  const float second = -0.6f;
  const float third = 1.0f;
  MixCrossfader fader(first, second, third);
  struct Case {
    float mix;
    float output;
  };
  const Case cases[] = {
      {0.0f, first},
      {0.5f, static_cast<float>((static_cast<double>(first) + second) / 2)},
      {1.0f, second},
      {1.5f, static_cast<float>((static_cast<double>(second) + third) / 2)},
      {2.0f, third},
      {7.0f, third},
      {-3.0f, first},
      {std::nanf(""), first},
      {std::numeric_limits<float>::infinity(), third},
  };
  for (const Case& c : cases) {
    fader.setMix(c.mix);
    EXPECT_EQ(fader.evaluate(), c.output) << c.mix;
    EXPECT_EQ(fader.output, c.output) << c.mix;
  }
}

TEST(MixCrossfader, ReadsItsInputsAnewEachFrame) {
  float a = 0.0f;
  float b = 1.0f;
  float c = 2.0f;
  MixCrossfader fader(a, b, c);
  fader.setMix(0.25f);
  EXPECT_EQ(fader.evaluate(), 0.25f);
  a = 1.0f;
  EXPECT_EQ(fader.evaluate(), 1.0f);
}

}  // namespace
