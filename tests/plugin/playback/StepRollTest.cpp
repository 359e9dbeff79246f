#include "plugin/playback/StepRoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "plugin/scales/ScaleLookups.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kMajor = 1;
constexpr float kRoot = 24.0f;  // the degree position of the root

// 44.1 kHz, 120 BPM, 1/16: 5512.5 samples per step, ticks of 32 samples.
constexpr float kStepsPerTick = 32.0f / 5512.5f;
constexpr StepRoll::Rates kRates{3.0f * kStepsPerTick, 4.0f * kStepsPerTick};

struct RollFixture : testing::Test {
  RollFixture() { configureRollVelocityTable(shapes); }

  struct Hit {
    int tick;
    float offset;
    float factor;
  };

  // One step of `ticks` ticks with roll value r on step 0 from a clock
  // restart; a hit is each tick whose position moved on.
  std::vector<Hit> playStep(float r, int ticks = 172) {
    std::vector<Hit> hits;
    int lastPosition = -1;
    for (int tick = 0; tick < ticks; ++tick) {
      roll.run(r, 0.0f, kRates, tick == 0, shapes);
      if (roll.position == lastPosition) continue;
      lastPosition = roll.position;
      hits.push_back({tick, roll.playedOffset(kMajor, kRoot, scaleStepOffset(kMajor, kRoot)), roll.velocityFactor});
    }
    return hits;
  }

  HvSystemInfo system{4, nullptr, nullptr};
  HvTableXY shapes{&system, 4, 0, true};
  StepRoll roll;
};

TEST(RollChoice, KindGroupDirectionAndRateFollowTheChoice) {
  struct Case {
    float r;
    int kind, group;
    float direction, positions;
  };
  const Case cases[] = {
      {0.0f, 3, 0, 0.0f, 4.0f},   {1.0f, 0, 0, 0.0f, 4.0f},   {2.0f, 1, 0, 0.0f, 3.0f},
      {7.0f, 0, 1, 1.0f, 4.0f},   {12.0f, 5, 1, 1.0f, 4.0f},  {13.0f, 0, 2, -1.0f, 4.0f},
      {17.0f, 4, 2, -1.0f, 4.0f}, {30.0f, 4, 2, -1.0f, 4.0f},  // held to 17
      {-3.0f, 3, 0, 0.0f, 4.0f},  {kNaN, 3, 0, 0.0f, 4.0f},  {7.9f, 0, 1, 1.0f, 4.0f},
  };
  for (const Case& c : cases) {
    const RollChoice choice = rollChoiceOf(c.r);
    EXPECT_EQ(choice.kind, c.kind) << c.r;
    EXPECT_EQ(choice.group, c.group) << c.r;
    EXPECT_EQ(choice.direction, c.direction) << c.r;
    EXPECT_EQ(choice.positionsPerStep, c.positions) << c.r;
  }
}

TEST(RollChoice, NoteOrderPerKind) {
  const int expected[6][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 1, 2}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 1, 0, 1}};
  for (int kind = 0; kind < 6; ++kind) {
    for (int position = 0; position < 4; ++position) {
      EXPECT_EQ(rollNoteAt(kind, position), expected[kind][position]) << kind << "/" << position;
    }
  }
  EXPECT_EQ(rollNoteAt(9, 7), 1);  // kind and position held: kind 5, position 3
  EXPECT_EQ(rollNoteAt(-1, -1), 0);
}

TEST_F(RollFixture, ShapeTableIsConfiguredAsTheEngineReadsIt) {
  EXPECT_EQ(shapes.getRowCount(), 11);
  EXPECT_EQ(shapes.getCount(), 4);
  EXPECT_EQ(shapes.getId(), 0);
  EXPECT_EQ(shapes.getCopyKey(), 2151);
  EXPECT_EQ(shapes.getLaneKey(), -1);
  EXPECT_EQ(shapes.flags.load(), 0x40300u);
  for (int row = 0; row < 11; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(shapes.getStepInRow(column, row), rollVelocityShapes[row][column]) << row << "/" << column;
    }
  }
}

