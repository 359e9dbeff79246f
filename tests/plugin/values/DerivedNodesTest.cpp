#include "plugin/values/DerivedNodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "plugin/values/StepValueNodes.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The generator's arithmetic written out independently: the product in 64
// bits, its low 32 bits as a signed word, the remainder with its sign.
int32_t referenceStep(int32_t state) {
  const int64_t product = static_cast<int64_t>(state) * 16807;
  const auto low = static_cast<uint32_t>(static_cast<uint64_t>(product) & 0xFFFFFFFFu);
  const int64_t word = low >= 0x80000000u ? static_cast<int64_t>(low) - 0x100000000LL : low;
  return static_cast<int32_t>(word % 2147483647);
}

TEST(ParkMillerRandom, FollowsTheGeneratorsArithmeticFromKnownSeeds) {
  ParkMillerRandom fromSeed(31107);
  EXPECT_EQ(fromSeed.next(), static_cast<float>(522815349 * 4.656612873077393e-10));
  EXPECT_EQ(fromSeed.state, 522815349);

  // Seeds whose products leave 32 bits, negative states included.
  for (int32_t seed : {15457, 31107, 2147483646, 1 << 30, -15457, 127773, 2147483647}) {
    ParkMillerRandom generator(seed);
    int32_t state = seed;
    for (int step = 0; step < 200; ++step) {
      state = referenceStep(state);
      const float value = generator.next();
      ASSERT_EQ(generator.state, state) << "seed " << seed << " step " << step;
      ASSERT_EQ(value, static_cast<float>(state * 4.656612873077393e-10));
      ASSERT_GT(value, -1.0f);
      ASSERT_LT(value, 1.0f);
    }
  }
}

TEST(ParkMillerRandom, EachGeneratorKeepsItsOwnState) {
  ParkMillerRandom a(10383);
  ParkMillerRandom b(10383);
  a.next();
  a.next();
  b.next();
  EXPECT_NE(a.state, b.state);
  b.next();
  EXPECT_EQ(a.state, b.state);
}

TEST(Latches, MissAChangeThatRevertsBetweenTwoRuns) {
  ChangeLatch change(0.0f);
  RiseLatch rise(0.0f);
  float input = 0.0f;
  input = 1.0f;  // changes ...
  input = 0.0f;  // ... and changes back before the next run
  EXPECT_FALSE(change.changed(input));
  EXPECT_FALSE(rise.rose(input));
  EXPECT_TRUE(change.changed(2.0f));
  EXPECT_FALSE(change.changed(2.0f));  // compares with the copy of its previous run
  EXPECT_TRUE(rise.rose(2.0f));
  EXPECT_FALSE(rise.rose(2.0f));
}

TEST(Latches, RiseLatchActsOnlyOnNewValuesAboveZero) {
  RiseLatch rise(0.0f);
  const std::vector<float> inputs = {0.5f, -1.0f, 0.0f, 0.5f, 0.5f, 0.7f, -0.2f};
  const std::vector<bool> expected = {true, false, false, true, false, true, false};
  for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(rise.rose(inputs[i]), expected[i]) << i;
  EXPECT_EQ(rise.copy(), -0.2f);
}

TEST(Latches, NotYetSeenMakesTheFirstRunAct) {
  ChangeLatch change(kNotYetSeen);
  EXPECT_TRUE(change.changed(0.0f));
  RiseLatch rise(kNotYetSeen);
  EXPECT_FALSE(rise.rose(0.0f));  // changed, but not above 0
  EXPECT_TRUE(rise.rose(1.0f));
}

TEST(Accumulator, WrapsToZeroAtItsBound) {
  Accumulator<double> phase;
  std::vector<double> values;
  for (int run = 0; run < 5; ++run) values.push_back(phase.advance(1.5, 4.0));
  EXPECT_EQ(values, (std::vector<double>{1.5, 3.0, 0.0, 1.5, 3.0}));
}

TEST(Accumulator, WrapsBySubtractingTheBound) {
  Accumulator<double> clock(AccumulatorWrap::kSubtractBound);
  clock.value = 31999.0;
  EXPECT_DOUBLE_EQ(clock.advance(1.5, 32000.0), 0.5);
  clock.value = 1.0;
  EXPECT_DOUBLE_EQ(clock.advance(1.0, 2.0), 0.0);  // reaching the bound wraps too
}

TEST(Accumulator, RestartsAtZeroOnARisingReset) {
  Accumulator<float> counter;
  EXPECT_EQ(counter.run(1.0f, 8.0f, 0.0f), 1.0f);
  EXPECT_EQ(counter.run(1.0f, 8.0f, 0.0f), 2.0f);
  EXPECT_EQ(counter.run(1.0f, 8.0f, 1.0f), 0.0f);  // the reset rose: after this run's step
  EXPECT_EQ(counter.run(1.0f, 8.0f, 1.0f), 1.0f);  // held high: no further restart
  EXPECT_EQ(counter.run(1.0f, 8.0f, 0.0f), 2.0f);  // falling does nothing
  EXPECT_EQ(counter.run(1.0f, 8.0f, 0.98f), 0.0f); // a new value above 0 rises again
}

