#include "plugin/sequencer/SequencerLaneLinks.h"

#include <gtest/gtest.h>

#include "foundation/HvZone.h"
#include "widgets/lanes/HvListLine.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

TEST(LaneChainSource, ReadsTheSlotsAndZoneZeroOfTheFirstHandler) {
  HvListLine patterns(nullptr, 8, 1, true);
  HvListLine repeats(nullptr, 8, 1, true);
  HvFloatZoneContainer loopBar(nullptr, 0, 8, true);
  patterns.setStep(3, 4.0f);
  repeats.setStep(3, 2.0f);
  LaneChainSource source(patterns, repeats, loopBar);
  EXPECT_EQ(source.slotPattern(3), 4.0f);
  EXPECT_EQ(source.slotRepeats(3), 2.0f);
  EXPECT_EQ(source.slotPattern(9), 0.0f);

  float first = -1.0f;
  float last = -1.0f;
  EXPECT_FALSE(source.slotRange(first, last));  // no zone yet

  HvFloatZoneHandler* other = loopBar.handlerAt(5);
  HvZone* elsewhere = other->createZone(0);
  elsewhere->setRange(4, 6);
  ASSERT_TRUE(other->addZone(elsewhere));
  EXPECT_FALSE(source.slotRange(first, last));  // only the first handler counts

  HvFloatZoneHandler* handler = loopBar.handlerAt(0);
  HvZone* zone = handler->createZone(0);
  zone->setRange(1, 3);
  ASSERT_TRUE(handler->addZone(zone));
  ASSERT_TRUE(source.slotRange(first, last));
  EXPECT_EQ(first, 1.0f);
  EXPECT_EQ(last, 3.0f);
}

TEST(LanePitchRecorder, WritesTheCurrentPatternsRowAtTheGivenStep) {
  HvTableXY pitch(nullptr, 32, 0, true);
  pitch.setRowCount(16);
  std::atomic<int> pattern{4};
  float playing = 7.0f;
  LanePitchRecorder recorder(pitch, pattern, &playing);
  EXPECT_EQ(recorder.playingPitchStep(), 7.0f);
  recorder.recordPitch(7, -5.0f);
  EXPECT_EQ(pitch.getStepInRow(7, 4), -5.0f);
  EXPECT_EQ(pitch.getStepInRow(7, 0), 0.0f);
  LanePitchRecorder unplaced(pitch, pattern, nullptr);
  EXPECT_EQ(unplaced.playingPitchStep(), 0.0f);
}

}  // namespace
