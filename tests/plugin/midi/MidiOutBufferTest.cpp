#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "plugin/midi/MidiOutBuffer.h"

namespace {

using Bytes = std::array<int, 3>;

/** The three MIDI bytes of event `i` of the committed list, read as a host reads it. */
Bytes hostBytes(MidiOutBuffer& buffer, int i) {
  const auto* midi = reinterpret_cast<const VstMidiEvent*>(buffer.block()->events[i]);
  return {midi->midiData[0], midi->midiData[1], midi->midiData[2]};
}

Bytes recordBytes(const VstMidiEvent& event) { return {event.midiData[0], event.midiData[1], event.midiData[2]}; }

TEST(MidiOutBuffer, BuildsOneListOfPresetRecords) {
  MidiOutBuffer buffer;
  ASSERT_EQ(buffer.capacity(), 256u);
  EXPECT_EQ(buffer.count(), 0u);
  VstEvents* block = buffer.block();
  EXPECT_EQ(block->numEvents, 0);
  EXPECT_EQ(block->reserved, 0);
  for (uint32_t i = 0; i < buffer.capacity(); ++i) {
    ASSERT_EQ(reinterpret_cast<VstMidiEvent*>(block->events[i]), buffer.events() + i) << i;
    const VstMidiEvent& record = buffer.events()[i];
    EXPECT_EQ(record.type, kVstMidiType);
    EXPECT_EQ(record.byteSize, 32);
    EXPECT_EQ(record.deltaFrames, 0);
    EXPECT_EQ(record.flags, 0);
    EXPECT_EQ(recordBytes(record), (Bytes{0, 0, 0}));
  }
  EXPECT_EQ(block->events[buffer.capacity()], nullptr) << "the spare pointer stays null";
}

TEST(MidiOutBuffer, AddMidiEventFillsTheNextRecordWithTheChannelInTheStatus) {
  MidiOutBuffer buffer;
  buffer.addMidiEvent(17, 0x90, 60, 100, 0);
  buffer.addMidiEvent(-3, 0x80, 61, 0, 19);  // channel taken mod 16
  ASSERT_EQ(buffer.count(), 2u);
  EXPECT_EQ(buffer.events()[0].deltaFrames, 17);
  EXPECT_EQ(recordBytes(buffer.events()[0]), (Bytes{0x90, 60, 100}));
  EXPECT_EQ(buffer.events()[1].deltaFrames, -3);
  EXPECT_EQ(recordBytes(buffer.events()[1]), (Bytes{0x83, 61, 0}));
  EXPECT_EQ(buffer.events()[1].type, kVstMidiType);
  EXPECT_EQ(buffer.events()[1].midiData[3], 0);
}

struct ControllerCase {
  int controller;
  int value;
  int channel;
  bool sent;
  Bytes bytes;
};

void PrintTo(const ControllerCase& c, std::ostream* out) {
  *out << "controller " << c.controller << ", value " << c.value << ", channel " << c.channel
       << (c.sent ? ", sent" : ", dropped");
}

class MidiOutBufferController : public testing::TestWithParam<ControllerCase> {};

TEST_P(MidiOutBufferController, SendsTheMessageOfItsControllerNumber) {
  const ControllerCase c = GetParam();
  MidiOutBuffer buffer;
  buffer.addControllerEvent(9, static_cast<uint8_t>(c.controller), static_cast<uint8_t>(c.value),
                            static_cast<uint8_t>(c.channel));
  ASSERT_EQ(buffer.count(), c.sent ? 1u : 0u);
  if (!c.sent) return;
  EXPECT_EQ(buffer.events()[0].deltaFrames, 9);
  EXPECT_EQ(recordBytes(buffer.events()[0]), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MidiOutBufferController,
    testing::Values(ControllerCase{0, 10, 0, true, {0xB0, 0, 10}}, ControllerCase{7, 100, 2, true, {0xB2, 7, 100}},
                    ControllerCase{127, 127, 15, true, {0xBF, 127, 127}},
                    ControllerCase{128, 64, 0, true, {0xD0, 0x40, 0x7F}},
                    ControllerCase{129, 5, 0, true, {0xC0, 0x05, 0x05}},
                    ControllerCase{130, 64, 0, true, {0xE0, 0x00, 0x40}},
                    ControllerCase{130, 64, 16 + 4, true, {0xE4, 0x00, 0x40}},
                    ControllerCase{131, 1, 0, false, {}}, ControllerCase{200, 64, 0, false, {}},
                    ControllerCase{255, 64, 0, false, {}}),
    [](const testing::TestParamInfo<ControllerCase>& info) {
      return "Controller" + std::to_string(info.param.controller) + "Channel" + std::to_string(info.param.channel);
    });

TEST(MidiOutBuffer, ANumberAbove130LeavesTheCountAndTheRecordsAlone) {
  MidiOutBuffer buffer;
  buffer.addControllerEvent(1, 10, 20, 0);
  buffer.addControllerEvent(2, 200, 30, 0);
  buffer.addControllerEvent(3, 11, 21, 0);
  ASSERT_EQ(buffer.count(), 2u);
  EXPECT_EQ(recordBytes(buffer.events()[1]), (Bytes{0xB0, 11, 21}));
  EXPECT_EQ(buffer.events()[1].deltaFrames, 3);
  EXPECT_EQ(buffer.events()[2].deltaFrames, 0);
}

TEST(MidiOutBuffer, AFullBlockDropsFurtherEvents) {
  MidiOutBuffer buffer;
  for (int i = 0; i < 256; ++i) buffer.addMidiEvent(i, 0x90, static_cast<uint8_t>(i % 128), 1, 0);
  buffer.addMidiEvent(999, 0x90, 99, 99, 0);         // the 257th
  buffer.addControllerEvent(999, 7, 99, 0);          // and a controller behind it
  EXPECT_EQ(buffer.count(), 256u);
  ASSERT_TRUE(buffer.commit());
  EXPECT_EQ(buffer.block()->numEvents, 256);
  EXPECT_EQ(buffer.events()[255].deltaFrames, 255);
  EXPECT_EQ(hostBytes(buffer, 255), (Bytes{0x90, 255 % 128, 1}));
  EXPECT_EQ(buffer.block()->events[256], nullptr);
}

TEST(MidiOutBuffer, CommitPublishesTheCountAndStartsTheNextBlockEmpty) {
  MidiOutBuffer buffer;
  EXPECT_FALSE(buffer.commit());
  EXPECT_EQ(buffer.block()->numEvents, 0);

  buffer.addMidiEvent(4, 0x90, 60, 100, 0);
  buffer.addControllerEvent(4, 129, 5, 0);
  EXPECT_EQ(buffer.block()->numEvents, 0) << "nothing is published before the commit";
  EXPECT_TRUE(buffer.commit());
  EXPECT_EQ(buffer.block()->numEvents, 2);
  EXPECT_EQ(buffer.count(), 0u);
  EXPECT_EQ(hostBytes(buffer, 0), (Bytes{0x90, 60, 100}));
  EXPECT_EQ(hostBytes(buffer, 1), (Bytes{0xC0, 5, 5}));

  EXPECT_FALSE(buffer.commit()) << "an empty block after a full one";
  EXPECT_EQ(buffer.block()->numEvents, 0);
  EXPECT_EQ(hostBytes(buffer, 0), (Bytes{0x90, 60, 100})) << "records stay until overwritten";
}

TEST(MidiOutBuffer, ClearForgetsAndNextEventCounts) {
  MidiOutBuffer buffer(4);
  EXPECT_EQ(buffer.capacity(), 4u);
  buffer.addMidiEvent(0, 0x90, 1, 1, 0);
  buffer.clear();
  EXPECT_EQ(buffer.count(), 0u);
  EXPECT_FALSE(buffer.commit());
  VstMidiEvent* first = buffer.nextEvent();
  EXPECT_EQ(first, buffer.events());
  EXPECT_EQ(buffer.nextEvent(), buffer.events() + 1);
  EXPECT_EQ(buffer.count(), 2u);
  EXPECT_EQ(buffer.block()->events[4], nullptr);
}

}  // namespace
