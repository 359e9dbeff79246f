// The grain window tables, their reads and ranges, and the Bessel function
// the Kaiser table is built from.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/time/GrainWindow.h"

namespace {

TEST(GrainWindowTables, HoldTheirShapesWithAGuardEntry) {
  struct Point {
    int type;
    int index;
    float value;
    float tolerance;
  };
  const Point points[] = {
      {kHannWindow, 0, 0.0f, 0.0f},
      {kHannWindow, 127, 0.999962f, 1e-6f},
      {kHannWindow, 128, 0.999962f, 1e-6f},
      {kSineWindow, 127, 0.999981f, 1e-6f},
      {kTriangleWindow, 127, 0.9921875f, 0.0f},
      {kTriangleWindow, 128, 0.9921875f, 0.0f},
      {kTriangleWindow, 0, 0.0f, 0.0f},
      {kTrapezoidWindow, 24, 1.0f, 0.0f},
      {kTrapezoidWindow, 231, 1.0f, 0.0f},
      {kTrapezoidWindow, 255, 0.0f, 0.0f},
      {kTrapezoidWindow, 12, 0.5f, 0.0f},
      {kBlackmanNuttallWindow, 0, 0.0003628f, 1e-7f},
      {kBlackmanNuttallWindow, 255, 0.0003628f, 1e-7f},
      {kBlackmanNuttallWindow, 127, 0.999914f, 1e-6f},
      {kKaiserWindow, 64, 0.0013524f, 1e-7f},
      {kKaiserWindow, 96, 0.213871f, 1e-6f},
      // In single precision; the exact value is 0.999617.
      {kKaiserWindow, 127, 0.999617f, 2e-6f},
      {kFlatTopWindow, 1, 0.000607f, 1e-6f},
      {kFlatTopWindow, 63, 0.999659f, 1e-6f},
      {kFlatTopWindow, 64, 1.0f, 0.0f},
      {kFlatTopWindow, 191, 1.0f, 0.0f},
      {kFlatTopWindow, 255, 0.0f, 0.0f},
      {kRectangleWindow, 200, 1.0f, 0.0f},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(grainWindowTable(p.type)[p.index], p.value, p.tolerance) << p.type << "[" << p.index << "]";
  }
  // The flat top rises as the Hann table does at twice the pace.
  EXPECT_EQ(grainWindowTable(kFlatTopWindow)[1], grainWindowTable(kHannWindow)[2]);
  // The Kaiser ends are tiny but finite and normal.
  for (int index : {0, 255}) {
    const float end = grainWindowTable(kKaiserWindow)[index];
    EXPECT_NEAR(end, 2.6e-21f, 0.1e-21f);
    EXPECT_EQ(std::fpclassify(end), FP_NORMAL);
  }
  for (int type = 0; type < kGrainWindowTypeCount; ++type) {
    const float* table = grainWindowTable(type);
    EXPECT_EQ(table[256], table[255]) << type;
    // Every shape is symmetric (the triangle's peak lies at 127 and 128), to single precision.
    for (int i = 0; i < 128; ++i) EXPECT_NEAR(table[i], table[255 - i], 5e-6f) << type << "[" << i << "]";
  }
  EXPECT_EQ(grainWindowTable(-1), nullptr);
  EXPECT_EQ(grainWindowTable(8), nullptr);
  EXPECT_EQ(grainWindowTable(kHannWindow), grainWindowTable(kHannWindow));  // one build, shared
}

TEST(GrainWindow, ReadsAcrossItsRangeAndHoldsPositionsOutsideIt) {
  GrainWindow window(32);
  EXPECT_EQ(window.window, grainWindowTable(kTriangleWindow));
  window.setLength(1000);
  window.setWindow(kHannWindow);
  const float* hann = grainWindowTable(kHannWindow);
  EXPECT_EQ(window.windowValue(0.0f), hann[0]);
  // The end of the range reads entry 255 and the guard: entry 255 itself.
  EXPECT_EQ(window.windowValue(1000.0f), hann[255]);
  EXPECT_FLOAT_EQ(window.normalisedPosition(500.0f), 0.5f);
  const float t = 0.5f * 255.0f;
  EXPECT_FLOAT_EQ(window.windowValue(500.0f), hann[127] + (hann[128] - hann[127]) * (t - 127.0f));
  EXPECT_EQ(window.windowValue(-50.0f), hann[0]);
  EXPECT_EQ(window.windowValue(5000.0f), hann[255]);
  EXPECT_EQ(window.windowValue(std::numeric_limits<float>::quiet_NaN()), hann[0]);
  EXPECT_EQ(window.windowValue(std::numeric_limits<float>::infinity()), hann[255]);
  window.setWindow(8);
  EXPECT_EQ(window.window, hann);
  window.setWindow(-1);
  EXPECT_EQ(window.window, hann);
}

TEST(GrainWindow, LengthsSetTheRange) {
  struct Case {
    int length;
    int start;
    int end;
    double inverse;
  };
  const Case cases[] = {{-100, -100, 0, 0.01}, {100, 0, 100, 0.01}, {32, 0, 32, 1.0 / 32.0}, {0, 0, 0, 1.0}};
  for (const Case& c : cases) {
    GrainWindow window(c.length);
    EXPECT_EQ(window.rangeStart, c.start) << c.length;
    EXPECT_EQ(window.rangeEnd, c.end) << c.length;
    EXPECT_DOUBLE_EQ(window.inverseLength, c.inverse) << c.length;
    EXPECT_TRUE(std::isfinite(window.windowValue(5.0f))) << c.length;
  }
}

TEST(BesselI0, SumsItsSeriesAndStopsOnArgumentsWithoutOne) {
  EXPECT_EQ(besselI0(0.0f), 1.0f);
  EXPECT_NEAR(besselI0(1.0f), 1.2660659f, 1e-6f);
  EXPECT_NEAR(besselI0(-1.0f), 1.2660659f, 1e-6f);
  EXPECT_NEAR(besselI0(10.0f) / 2815.7166f, 1.0f, 1e-6f);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(besselI0(inf), inf);
  EXPECT_EQ(besselI0(-inf), inf);
  EXPECT_TRUE(std::isnan(besselI0(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(besselI0(1e30f), inf);
}

}  // namespace