TEST_F(RollFixture, RisingRollPlaysFourQuartersUpTheScale) {
  const std::vector<Hit> hits = playStep(7.0f);
  ASSERT_EQ(hits.size(), 4u);
  const int ticks[] = {0, 44, 87, 130};  // 0, 1408, 2784, 4160 samples
  const float offsets[] = {0.0f, 2.0f, 4.0f, 5.0f};
  const float factors[] = {1.0f, 0.7f, 1.0f, 0.733333f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hits[i].tick, ticks[i]) << i;
    EXPECT_EQ(hits[i].offset, offsets[i]) << i;
    EXPECT_FLOAT_EQ(hits[i].factor, factors[i]) << i;
  }
}

TEST_F(RollFixture, FallingRepeatingAndOneHitRolls) {
  struct Case {
    float r;
    std::vector<float> offsets;
    std::vector<float> factors;
  };
  const Case cases[] = {
      {13.0f, {0.0f, -1.0f, -3.0f, -5.0f}, {1.0f, 0.7f, 1.0f, 0.733333f}},
      {1.0f, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.7f, 1.0f, 0.733333f}},
      {5.0f, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.933333f, 0.0f}},  // only the third hit sounds
      {2.0f, {0.0f, 0.0f, 0.0f}, {1.0f, 0.766667f, 0.933333f}},          // three positions in the step
  };
  for (const Case& c : cases) {
    roll = StepRoll{};
    const std::vector<Hit> hits = playStep(c.r, 171);
    ASSERT_EQ(hits.size(), c.offsets.size()) << c.r;
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_EQ(hits[i].offset, c.offsets[i]) << c.r << "/" << i;
      EXPECT_FLOAT_EQ(hits[i].factor, c.factors[i]) << c.r << "/" << i;
    }
  }
}

TEST_F(RollFixture, EveryStepAndEveryClockRestartStartsAtTheFirstHit) {
  for (int tick = 0; tick < 100; ++tick) roll.run(7.0f, 0.0f, kRates, false, shapes);  // idling
  EXPECT_GT(roll.position, 0);
  roll.run(7.0f, 0.0f, kRates, true, shapes);
  EXPECT_EQ(roll.accumulator, 0.0f);
  EXPECT_EQ(roll.position, 0);

  for (int tick = 0; tick < 60; ++tick) roll.run(7.0f, 0.0f, kRates, false, shapes);
  EXPECT_EQ(roll.position, 1);
  roll.run(7.0f, 1.0f, kRates, false, shapes);  // the next step, mid-roll
  EXPECT_EQ(roll.position, 0);
  EXPECT_EQ(roll.rollStep, 1.0f);
}

TEST_F(RollFixture, WithoutARollNothingIsScaled) {
  roll.run(0.0f, 0.0f, kRates, true, shapes);
  EXPECT_FALSE(roll.rolling());
  EXPECT_EQ(roll.velocityFactor, 0.0f);
  EXPECT_EQ(roll.noteNumber, 0);
  EXPECT_EQ(roll.playedOffset(kMajor, 26.0f, 4.0f), 4.0f);
}

TEST_F(RollFixture, OutOfRangeAndNaNInputsPlayClamped) {
  const float inputs[] = {30.0f, -5.0f, kNaN, 1e9f};
  for (float r : inputs) {
    for (int tick = 0; tick < 200; ++tick) {
      roll.run(r, static_cast<float>(tick / 50), kRates, false, shapes);
      EXPECT_GE(roll.position, 0);
      EXPECT_LE(roll.position, 3);
      EXPECT_TRUE(std::isfinite(roll.playedOffset(kMajor, kRoot, 0.0f)));
    }
  }
  // A NaN rate restarts the phase instead of poisoning it.
  roll.run(7.0f, 0.0f, {kNaN, kNaN}, false, shapes);
  EXPECT_EQ(roll.accumulator, 0.0f);
}

}  // namespace
