#include "plugin/lanes/LoopBars.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Zone containers as the loop bars see them: per group and pattern a first and last step.
class FakeLoopBarSource : public LoopBarSource {
 public:
  bool readLoopBar(int group, int pattern, float& firstStep, float& lastStep) override {
    ++reads;
    lastPattern = pattern;
    if (!present[group]) return false;
    firstStep = first[group];
    lastStep = last[group];
    return true;
  }

  std::array<bool, kLoopBarGroupCount> present{};
  std::array<float, kLoopBarGroupCount> first{};
  std::array<float, kLoopBarGroupCount> last{};
  int reads = 0;
  int lastPattern = -1;
};

TEST(LoopBars, StartEqualToEndGivesLengthOne) {
  LoopBars bars;
  bars.setLoopBarMode(1.0f);
  bars.setOwnLoopBar(kGateGroup, 5.0f, 5.0f);
  const LoopBarFamily& gate = bars.family(kGateGroup);
  EXPECT_EQ(gate.width, 0.0f);
  EXPECT_EQ(gate.length, 1.0f);
  EXPECT_EQ(gate.lastIndex, 0.0f);
  bars.setRandomMagnitude(kGateGroup, 0.5f);
  EXPECT_EQ(gate.randomPosition, 0.5f);
}

TEST(LoopBars, DerivesWidthLengthLastIndexAndRandomPosition) {
  LoopBars bars;
  bars.setLoopBarMode(1.0f);
  bars.setRandomMagnitude(kVelocityGroup, 0.25f);
  bars.setOwnLoopBar(kVelocityGroup, 4.0f, 12.0f);
  const LoopBarFamily& velocity = bars.family(kVelocityGroup);
  EXPECT_EQ(velocity.start, 4.0f);
  EXPECT_EQ(velocity.end, 12.0f);
  EXPECT_EQ(velocity.width, 8.0f);
  EXPECT_EQ(velocity.length, 8.0f);
  EXPECT_EQ(velocity.lastIndex, 7.0f);
  EXPECT_EQ(velocity.randomPosition, 2.0f);  // follows a new length
}

TEST(LoopBars, ModeZeroMakesEveryGroupFollowThePitchGroup) {
  LoopBars bars;
  bars.setLoopBarMode(1.0f);
  bars.setOwnLoopBar(kPitchGroup, 0.0f, 16.0f);
  for (int group = 1; group < kLoopBarGroupCount; ++group) bars.setOwnLoopBar(group, 2.0f + group, 20.0f);
  EXPECT_EQ(bars.family(kFirstModulationTrack + 7).start, 13.0f);

  bars.setLoopBarMode(0.0f);
  for (int group = 0; group < kLoopBarGroupCount; ++group) {
    EXPECT_EQ(bars.family(group).start, 0.0f) << group;
    EXPECT_EQ(bars.family(group).end, 16.0f) << group;
    EXPECT_EQ(bars.family(group).length, 16.0f) << group;
  }

  // A change of the pitch loop fans out at once; a group's own change stays its own.
  bars.setOwnLoopBar(kPitchGroup, 8.0f, 8.0f);
  bars.setOwnLoopBar(kLanesGroup, 1.0f, 3.0f);
  for (int group = 0; group < kLoopBarGroupCount; ++group) {
    EXPECT_EQ(bars.family(group).start, 8.0f) << group;
    EXPECT_EQ(bars.family(group).length, 1.0f) << group;
  }

  bars.setLoopBarMode(1.0f);  // back to the groups' own loops, which were kept
  EXPECT_EQ(bars.family(kLanesGroup).start, 1.0f);
  EXPECT_EQ(bars.family(kLanesGroup).length, 2.0f);
  EXPECT_EQ(bars.family(kGateGroup).start, 5.0f);
}

TEST(LoopBars, ReadsTheZonesOfThePatternOnALoopReset) {
  LoopBars bars;
  bars.setLoopBarMode(1.0f);
  FakeLoopBarSource source;
  source.present[kPitchGroup] = true;
  source.first[kPitchGroup] = 2.0f;
  source.last[kPitchGroup] = 9.0f;  // the zone's last step is inclusive
  source.present[kGateGroup] = true;
  source.first[kGateGroup] = 4.0f;
  source.last[kGateGroup] = 4.0f;

  EXPECT_FALSE(bars.refreshOnLoopReset(0.0f, source, 3));
  EXPECT_EQ(source.reads, 0);
  EXPECT_TRUE(bars.refreshOnLoopReset(1.0f, source, 3));
  EXPECT_EQ(source.reads, kLoopBarGroupCount);
  EXPECT_EQ(source.lastPattern, 3);
  EXPECT_EQ(bars.family(kPitchGroup).start, 2.0f);
  EXPECT_EQ(bars.family(kPitchGroup).end, 10.0f);
  EXPECT_EQ(bars.family(kGateGroup).length, 1.0f);
  EXPECT_EQ(bars.family(kVelocityGroup).length, 32.0f);  // no loop bar read: the whole pattern stays

  EXPECT_FALSE(bars.refreshOnLoopReset(1.0f, source, 3));  // unchanged: no read
  EXPECT_FALSE(bars.refreshOnLoopReset(-1.0f, source, 3));
  EXPECT_TRUE(bars.refreshOnLoopReset(2.0f, source, 4));
  EXPECT_EQ(source.reads, 2 * kLoopBarGroupCount);
}

TEST(LoopBars, GroupsOutsideTheTwelveAreIgnoredAndHeld) {
  LoopBars bars;
  bars.setOwnLoopBar(-1, 3.0f, 4.0f);
  bars.setOwnLoopBar(kLoopBarGroupCount, 3.0f, 4.0f);
  bars.setRandomMagnitude(99, 1.0f);
  EXPECT_EQ(&bars.family(-5), &bars.family(kPitchGroup));
  EXPECT_EQ(&bars.family(40), &bars.family(kLoopBarGroupCount - 1));
  EXPECT_EQ(bars.family(kPitchGroup).start, 0.0f);
}

}  // namespace
