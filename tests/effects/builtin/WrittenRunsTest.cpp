#include "effects/builtin/WrittenRuns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Answer = WrittenRuns::Answer;

// Writes counted back from the latest (age 1): 30 of 2.0, 10 unknown, 50 of 1.0, 20 of 2.0.
WrittenRuns fourRuns() {
  WrittenRuns runs;
  runs.add(1.0f, 20);  // merged into one run of 50 with the next 30
  runs.add(1.0f, 30);
  runs.addUnknown(6);
  runs.addUnknown(4);
  runs.add(2.0f, 30);
  return runs;
}

TEST(WrittenRuns, AnswersFromTheRunsAStretchFallsIn) {
  struct Case {
    uint32_t youngest, oldest;
    float value;
    Answer answer;
  };
  const Case cases[] = {
      {1, 30, 2.0f, Answer::held},        // the whole newest run
      {5, 12, 2.0f, Answer::held},
      {5, 12, 1.0f, Answer::notHeld},     // another value
      {25, 35, 2.0f, Answer::unknown},    // runs on into the unknown writes
      {31, 40, 1.0f, Answer::unknown},    // within them
      {41, 90, 1.0f, Answer::held},       // the older run, merged from two adds
      {85, 95, 1.0f, Answer::unknown},    // past the oldest write
      {91, 91, 1.0f, Answer::unknown},
      {0, 5, 2.0f, Answer::unknown},      // no age 0
      {12, 5, 2.0f, Answer::unknown},     // the wrong way round
  };
  for (const Case& c : cases) {
    WrittenRuns runs = fourRuns();
    EXPECT_EQ(runs.holds(c.youngest, c.oldest, c.value), c.answer) << c.youngest << ".." << c.oldest;
  }
}

TEST(WrittenRuns, AStretchAcrossTwoKnownRunsIsNotHeld) {
  WrittenRuns runs;
  runs.add(1.0f, 10);
  runs.add(2.0f, 10);
  EXPECT_EQ(runs.holds(5, 15, 2.0f), Answer::notHeld);
  EXPECT_EQ(runs.holds(5, 15, 1.0f), Answer::notHeld);
  EXPECT_EQ(runs.holds(11, 20, 1.0f), Answer::held);
}

TEST(WrittenRuns, ComparesBitsSoSignedZerosDifferAndNaNMatchesItself) {
  WrittenRuns runs;
  runs.add(0.0f, 8);
  EXPECT_EQ(runs.holds(1, 8, -0.0f), Answer::notHeld);
  runs.add(NAN, 8);
  EXPECT_EQ(runs.holds(1, 8, NAN), Answer::held);
  EXPECT_EQ(runs.holds(9, 16, 0.0f), Answer::held);
}

TEST(WrittenRuns, FollowsAReadMovingOnWithTheWritesAndOnesGoingBack) {
  WrittenRuns runs;
  // Two values taking turns every 100 writes, asked about 150 writes back after each call of 25.
  const auto valueOf = [](uint64_t write) { return (write / 100) % 2 == 0 ? 1.0f : 2.0f; };
  uint64_t written = 0;
  for (int call = 0; call < 400; ++call) {
    for (int i = 0; i < 25; ++i) runs.add(valueOf(written++), 1);
    if (written < 150) continue;
    const uint64_t from = written - 150;
    const Answer expected = valueOf(from) == valueOf(from + 9) ? Answer::held : Answer::notHeld;
    EXPECT_EQ(runs.holds(141, 150, valueOf(from)), expected) << "call " << call;
  }
  // 10000 writes in runs of 100: the 32 kept reach 3200 writes back.
  EXPECT_EQ(runs.holds(3150, 3160, valueOf(written - 3160)), Answer::held);
  EXPECT_EQ(runs.holds(3195, 3205, valueOf(written - 3195)), Answer::unknown);
  EXPECT_EQ(runs.holds(1, 10, valueOf(written - 1)), Answer::held);
  EXPECT_EQ(runs.holds(3101, 3200, valueOf(written - 3200)), Answer::held);
}

TEST(WrittenRuns, ClearForgetsEverythingAndCountingGoesOn) {
  WrittenRuns runs = fourRuns();
  runs.clear();
  EXPECT_EQ(runs.holds(1, 5, 2.0f), Answer::unknown);
  EXPECT_FALSE(runs.latestHold(2.0f, 1));
  runs.add(3.0f, 4);
  EXPECT_EQ(runs.holds(1, 4, 3.0f), Answer::held);
  EXPECT_EQ(runs.holds(1, 5, 3.0f), Answer::unknown);
}

TEST(WrittenRuns, LatestHoldWantsTheNewestRunKnownAndLongEnough) {
  WrittenRuns runs = fourRuns();
  EXPECT_TRUE(runs.latestHold(2.0f, 30));
  EXPECT_FALSE(runs.latestHold(2.0f, 31));
  EXPECT_FALSE(runs.latestHold(1.0f, 1));
  runs.addUnknown(1);
  EXPECT_FALSE(runs.latestHold(2.0f, 1));
}

}  // namespace
