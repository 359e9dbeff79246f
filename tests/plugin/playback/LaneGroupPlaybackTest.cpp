#include "plugin/playback/LaneGroupPlayback.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "foundation/HvZone.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
enum Mode { kForward, kBackward, kRandom, kEach2nd, kEach3rd, kEach4th };

struct GroupFixture : testing::Test {
  GroupFixture() {
    candidates.init(12287);  // the velocity group's seed
    for (int pattern = 0; pattern < 16; ++pattern) setZone(pattern, 0, 7);
  }

  void setZone(int pattern, int low, int high) {
    HvFloatZoneHandler* handler = loopBar.handlerAt(pattern);
    handler->clearZones(false);
    HvZone* zone = handler->createZone(0);
    zone->setRange(low, high);
    handler->addZone(zone);
  }
  // Zone 0 as a file might leave it, written straight into the key tables.
  void setRawZone(int pattern, float low, float high) {
    loopBar.handlerAt(pattern)->lowKeys[0].store(low);
    loopBar.handlerAt(pattern)->highKeys[0].store(high);
  }
  void setMode(Mode m) { mode.storeDerived(static_cast<float>(m), m); }

  // The play positions for step counts first..last (one tick each), in individual loop-bar mode.
  std::vector<int> walk(int first, int last, float pattern = 4.0f) {
    std::vector<int> positions;
    for (int n = first; n <= last; ++n) {
      group.evaluate({.stepCount = static_cast<double>(n), .pattern = pattern, .loopBarMode = 1.0f});
      positions.push_back(static_cast<int>(group.playPosition));
    }
    return positions;
  }

  HvSystemInfo system{4, nullptr, nullptr};
  HvFloatZoneContainer loopBar{&system, 0, 16, true};
  ParameterRecord mode;
  PlaybackModeSelector candidates;
  LaneGroupPlayback group{&loopBar, mode, candidates};
};

