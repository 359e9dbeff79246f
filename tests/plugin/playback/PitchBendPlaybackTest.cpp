#include "plugin/playback/PitchBendPlayback.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// 120 BPM at 44.1 kHz: 689.0625 ticks per beat.
constexpr double kStepsPerTick = 32.0 / 5512.5;
constexpr float kEighthsPerTick = static_cast<float>(8.0 / 689.0625);

// Curve r at point i: r / 100 + i / 64, except curve 1, which falls from 1.
struct TestCurves : BendCurveSource {
  float bendCurvePoint(int row, int point) override {
    rows.push_back(row);
    if (row == 1) return 1.0f - static_cast<float>(point) / 32.0f;
    return static_cast<float>(row) / 100.0f + static_cast<float>(point) / 64.0f;
  }
  std::vector<int> rows;
};

struct BendFixture : testing::Test {
  bool tick(bool newStep, float value, float gate = 0.25f, bool random = false) {
    return bend.run({newStep, value, random, gate, kStepsPerTick, kEighthsPerTick}, curves);
  }
  PitchBendPlayback bend;
  TestCurves curves;
};

TEST(PitchBendCurveRow, BendValueMinusOneHeldToTheCurves) {
  const std::pair<float, int> cases[] = {{0.0f, 0}, {1.0f, 0}, {2.0f, 1}, {20.0f, 19}, {30.0f, 29},
                                         {40.0f, 29}, {-4.0f, 0}, {kNaN, 0}, {2.5f, 1}};
  for (const auto& [value, row] : cases) EXPECT_EQ(PitchBendPlayback::curveRowOf(value), row) << value;
}

TEST_F(BendFixture, ABendRunsOverTheGateAndRestsAt64) {
  tick(true, 2.0f);  // curve row 1, whose first point is 1.0
  EXPECT_EQ(bend.bendValue, 127.0f);  // 64 + 64 is held to 127
  EXPECT_EQ(bend.token, 0.5f);
  EXPECT_NEAR(bend.increment, 32.0 / 0.25 * kStepsPerTick, 1e-9);
  int ticks = 1;
  while (bend.bending) {
    tick(false, 2.0f);
    ++ticks;
  }
  EXPECT_EQ(ticks, 44);  // a quarter of a step of 172.27 ticks
  EXPECT_EQ(bend.bendValue, 64.0f);
  EXPECT_EQ(bend.curve, 0.0f);
  for (int i = 0; i < 50; ++i) tick(false, 2.0f);  // no new step: it rests
  EXPECT_FALSE(bend.bending);
}

TEST_F(BendFixture, OnlyStepsWithABendValueOrTheRandomBendStartOne) {
  tick(true, 0.0f);
  EXPECT_FALSE(bend.bending);
  EXPECT_EQ(bend.token, 1.0f);
  tick(true, 0.0f, 0.25f, true);  // the random lane's bend: row 0
  EXPECT_TRUE(bend.bending);
  EXPECT_EQ(bend.curveRow, 0);
  tick(true, 30.0f);  // a new bend while one runs: new row, from where it stands
  EXPECT_EQ(bend.curveRow, 29);
  EXPECT_EQ(bend.token, 1.0f);
  EXPECT_NEAR(bend.position, 2 * bend.increment, 1e-9);
}

TEST_F(BendFixture, MidiBendIsSentAtEachChangeOfItsIntegerPartEightTimesPerQuarter) {
  tick(true, 5.0f, 1.0f);  // row 4 rising from 0.04 over a whole step
  int sent = 0;
  std::vector<float> values;
  for (int t = 0; t < 689; ++t) {
    if (tick(false, 5.0f, 1.0f)) {
      ++sent;
      values.push_back(bend.midiBend);
    }
  }
  ASSERT_GE(sent, 2);
  EXPECT_LE(sent, 8);
  for (float v : values) EXPECT_TRUE(v == 64.0f || v > 66.0f) << v;
  EXPECT_EQ(bend.midiBend, 64.0f);  // the bend ended within the quarter: back at rest
  EXPECT_EQ(bend.voiceOffset, 0.0f);
}

TEST_F(BendFixture, TheUpdateCounterRestartsWithEachBend) {
  for (int t = 0; t < 100; ++t) tick(false, 0.0f);
  EXPECT_GT(bend.updateCounter.value, 1.0f);
  tick(true, 3.0f);
  EXPECT_EQ(bend.updateCounter.value, 0.0f);
}

TEST_F(BendFixture, StrayInputsStayOnTheCurves) {
  const float gates[] = {0.0f, kNaN, -1.0f, 5.0f};
  for (float gate : gates) {
    tick(true, kNaN, gate, true);
    for (int t = 0; t < 300; ++t) tick(false, 0.0f, gate);
    EXPECT_FALSE(bend.bending) << gate;
  }
  for (int row : curves.rows) {
    EXPECT_GE(row, 0);
    EXPECT_LT(row, kBendCurveCount);
  }
}

}  // namespace