TEST(Toggle, FlipsBetweenItsConstantsOnEachRise) {
  Toggle token(1.0f, 0.98f);
  const std::vector<float> inputs = {0.0f, 1.0f, 1.0f, 0.0f, 2.0f, -1.0f, 3.0f};
  const std::vector<float> expected = {1.0f, 0.98f, 0.98f, 0.98f, 1.0f, 1.0f, 0.98f};
  for (size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(token.run(inputs[i]), expected[i]) << i;

  Toggle restart(4.0f, 3.0f);
  EXPECT_EQ(restart.run(1.0f), 3.0f);  // the first rise gives 3
}

TEST(Select, ChoosesByTheControl) {
  EXPECT_EQ(selectAbove(0.1f, 1.0f, 2.0f), 1.0f);
  EXPECT_EQ(selectAbove(0.0f, 1.0f, 2.0f), 2.0f);
  EXPECT_EQ(selectAbove(kNaN, 1.0f, 2.0f), 2.0f);
  EXPECT_EQ(selectZero(0.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_EQ(selectZero(-0.5f, 1.0f, 2.0f), 2.0f);
}

TEST(PointerTable, ReadsTheChosenEntryHeldToTheTable) {
  const float values[4] = {0.25f, 0.5f, 2.0f, 3.0f};
  PointerTable<4> table;
  for (int i = 0; i < 4; ++i) table.entries[i] = &values[i];
  struct Case {
    float index;
    float expected;
  };
  const Case cases[] = {{0.0f, 0.25f}, {1.0f, 0.5f},   {0.9999999f, 0.5f}, {2.5f, 2.0f},  {3.0f, 3.0f},
                        {4.0f, 3.0f},  {1e30f, 3.0f},  {-1.0f, 0.25f},     {kNaN, 0.25f}, {-1e30f, 0.25f}};
  for (const Case& c : cases) EXPECT_EQ(table.read(c.index), c.expected) << c.index;

  PointerTable<2> unset;
  EXPECT_EQ(unset.read(1.0f), 0.0f);
}

TEST(LaneRead, ClampsTheStepAtBothEnds) {
  const float row[4] = {10, 11, 12, 13};
  EXPECT_EQ(laneRead(row, 4, 2.7), 12.0f);
  EXPECT_EQ(laneRead(row, 4, 4.0), 13.0f);
  EXPECT_EQ(laneRead(row, 4, -3.0), 10.0f);
  EXPECT_EQ(laneRead(row, 4, kNaN), 10.0f);
  EXPECT_EQ(laneRead(nullptr, 4, 1.0), 0.0f);
  EXPECT_EQ(laneRead(row, 0, 1.0), 0.0f);
}

TEST(Arithmetic, TruncatesTowardsZeroAndSaturates) {
  EXPECT_EQ(truncToInt(2.9), 2);
  EXPECT_EQ(truncToInt(-2.9), -2);
  EXPECT_EQ(truncToInt(kNaN), 0);
  EXPECT_EQ(truncToInt(1e20), INT32_MAX);
  EXPECT_EQ(truncToInt(-1e20), INT32_MIN);
  EXPECT_EQ(clampValue(16.0f, -12.0f, 12.0f), 12.0f);
  EXPECT_EQ(clampValue(-13.0f, -12.0f, 12.0f), -12.0f);
  EXPECT_EQ(clampValue(kNaN, -12.0f, 12.0f), -12.0f);
}

TEST(Arithmetic, UnsignedModuloWrapsNegativeValuesAsWords) {
  EXPECT_EQ(unsignedModulo(13.7, 8.0), 5.0f);
  EXPECT_EQ(unsignedModulo(-1.0, 8.0), 7.0f);  // 2^32 − 1 mod 8
  EXPECT_EQ(unsignedModulo(5.0, 0.0), 0.0f);
  EXPECT_EQ(unsignedModulo(kNaN, 3.0), 0.0f);
}

TEST(StepValues, MuteVelocityAndBendRow) {
  EXPECT_EQ(muteFactor(1.0f), 0.0f);
  EXPECT_EQ(muteFactor(0.0f), 1.0f);
  EXPECT_EQ(velocityScale(0.5f), 63.5f);
  EXPECT_EQ(bendRowSelect(0.0f), 0.0f);
  EXPECT_EQ(bendRowSelect(1.0f), 0.0f);
  EXPECT_EQ(bendRowSelect(2.0f), 1.0f);
  EXPECT_EQ(bendRowSelect(21.0f), 20.0f);
}

}  // namespace