TEST_F(GroupFixture, ANewGroupPlaysItsLoopForward) {
  EXPECT_EQ(walk(0, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(group.length, 8.0f);
  EXPECT_EQ(group.rangeFrom, 0.0f);
  EXPECT_EQ(group.rangeTo, 8.0f);
}

TEST_F(GroupFixture, PlaybackModesOverOneCycle) {
  struct Case {
    Mode mode;
    int low, high;
    std::vector<int> positions;
  };
  const Case cases[] = {
      {kBackward, 0, 7, {7, 6, 5, 4, 3, 2, 1, 0}},
      {kEach2nd, 0, 7, {0, 2, 4, 6, 0, 2, 4, 6}},
      {kEach3rd, 0, 7, {0, 3, 6, 1, 4, 7, 2, 5}},
      {kEach4th, 0, 7, {0, 4, 0, 4, 0, 4, 0, 4}},
      {kEach2nd, 6, 12, {6, 8, 10, 12, 7, 9, 11}},
  };
  for (const Case& c : cases) {
    setMode(c.mode);
    setZone(4, c.low, c.high);
    const int length = c.high - c.low + 1;
    walk(1, length);  // the loop latches at the first step above 0
    EXPECT_EQ(walk(length, 2 * length - 1), c.positions) << c.mode << " " << c.low << ".." << c.high;
  }
}

TEST_F(GroupFixture, RandomDrawsOncePerNewPosition) {
  setMode(kRandom);
  walk(0, 0);
  walk(1, 1);  // the first draw: 12287 · 16807 · 2⁻³¹ ≈ 0.0962 selects loop step 0
  EXPECT_NEAR(group.randomDraw, 0.0962, 1e-4);
  EXPECT_EQ(group.playPosition, 0.0f);
  const int32_t state = candidates.random.state;
  walk(1, 1);  // the same position: no new draw
  EXPECT_EQ(candidates.random.state, state);

  ParameterRecord gateMode;
  gateMode.storeDerived(2.0f, 2);
  PlaybackModeSelector gateCandidates;
  gateCandidates.init(27753);
  LaneGroupPlayback gate{&loopBar, gateMode, gateCandidates};
  gate.evaluate({.stepCount = 0.0, .pattern = 4.0f, .loopBarMode = 1.0f});
  gate.evaluate({.stepCount = 1.0, .pattern = 4.0f, .loopBarMode = 1.0f});
  EXPECT_NEAR(gate.randomDraw, 0.2172, 1e-4);
  EXPECT_EQ(gate.playPosition, 1.0f);
}

TEST_F(GroupFixture, GlobalModeFollowsThePitchGroup) {
  setMode(kEach3rd);
  setZone(4, 6, 12);
  for (int n = 0; n < 10; ++n) {
    group.evaluate({.stepCount = static_cast<double>(n), .pattern = 4.0f, .loopBarMode = 0.0f,
                    .globalPlayPosition = static_cast<float>(n % 5), .globalFrom = 0.0f, .globalTo = 5.0f});
    EXPECT_EQ(group.playPosition, static_cast<float>(n % 5)) << n;
  }
  EXPECT_EQ(group.rangeFrom, 0.0f);
  EXPECT_EQ(group.rangeTo, 5.0f);
}

TEST_F(GroupFixture, TheLoopLatchesOnlyWhenTheStepCountMovesOnAboveZero) {
  walk(1, 3);
  setZone(4, 10, 13);
  walk(3, 3);  // the same step: the loop stays
  EXPECT_EQ(group.loopStart, 0.0f);
  walk(0, 0);  // step count 0: the previous loop stays
  EXPECT_EQ(group.loopStart, 0.0f);
  EXPECT_EQ(walk(1, 1), (std::vector<int>{11}));
  EXPECT_EQ(group.length, 4.0f);
  // A pattern change reads the other pattern's zone at the next step.
  setZone(7, 2, 3);
  EXPECT_EQ(walk(2, 3, 7.0f), (std::vector<int>{2, 3}));
}

TEST_F(GroupFixture, ZonesFromFilesPlayClampedInsideTheRow) {
  struct Case {
    float low, high, pattern;
    float start, length;
  };
  const Case cases[] = {
      {9.0f, 3.0f, 4.0f, 9.0f, 1.0f},      // high below low
      {2.5f, 5.75f, 4.0f, 2.0f, 4.0f},     // fractions
      {-8.0f, 70.0f, 4.0f, 0.0f, 32.0f},   // beyond the row
      {40.0f, 50.0f, 4.0f, 31.0f, 1.0f},
      {kNaN, kNaN, 4.0f, 0.0f, 1.0f},
      {3.0f, 5.0f, 20.0f, 0.0f, 32.0f},    // no handler for pattern 20: the whole row
      {3.0f, 5.0f, kNaN, 3.0f, 3.0f},      // NaN pattern reads pattern 0
  };
  for (const Case& c : cases) {
    LaneGroupPlayback fresh{&loopBar, mode, candidates};
    setRawZone(4, c.low, c.high);
    setRawZone(0, c.low, c.high);
    for (int n = 1; n <= 70; ++n) {
      fresh.evaluate({.stepCount = static_cast<double>(n), .pattern = c.pattern, .loopBarMode = 1.0f});
      ASSERT_GE(fresh.playPosition, 0.0f);
      ASSERT_LE(fresh.playPosition, 31.0f);
    }
    EXPECT_EQ(fresh.loopStart, c.start) << c.low << ".." << c.high << " @" << c.pattern;
    EXPECT_EQ(fresh.length, c.length) << c.low << ".." << c.high << " @" << c.pattern;
  }
  setMode(kEach4th);
  group.evaluate({.stepCount = kNaN, .pattern = 4.0f, .loopBarMode = 1.0f});
  EXPECT_LE(group.playPosition, 31.0f);
  mode.storeDerived(kNaN, 0);  // a NaN mode plays forward
  group.evaluate({.stepCount = 70.0, .pattern = 4.0f, .loopBarMode = 1.0f});
  EXPECT_LE(group.playPosition, 31.0f);
}

// Between two moves of the step count the group skips its work; each of the
// inputs it watches must still move the position at once, and a repeated
// tick must leave every field and the generator as they were.
TEST_F(GroupFixture, WithTheStepCountStillEachWatchedInputMovesThePositionAtOnce) {
  setZone(4, 2, 9);
  walk(1, 5);
  const LaneGroupInputs still{.stepCount = 5.0, .pattern = 4.0f, .loopBarMode = 1.0f, .globalPlayPosition = 20.0f};
  group.evaluate(still);
  EXPECT_EQ(group.playPosition, 7.0f);  // (5 mod 8) + 2

  struct Case {
    const char* change;
    Mode mode;
    LaneGroupInputs in;
    float position;
  };
  const Case cases[] = {
      {"backward", kBackward, still, 4.0f},  // (7 − 5) + 2
      {"each 2nd", kEach2nd, still, 4.0f},   // (10 mod 8) + 2
      {"global mode", kForward, {.stepCount = 5.0, .pattern = 4.0f, .loopBarMode = 0.0f, .globalPlayPosition = 20.0f}, 20.0f},
      {"global position", kForward, {.stepCount = 5.0, .pattern = 4.0f, .loopBarMode = 0.0f, .globalPlayPosition = 3.0f}, 3.0f},
      {"own loop again", kForward, still, 7.0f},
  };
  for (const Case& c : cases) {
    setMode(c.mode);
    group.evaluate(c.in);
    EXPECT_EQ(group.playPosition, c.position) << c.change;
  }

  setMode(kRandom);
  group.evaluate(still);
  const int32_t state = candidates.random.state;
  const float position = group.playPosition;
  const float draw = group.randomDraw;
  for (int tick = 0; tick < 3; ++tick) group.evaluate(still);
  EXPECT_EQ(candidates.random.state, state);
  EXPECT_EQ(group.playPosition, position);
  EXPECT_EQ(group.randomDraw, draw);
  EXPECT_EQ(group.loopStart, 2.0f);
  EXPECT_EQ(group.length, 8.0f);
  // A zone edit waits for the next step count, as before.
  setZone(4, 0, 3);
  group.evaluate(still);
  EXPECT_EQ(group.loopStart, 2.0f);
  group.evaluate({.stepCount = 6.0, .pattern = 4.0f, .loopBarMode = 1.0f});
  EXPECT_EQ(group.loopStart, 0.0f);
  EXPECT_EQ(group.length, 4.0f);
}

}  // namespace
