#include "plugin/lanes/ZoneLoopBarSource.h"

#include <gtest/gtest.h>

#include "foundation/HvZone.h"

namespace {

// Gives handler `pattern` of `container` one zone from `first` to `last`.
void setLoop(HvFloatZoneContainer& container, int pattern, int first, int last) {
  HvFloatZoneHandler* handler = container.handlerAt(pattern);
  HvZone* zone = handler->createZone(0);
  zone->setRange(first, last);
  ASSERT_TRUE(handler->addZone(zone));
}

TEST(ZoneLoopBarSource, ReadsZoneZeroOfThePatternsHandler) {
  HvFloatZoneContainer pitch(nullptr, 0, 16, true);
  HvFloatZoneContainer gate(nullptr, 0, 16, true);
  setLoop(pitch, 2, 4, 11);
  setLoop(gate, 2, 6, 6);
  ZoneLoopBarSource source;
  source.containers[kPitchGroup] = &pitch;
  source.containers[kGateGroup] = &gate;

  LoopBars bars;
  bars.setLoopBarMode(1.0f);
  bars.readFromSource(source, 2);
  EXPECT_EQ(pitch.getCurrentIndex(), 2);
  EXPECT_EQ(pitch.getEditIndex(), 2);
  EXPECT_EQ(bars.family(kPitchGroup).start, 4.0f);
  EXPECT_EQ(bars.family(kPitchGroup).end, 12.0f);
  EXPECT_EQ(bars.family(kPitchGroup).length, 8.0f);
  EXPECT_EQ(bars.family(kGateGroup).length, 1.0f);
  EXPECT_EQ(bars.family(kVelocityGroup).length, 32.0f);  // no container: unchanged

  float first = -1.0f;
  float last = -1.0f;
  EXPECT_FALSE(source.readLoopBar(kVelocityGroup, 2, first, last));
  EXPECT_FALSE(source.readLoopBar(-1, 2, first, last));
  EXPECT_FALSE(source.readLoopBar(kLoopBarGroupCount, 2, first, last));
  EXPECT_EQ(first, -1.0f);
  EXPECT_TRUE(source.readLoopBar(kPitchGroup, 99, first, last));  // held to the last handler
  EXPECT_EQ(first, 0.0f);
}

TEST(ZoneLoopBarSource, AContainerWithoutHandlersReadsNothing) {
  HvFloatZoneContainer empty(nullptr, 0, 0, true);
  ZoneLoopBarSource source;
  source.containers[kLanesGroup] = &empty;
  float first = -1.0f;
  float last = -1.0f;
  EXPECT_FALSE(source.readLoopBar(kLanesGroup, 0, first, last));
}

}  // namespace
