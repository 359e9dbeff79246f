// The lanes' playback inside the plug-in's tick: a held pattern key plays
// the default pattern into the MIDI output, and a bend lane step sends its
// pitch bend at the tick's offset.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/engine/DispatchDueNotes.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

struct Event {
  int tick;
  int status, data1, data2;
  bool operator==(const Event&) const = default;
};

class LanePlaybackTick : public testing_support::SequencerPluginTest {
 protected:
  // Runs `count` ticks, each at offset 7 of its block, and keeps what reached the MIDI output.
  void ticks(int count) {
    for (int k = 0; k < count; ++k, ++tick_) {
      plugin->runSequencerTick(7);
      dispatchDueNotes(plugin->noteQueue, *plugin->voiceManager, plugin->midiOut, 32, 7);
      for (uint32_t i = 0; i < plugin->midiOut.count(); ++i) {
        const VstMidiEvent& e = plugin->midiOut.events()[i];
        EXPECT_EQ(e.deltaFrames, 7);
        events.push_back({tick_, e.midiData[0], e.midiData[1], e.midiData[2]});
      }
      plugin->midiOut.clear();
    }
  }
  std::vector<Event> noteOns() const {
    std::vector<Event> result;
    for (const Event& e : events) {
      if (e.status == 0x90 && e.data2 > 0) result.push_back(e);
    }
    return result;
  }

  std::vector<Event> events;
  int tick_ = 0;
};

TEST_F(LanePlaybackTick, AHeldPatternKeyPlaysTheDefaultPattern) {
  press(0, 40.0f);
  ticks(1380);
  const std::vector<Event> expected = {
      {0, 0x90, 60, 103},   {173, 0x90, 60, 66},  {345, 0x90, 60, 66},  {517, 0x90, 65, 64},
      {690, 0x90, 60, 56},  {862, 0x90, 54, 56},  {1034, 0x90, 56, 76}, {1206, 0x90, 57, 87},
      {1379, 0x90, 60, 103},
  };
  EXPECT_EQ(noteOns(), expected);
  EXPECT_EQ(plugin->lanePlayback.mainStep, 0.0f);
}

TEST_F(LanePlaybackTick, TheRollTableIsConfiguredWithTheModel) {
  HvTableXY& shapes = plugin->sequencerLanes.rollVelocityTable;
  EXPECT_EQ(shapes.getRowCount(), 11);
  EXPECT_EQ(shapes.getCopyKey(), 2151);
  EXPECT_FLOAT_EQ(shapes.getStepInRow(3, 1), 0.733333f);
}

TEST_F(LanePlaybackTick, ABendStepSendsPitchBendsAtTheTicksOffset) {
  HvListLine& bends = plugin->sequencerLanes.pitchBendLane;
  bends.currentRow.store(4);
  bends.setStep(1, 2.0f);  // curve row 1, falling from 1
  press(0, 40.0f);
  ticks(700);
  std::vector<Event> pitchBends;
  for (const Event& e : events) {
    if (e.status == 0xE0) pitchBends.push_back(e);
  }
  ASSERT_FALSE(pitchBends.empty());
  EXPECT_GE(pitchBends.front().tick, 173);
  EXPECT_EQ(pitchBends.back().data2, 64);  // back at rest
  for (const Event& e : pitchBends) EXPECT_EQ(e.data1, 0);
}

}  // namespace
