// The engine state beside the transport and performance controls: the
// playback-mode selectors, the shared retrigger generator, the random lane's
// targets, the mouse areas' values and the change caches.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "foundation/HvMouseAreaChunk.h"
#include "plugin/model/TransportModelValues.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PlaybackModeSelector, PicksThePositionOfEachModeAndRepeatsTimesFourPastTheLast) {
  PlaybackModeSelector selector;
  selector.init(18007);
  EXPECT_EQ(selector.random.state, 18007);
  EXPECT_EQ(selector.randomScale, 1.0f);
  selector.position = 1.0f;
  selector.backwardPosition = 2.0f;
  selector.randomPosition = 3.0f;
  selector.doublePosition = 4.0f;
  selector.triplePosition = 5.0f;
  selector.quadruplePosition = 6.0f;

  struct Case {
    float mode;
    float position;
  };
  const Case cases[] = {
      {0.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}, {3.0f, 4.0f}, {4.0f, 5.0f}, {5.0f, 6.0f},
      {6.0f, 6.0f},                // entry 6 is the times-4 position again
      {2.9999999f, 4.0f},          // trunc(mode + 1e-7): just below a choice counts as it
      {1.5f, 2.0f},   {9.0f, 6.0f}, {-1.0f, 1.0f}, {kNaN, 1.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(selector.selectedPosition(c.mode), c.position) << c.mode;
}

TEST(PlaybackModeSelector, InitStartsEveryPositionAtZeroAgain) {
  PlaybackModeSelector selector;
  selector.init(1);
  selector.position = selector.quadruplePosition = selector.randomScale = 7.0f;
  selector.init(27753);
  for (float mode = 0.0f; mode < 7.0f; mode += 1.0f) EXPECT_EQ(selector.selectedPosition(mode), 0.0f);
  EXPECT_EQ(selector.randomScale, 1.0f);
  EXPECT_EQ(selector.random.state, 27753);
}

TEST(SharedParkMillerRandom, FollowsTheParkMillerSequenceFromItsSeed) {
  SharedParkMillerRandom random;
  random.seed(31107);
  EXPECT_EQ(random.next(), static_cast<float>(522815349.0 * std::ldexp(1.0, -31)));
  EXPECT_EQ(random.state.load(), 522815349);
  ParkMillerRandom plain(522815349);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random.next(), plain.next());
}

TEST(SharedParkMillerRandom, CallersOnTwoThreadsEachGetTheirOwnStep) {
  constexpr int kSteps = 20000;
  SharedParkMillerRandom random;
  random.seed(31107);
  std::vector<float> first, second;
  std::thread a([&] {
    for (int i = 0; i < kSteps; ++i) first.push_back(random.next());
  });
  std::thread b([&] {
    for (int i = 0; i < kSteps; ++i) second.push_back(random.next());
  });
  a.join();
  b.join();

  // Together they drew exactly the first 2·kSteps values of the sequence.
  ParkMillerRandom plain(31107);
  for (int i = 0; i < 2 * kSteps; ++i) plain.next();
  EXPECT_EQ(random.state.load(), plain.state);
  std::multiset<float> drawn(first.begin(), first.end());
  drawn.insert(second.begin(), second.end());
  ParkMillerRandom replay(31107);
  std::multiset<float> expected;
  for (int i = 0; i < 2 * kSteps; ++i) expected.insert(replay.next());
  EXPECT_EQ(drawn, expected);
}

TEST(RandomTargets, StoresIntoTheChosenTargetHeldToTheTable) {
  RandomTargets targets;
  targets.init();
  for (int k = 0; k < RandomTargets::kCount; ++k) EXPECT_EQ(targets.value(k), 0.0f);

  struct Case {
    float choice;
    int target;
  };
  const Case cases[] = {{0.0f, 0}, {3.7f, 3}, {16.0f, 16}, {17.0f, 17}, {40.0f, 17}, {-2.0f, 0}, {kNaN, 0}};
  for (const Case& c : cases) {
    targets.init();
    targets.store(c.choice, 0.25f);
    for (int k = 0; k < RandomTargets::kCount; ++k) {
      EXPECT_EQ(targets.value(k), k == c.target ? 0.25f : 0.0f) << "choice " << c.choice << " target " << k;
    }
  }
  EXPECT_EQ(targets.value(-1), targets.value(0));
  EXPECT_EQ(targets.value(99), targets.value(17));
}

TEST(MouseAreaValues, TheAreasRecordStandsForItsSixValuesInOrder) {
  MouseAreaValues values;
  HvMouseAreaChunk area;
  values.linkTo(area);
  for (int i = 0; i < MouseAreaValues::kCount; ++i) {
    EXPECT_EQ(values.values[static_cast<std::size_t>(i)], 0.0f);
    EXPECT_EQ(area.targets[static_cast<std::size_t>(i)], &values.values[static_cast<std::size_t>(i)]);
  }
}

TEST(ChangeCaches, ResetMarksEveryInputNotYetSeen) {
  ChangeCaches caches;
  caches.inputs[5].store(0.0f);
  caches.reset();
  for (const auto& input : caches.inputs) EXPECT_EQ(input.load(), -1234.1234130859375f);
}

}  // namespace
