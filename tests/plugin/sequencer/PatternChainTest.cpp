#include "plugin/sequencer/PatternChain.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

class ChainLanes : public PatternChainSource {
 public:
  float slotPattern(int slot) const override { return patterns[static_cast<size_t>(slot)]; }
  float slotRepeats(int slot) const override { return repeats[static_cast<size_t>(slot)]; }
  bool slotRange(float& first, float& last) const override {
    if (!hasRange) return false;
    first = rangeFirst;
    last = rangeLast;
    return true;
  }

  std::array<float, kSlotCount> patterns{};
  std::array<float, kSlotCount> repeats{};
  bool hasRange = true;
  float rangeFirst = 0.0f;
  float rangeLast = 7.0f;
};

// The chain over a step sequence: one tick per step, each with a new parity.
class PatternChainTest : public ::testing::Test {
 protected:
  PatternChainTest() {
    in.patternSeqOn = 1.0f;
    in.playButton = 1.0f;
  }

  std::vector<int> patternsOverSteps(int steps) {
    std::vector<int> played;
    for (int step = 0; step < steps; ++step) {
      in.positionOdd = static_cast<float>(step % 2);
      played.push_back(chain.run(in, lanes));
      // A few ticks within the step change nothing.
      for (int k = 0; k < 3; ++k) EXPECT_EQ(chain.run(in, lanes), played.back());
    }
    return played;
  }

  ChainLanes lanes;
  ChainInputs in;
  PatternChain chain;
};

TEST_F(PatternChainTest, FourStepSlotsPlayTheirPatternsInTurn) {
  lanes.patterns = {4, 1, 4, 1, 9, 9, 9, 9};
  lanes.rangeLast = 3.0f;
  in.slotSteps = 4.0f;
  EXPECT_EQ(patternsOverSteps(16), (std::vector<int>{4, 4, 4, 4, 1, 1, 1, 1, 4, 4, 4, 4, 1, 1, 1, 1}));
}

TEST_F(PatternChainTest, ARepeatCountHoldsItsSlotLonger) {
  lanes.patterns = {4, 1, 4, 1, 9, 9, 9, 9};
  lanes.repeats[0] = 1.0f;
  lanes.rangeLast = 1.0f;
  in.slotSteps = 4.0f;
  EXPECT_EQ(patternsOverSteps(14), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 4, 4}));
}

TEST_F(PatternChainTest, ARangeFromAFileOrNoRangeStaysInsideTheSlots) {
  lanes.patterns = {0, 1, 2, 3, 4, 5, 6, 7};
  struct Case {
    bool hasRange;
    float first, last;
    std::vector<int> expected;
  };
  const std::vector<Case> cases{
      {false, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 0}},
      {true, 5, 2, {5, 5, 5}},             // last before first: one slot
      {true, -3, 40, {0, 1, 2, 3, 4, 5, 6, 7, 0}},
      {true, 6.7f, 7.9f, {6, 7, 6}},      // fractional ends truncate
      {true, NAN, NAN, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    PatternChain fresh;
    chain = fresh;
    lanes.hasRange = c.hasRange;
    lanes.rangeFirst = c.first;
    lanes.rangeLast = c.last;
    EXPECT_EQ(patternsOverSteps(static_cast<int>(c.expected.size())), c.expected) << c.first << ".." << c.last;
  }
}

TEST_F(PatternChainTest, PatternValuesBeyondTheSixteenPatternsPlayClamped) {
  lanes.patterns = {20, -3, NAN, 15.9f, 0, 0, 0, 0};
  lanes.rangeLast = 3.0f;
  EXPECT_EQ(patternsOverSteps(4), (std::vector<int>{15, 0, 0, 15}));
}

TEST_F(PatternChainTest, WithoutTheChainTheKeysPatternPlaysAndTheLockHoldsThePickedOne) {
  in.patternSeqOn = 0.0f;
  in.keySelectedPattern = 4.0f;
  in.pickedPattern = 9.0f;
  EXPECT_EQ(chain.run(in, lanes), 4);
  in.lockButton = 1.0f;
  EXPECT_EQ(chain.run(in, lanes), 9);
  in.lockButton = 0.0f;
  EXPECT_EQ(chain.run(in, lanes), 9);
  in.keySelectedPattern = 2.0f;
  EXPECT_EQ(chain.run(in, lanes), 9);
  in.lockButton = 1.0f;  // the next click unlocks
  EXPECT_EQ(chain.run(in, lanes), 2);
}

TEST_F(PatternChainTest, StoppedTheChainStandsAtItsFirstSlotAndRestartsThere) {
  lanes.patterns = {3, 5, 0, 0, 0, 0, 0, 0};
  lanes.rangeLast = 1.0f;
  in.slotSteps = 1.0f;
  EXPECT_EQ(patternsOverSteps(2), (std::vector<int>{3, 5}));
  in.playButton = 0.0f;
  EXPECT_EQ(chain.run(in, lanes), 3);
  in.playButton = 1.0f;
  EXPECT_EQ(chain.run(in, lanes), 3);
}

}  // namespace
