// The saturation on the way into recirculating lines and the growing of a
// line at a rate change.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/base/LineSizing.h"
#include "effects/base/SoftSaturation.h"
#include "foundation/RegisteredBufferList.h"
#include "foundation/SampleBuffer.h"

namespace {

TEST(SoftSaturation, BendsByAQuarterOfTheMagnitudeAndHoldsItsInput) {
  struct Case {
    float in;
    float limit;
    float out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      // The curve itself: x·(1 − |x|/4), odd.
      {0.0f, 4.0f, 0.0f},      {0.5f, 4.0f, 0.4375f},  {-0.5f, 4.0f, -0.4375f}, {1.0f, 4.0f, 0.75f},
      {2.0f, 4.0f, 1.0f},      {3.0f, 4.0f, 0.75f},    {4.0f, 4.0f, 0.0f},
      // Beyond ±4 the bare curve would grow with its sign flipped (10 gives −15).
      {10.0f, 4.0f, 0.0f},     {-1e30f, 4.0f, 0.0f},   {inf, 4.0f, 0.0f},       {nan, 4.0f, 0.0f},
      // Held at ±2, the curve is the clipper: 1.0 at and beyond 2.
      {3.0f, 2.0f, 1.0f},      {1.0f, 2.0f, 0.75f},    {0.5f, 2.0f, 0.4375f},   {-3.0f, 2.0f, -1.0f},
      {-inf, 2.0f, -1.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(softSaturated(c.in, c.limit), c.out) << c.in << " within " << c.limit;
  EXPECT_EQ(softSaturated(2.0f), 1.0f);  // the default limit is 4
}

TEST(LineSizing, GrowsZeroedOrKeepsItsSamples) {
  RegisteredBufferList regions;
  SampleBuffer line(4, &regions, true, true);
  for (int i = 0; i < 4; ++i) line.data[i] = static_cast<float>(i + 1);

  EXPECT_FALSE(growLine(line, 3));
  EXPECT_EQ(line.size, 3);
  EXPECT_EQ(line.capacity, 4);
  EXPECT_EQ(line.data[2], 3.0f);

  EXPECT_TRUE(growLine(line, 10));
  EXPECT_EQ(line.capacity, 10);
  EXPECT_EQ(line.size, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(line.data[i], 0.0f) << i;
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions.entries()[0].start, line.data);
  EXPECT_EQ(regions.entries()[0].bytes, 40u);

  EXPECT_FALSE(growLine(line, -5));
  EXPECT_EQ(line.size, 0);
  EXPECT_EQ(line.capacity, 10);
}

}  // namespace
