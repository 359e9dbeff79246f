#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/LibraryGlobals.h"
#include "foundation/WaveformTables.h"

namespace {

using Entries = std::vector<std::pair<int, float>>;

TEST(WaveformTables, TellingEntriesAreExact) {
  const std::vector<Entries> telling = {
      {{0, 0.981445f}, {1, 0.999969f}, {256, 0.43338f}, {512, -0.055786f}, {768, -0.46344f}, {1022, -0.80069f},
       {1023, -0.48764f}},
      {{0, 0.0f}, {256, 1.0f}, {512, -0.0f}, {768, -1.0f}},
      {{0, 0.997955f}, {256, 0.831604f}, {510, 0.693481f}, {511, 0.615448f}, {512, -0.998138f}, {768, -0.831757f},
       {1023, -0.693634f}},
      {{0, 0.003143f}, {256, 0.853424f}, {512, -0.002197f}, {768, -0.852539f}},
      {{0, 0.127258f}, {1, 0.362457f}, {8, 0.933319f}, {512, -0.067902f}, {1023, -0.181244f}},
      {{0, 0.205627f}, {1, 0.520721f}, {8, 0.994446f}, {512, -0.073334f}, {1023, -0.282715f}},
  };
  for (int t = 0; t < kWaveformCount; ++t) {
    const float* table = waveformTable(t);
    for (const auto& [k, value] : telling[t]) EXPECT_EQ(table[k], value) << "table " << t << " entry " << k;
  }
}

TEST(WaveformTables, GuardSlopesAndSixDecimals) {
  for (int t = 0; t < kWaveformCount; ++t) {
    const float* table = waveformTable(t);
    const float* slope = waveformSlopeTable(t);
    EXPECT_EQ(table[1024], table[0]) << t;
    EXPECT_EQ(slope[1024], slope[0]) << t;
    const bool rounded = t >= 4;
    for (int k = 0; k < 1024; ++k) {
      const float next = (rounded && k == 1023) ? 0.0f : table[k + 1];
      ASSERT_NEAR(slope[k], next - table[k], 1e-6f) << "table " << t << " entry " << k;
      const float sixDecimals = static_cast<float>(std::round(static_cast<double>(table[k]) * 1e6) / 1e6);
      ASSERT_EQ(table[k], sixDecimals) << "table " << t << " entry " << k;
      ASSERT_LE(std::fabs(table[k]), 1.0f) << "table " << t << " entry " << k;
    }
  }
  EXPECT_EQ(waveformSlopeTable(4)[1023], 0.0f - waveformTable(4)[1023]);
  EXPECT_EQ(waveformSlopeTable(5)[1023], 0.0f - waveformTable(5)[1023]);
}

TEST(WaveformTables, SineIsTheSine) {
  const float* sine = sineWaveTable();
  EXPECT_EQ(sine[256], 1.0f);
  for (int k = 0; k <= 1024; ++k) ASSERT_NEAR(sine[k], std::sin(2.0 * M_PI * k / 1024.0), 1e-6) << k;
}

// Fall over entries a..a+128.
float fallOver(const float* table, int a) { return table[a] - table[a + 128]; }

TEST(WaveformTables, SawFallsWithAShrinkingSlopeAndRisesOverTheLastEntry) {
  const float* saw = sawWaveTable();
  for (int k = 1; k < 1022; ++k) ASSERT_LT(saw[k + 1], saw[k]) << k;
  for (int a : {1, 128, 256, 384, 512, 640, 766}) {
    const float shrink = fallOver(saw, a + 128) / fallOver(saw, a);
    EXPECT_NEAR(shrink, 0.913f, 0.03f) << a;
  }
  EXPECT_LT(saw[1022], saw[1023]);
  EXPECT_LT(saw[1023], saw[0]);
}

TEST(WaveformTables, SquareHalvesDroop) {
  const float* square = droopSquareWaveTable();
  for (int k = 0; k < 510; ++k) ASSERT_LT(square[k + 1], square[k]) << k;
  for (int k = 512; k < 1023; ++k) ASSERT_GT(square[k + 1], square[k]) << k;
  EXPECT_NEAR(square[384] / square[256], 0.9129f, 0.005f);
  EXPECT_NEAR(square[896] / square[768], 0.9129f, 0.005f);
  EXPECT_LT(square[511], square[510]);  // pulled towards the edge
  EXPECT_GT(square[511], 0.0f);
}

TEST(WaveformTables, TrianglePeaksLateWithRoundedCorners) {
  const float* triangle = triangleWaveTable();
  const auto high = std::max_element(triangle, triangle + 1024);
  const auto low = std::min_element(triangle, triangle + 1024);
  EXPECT_NEAR(*high, 0.919f, 0.005f);
  EXPECT_NEAR(*low, -0.919f, 0.005f);
  EXPECT_NEAR(high - triangle, 278, 4);
  EXPECT_NEAR(low - triangle, 791, 4);
  // Rounded corners: the slope turns over several entries; a sharp corner
  // would turn it by about 0.0075 in one step.
  for (int k = 0; k < 1024; ++k) {
    const float turn = (triangle[k + 2 > 1024 ? 1 : k + 2] - triangle[k + 1]) - (triangle[k + 1] - triangle[k]);
    ASSERT_LT(std::fabs(turn), 0.002f) << k;
  }
}

TEST(WaveformTables, RoundedSquareSpreadsItsEdges) {
  const float* rounded = roundedSquareWaveTable();
  EXPECT_NEAR(rounded[500], 0.6912f, 0.005f);
  EXPECT_NEAR(rounded[528], -0.9956f, 0.015f);
  for (int k = 500; k < 528; ++k) ASSERT_LT(rounded[k + 1], rounded[k]) << k;
  for (int k = 1010; k < 1024 + 6; ++k) ASSERT_GT(rounded[(k + 1) % 1024], rounded[k % 1024]) << k;
}

TEST(WaveformTables, RoundedSawSmoothsItsReset) {
  const float* rounded = roundedSawWaveTable();
  const auto trough = std::min_element(rounded, rounded + 1024) - rounded;
  EXPECT_NEAR(trough, 1011, 3);
  for (int k = 8; k < trough; ++k) ASSERT_LT(rounded[k + 1], rounded[k]) << k;
  for (int k = static_cast<int>(trough); k < 1024 + 8; ++k) ASSERT_GT(rounded[(k + 1) % 1024], rounded[k % 1024]) << k;
  EXPECT_EQ(std::max_element(rounded, rounded + 1024) - rounded, 8);
  EXPECT_NEAR(rounded[trough], -0.82f, 0.02f);
}

TEST(WaveformTables, IndicesGainsAndNames) {
  EXPECT_EQ(waveformTable(-3), waveformTable(0));
  EXPECT_EQ(waveformTable(9), waveformTable(5));
  EXPECT_EQ(waveformSlopeTable(9), waveformSlopeTable(5));
  EXPECT_EQ(sawWaveTable(), waveformTable(0));
  EXPECT_EQ(roundedSawWaveTable(), waveformTable(5));
  EXPECT_EQ(squareSlopeTable(), waveformSlopeTable(2));
  EXPECT_EQ(waveformGain(0), 0.4505014f);
  EXPECT_EQ(waveformGain(1), 0.6366178f);
  EXPECT_EQ(waveformGain(2), 0.8363705f);
  EXPECT_EQ(waveformGain(3), 0.4632677f);
  EXPECT_EQ(waveformGain(4), 0.0f);
  EXPECT_EQ(waveformGain(-1), 0.0f);
  const char* names[] = {"saw", "sine", "square", "tri"};
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(waveformName(i), names[i]);
  EXPECT_STREQ(waveformName(4), "empty");
  EXPECT_STREQ(waveformName(7), "empty");
}

TEST(WaveformTables, PlainSquareFromTheLibraryGlobals) {
  initSquareWaveTable();
  EXPECT_EQ(plainSquareSlopeTable()[511], -2.0f);
  EXPECT_EQ(plainSquareSlopeTable()[1023], 2.0f);
  EXPECT_EQ(plainSquareWaveTable()[1024], plainSquareWaveTable()[0]);
}

TEST(WaveformTables, InterpolatedReadFollowsTheSlope) {
  const float* sine = sineWaveTable();
  const float* slope = sineSlopeTable();
  const double x = 0.3;
  const int k = static_cast<int>(1024 * x);
  const float f = static_cast<float>(1024 * x - k);
  EXPECT_NEAR(sine[k] + f * slope[k], std::sin(2 * M_PI * x), 1e-5);
}

}  // namespace
