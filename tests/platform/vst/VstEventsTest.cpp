#include <gtest/gtest.h>

#include "platform/vst/VstEvents.h"
#include "tests/support/VstEventList.h"

namespace {

TEST(VstEvents, TheListBuilderMakesRealTimeMidiEventsInOrder) {
  testing_support::VstEventList builder;
  builder.midi(0x90, 60, 100, 5).nullEvent().midi(0xB0, 123, 0);
  VstEvents* list = builder.events();
  ASSERT_EQ(list->numEvents, 3);
  const auto* first = reinterpret_cast<const VstMidiEvent*>(list->events[0]);
  EXPECT_EQ(first->type, kVstMidiType);
  EXPECT_EQ(first->byteSize, 32);
  EXPECT_EQ(first->flags, kVstMidiEventIsRealtime);
  EXPECT_EQ(first->deltaFrames, 5);
  EXPECT_EQ(first->midiData[0], 0x90);
  EXPECT_EQ(first->midiData[1], 60);
  EXPECT_EQ(first->midiData[2], 100);
  EXPECT_EQ(first->midiData[3], 0);
  EXPECT_EQ(list->events[1], nullptr);
  EXPECT_EQ(reinterpret_cast<const VstMidiEvent*>(list->events[2])->midiData[1], 123);
}

}  // namespace
