// The MIDI recorder's files, read back by the tests' own Standard MIDI File
// reader (tests/support/SmfReader), and a golden image of a small file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "plugin/midi/MidiFileRecorder.h"
#include "tests/support/SmfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::channelMessages;
using testing_support::parseSmf;
using testing_support::SmfFile;
using testing_support::TempDir;
using Message = std::vector<std::uint32_t>;

VstMidiEvent midi(std::uint8_t status, std::uint8_t data1 = 0, std::uint8_t data2 = 0) {
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.deltaFrames = 17;  // frames within the block play no part in the file
  event.midiData[0] = status;
  event.midiData[1] = data1;
  event.midiData[2] = data2;
  return event;
}

std::string bytesOf(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// What every track of a 120 BPM recording starts with: its tempo and time signature.
std::string trackHeadAt120() {
  return bytesOf({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,           // 500,000 us
                  0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});  // 4/4
}

class MidiFileRecorderTest : public ::testing::Test {
 protected:
  // Writes the recorder's file and reads it back; fails the test when the
  // writer fails or the reader refuses the file.
  SmfFile writeAndRead(MidiFileRecorder& recorder) {
    bytes = writeBytes(recorder);
    std::string error;
    auto file = parseSmf(bytes, &error);
    EXPECT_TRUE(file.has_value()) << error;
    return file.value_or(SmfFile{});
  }
  std::string writeBytes(MidiFileRecorder& recorder) {
    const std::string path = dir.file("out.mid");
    EXPECT_TRUE(recorder.writeMidiFile(path.c_str()));
    return testing_support::readFile(path);
  }

  TempDir dir;
  std::string bytes;
};

TEST_F(MidiFileRecorderTest, NothingRecordedGivesTheBareHeader) {
  MidiFileRecorder recorder(120, 16.0, 480);
  EXPECT_EQ(writeBytes(recorder), bytesOf({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 0x01, 0xE0}));
  EXPECT_EQ(recorder.countUsedTracks(), 0);
}

TEST_F(MidiFileRecorderTest, OneChannelGivesFormatZeroWithOneTrack) {
  MidiFileRecorder recorder(120, 16.0, 480);
  recorder.recordMidiEvent(midi(0x93, 60, 100), 0.0);
  recorder.recordMidiEvent(midi(0x83, 60, 0), 1.0);
  const SmfFile file = writeAndRead(recorder);
  EXPECT_EQ(file.format, 0);
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_EQ(channelMessages(file.tracks[0]), (std::vector<Message>{{0, 0x93, 60, 100}, {480, 0x83, 60, 0}}));
}

// Channels 1 and 10 at 120 BPM and 480 ticks per quarter, byte for byte:
// format 1, channel 1's track first, each track with its own tempo and
// time signature, each track's first delta time counted from 0.
TEST_F(MidiFileRecorderTest, TwoChannelsMatchTheirGoldenImage) {
  MidiFileRecorder recorder(120, 16.0, 480);
  recorder.recordMidiEvent(midi(0x99, 36, 127), 0.5);
  recorder.recordMidiEvent(midi(0x90, 60, 100), 1.0);
  recorder.recordMidiEvent(midi(0x89, 36, 0), 0.75);
  recorder.recordMidiEvent(midi(0x80, 60, 0), 2.0);
  const std::string trackHead = trackHeadAt120();
  const std::string endOfTrack = bytesOf({0x00, 0xFF, 0x2F, 0x00});
  const std::string channel1 = bytesOf({0x83, 0x60, 0x90, 60, 100,      // 480 ticks
                                        0x83, 0x60, 0x80, 60, 0});     // 480 more
  const std::string channel10 = bytesOf({0x81, 0x70, 0x99, 36, 127,    // 240 ticks
                                         0x78, 0x89, 36, 0});          // 120 more
  const std::string expected =
      bytesOf({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0}) +
      bytesOf({'M', 'T', 'r', 'k', 0, 0, 0, 15 + 10 + 4}) + trackHead + channel1 + endOfTrack +
      bytesOf({'M', 'T', 'r', 'k', 0, 0, 0, 15 + 9 + 4}) + trackHead + channel10 + endOfTrack;
  EXPECT_EQ(writeBytes(recorder), expected);

  const auto file = parseSmf(expected);
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->tracks.size(), 2u);
  for (const auto& track : file->tracks) {
    ASSERT_GE(track.events.size(), 3u);
    EXPECT_EQ(track.events[0].metaType, 0x51);
    EXPECT_EQ(track.events[1].metaType, 0x58);
  }
  EXPECT_EQ(channelMessages(file->tracks[1]).front(), (Message{240, 0x99, 36, 127}));
}

TEST_F(MidiFileRecorderTest, TempoEventHoldsMicrosecondsPerQuarter) {
  const struct {
    int tempo;
    std::vector<std::uint8_t> microseconds;
  } cases[] = {{120, {0x07, 0xA1, 0x20}}, {4, {0xE4, 0xE1, 0xC0}}, {999, {0x00, 0xEA, 0x9C}}};
  for (const auto& c : cases) {
    MidiFileRecorder recorder(c.tempo, 16.0, 96);
    recorder.recordMidiEvent(midi(0xB0, 7, 100), 0.0);
    const SmfFile file = writeAndRead(recorder);
    ASSERT_EQ(file.tracks.size(), 1u);
    EXPECT_EQ(file.tracks[0].events[0].metaType, 0x51);
    EXPECT_EQ(file.tracks[0].events[0].data, c.microseconds) << c.tempo;
  }
}

// Positions round to the nearest 1/240 quarter note (halves up) before they
// become ticks; a position before the start, or not a number, is the start.
TEST_F(MidiFileRecorderTest, PositionsRoundToTheGridBeforeTheyBecomeTicks) {
  const struct {
    int ticksPerQuarter;
    double position;
    std::uint32_t tick;
  } cases[] = {
      {480, 1.5, 720},
      {96, 1.0 / 240.0, 0},  // 0.4 ticks, truncated
      {480, 0.001, 0},
      {480, 0.003, 2},       // rounds to 1/240
      {240, 0.003, 1},
      {240, 0.5 / 240.0, 1}, // a half rounds up
      {480, -3.0, 0},
      {480, -0.001, 0},
      {480, std::nan(""), 0},
      {1, 7.0, 7},
      {32767, 2.0, 65534},
  };
  for (const auto& c : cases) {
    MidiFileRecorder recorder(120, 1.0e9, c.ticksPerQuarter);
    ASSERT_TRUE(recorder.recordMidiEvent(midi(0x90, 64, 90), c.position));
    const SmfFile file = writeAndRead(recorder);
    EXPECT_EQ(file.division, c.ticksPerQuarter);
    ASSERT_EQ(file.tracks.size(), 1u);
    EXPECT_EQ(channelMessages(file.tracks[0]), (std::vector<Message>{{c.tick, 0x90, 64, 90}}))
        << c.ticksPerQuarter << " at " << c.position;
  }
}

// At and after the limit only note-offs are kept, so notes begun before it
// end in the file.
TEST_F(MidiFileRecorderTest, LengthLimitKeepsOnlyNoteOffs) {
  MidiFileRecorder recorder(120, 4.0, 240);
  recorder.recordMidiEvent(midi(0x90, 60, 100), 3.997);  // rounds to 3.99583: kept
  recorder.recordMidiEvent(midi(0x90, 61, 100), 3.999);  // rounds to 4.0: dropped
  recorder.recordMidiEvent(midi(0x90, 62, 1), 4.0);      // dropped
  recorder.recordMidiEvent(midi(0xB0, 1, 64), 4.0);      // dropped
  recorder.recordMidiEvent(midi(0x80, 60, 0), 4.0);      // note-off: kept
  recorder.recordMidiEvent(midi(0x90, 63, 0), 5.0);      // note-on of velocity 0: kept
  recorder.recordMidiEvent(midi(0x90, 64, 100), 1.0e12); // far beyond: dropped
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_EQ(channelMessages(file.tracks[0]),
            (std::vector<Message>{{959, 0x90, 60, 100}, {960, 0x80, 60, 0}, {1200, 0x90, 63, 0}}));
}

TEST_F(MidiFileRecorderTest, EarlierEventsGetDeltaZeroAndBlocksShareTheirTick) {
  MidiFileRecorder recorder(120, 64.0, 480);
  recorder.recordMidiEvent(midi(0x90, 60, 100), 2.0);
  recorder.recordMidiEvent(midi(0x90, 64, 100), 2.0);  // same block
  recorder.recordMidiEvent(midi(0x90, 67, 100), 2.0);
  recorder.recordMidiEvent(midi(0x80, 60, 0), 1.0);    // earlier than the previous one
  recorder.recordMidiEvent(midi(0x80, 64, 0), 1.5);    // counted from the earlier one
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 1u);
  std::vector<std::uint32_t> deltas;
  for (const auto& event : file.tracks[0].events) {
    if (event.status < 0xF0) deltas.push_back(event.delta);
  }
  EXPECT_EQ(deltas, (std::vector<std::uint32_t>{960, 0, 0, 0, 240}));
}

TEST_F(MidiFileRecorderTest, SecondWriteRepeatsTheFirstAndAddsTheRest) {
  MidiFileRecorder recorder(120, 64.0, 96);
  recorder.recordMidiEvent(midi(0x90, 60, 100), 0.0);
  recorder.recordMidiEvent(midi(0x91, 62, 100), 0.0);
  writeAndRead(recorder);
  recorder.recordMidiEvent(midi(0x80, 60, 0), 1.0);
  recorder.recordMidiEvent(midi(0x81, 62, 0), 2.0);
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 2u);
  EXPECT_EQ(channelMessages(file.tracks[0]), (std::vector<Message>{{0, 0x90, 60, 100}, {96, 0x80, 60, 0}}));
  EXPECT_EQ(channelMessages(file.tracks[1]), (std::vector<Message>{{0, 0x91, 62, 100}, {192, 0x81, 62, 0}}));
}

TEST_F(MidiFileRecorderTest, ProgramChangeAndPressureCarryOneDataByte) {
  MidiFileRecorder recorder(120, 64.0, 96);
  recorder.recordMidiEvent(midi(0xC2, 5, 5), 0.0);
  recorder.recordMidiEvent(midi(0xD2, 70, 127), 0.0);
  recorder.recordMidiEvent(midi(0xE2, 0, 80), 0.0);
  recorder.recordMidiEvent(midi(0xB2, 74, 33), 0.0);
  recorder.recordMidiEvent(midi(0xA2, 60, 20), 0.0);
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_EQ(channelMessages(file.tracks[0]),
            (std::vector<Message>{{0, 0xC2, 5}, {0, 0xD2, 70}, {0, 0xE2, 0, 80}, {0, 0xB2, 74, 33},
                                  {0, 0xA2, 60, 20}}));
  for (const auto& event : file.tracks[0].events) EXPECT_TRUE(event.statusStored);  // no running status
}

// Delta times as variable-length quantities, with 240 ticks per quarter so
// that a position of t / 240 is tick t.
TEST_F(MidiFileRecorderTest, DeltaTimesAreVariableLengthQuantities) {
  const struct {
    std::uint32_t tick;
    std::vector<std::uint8_t> stored;
  } cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x81, 0x00}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x81, 0x80, 0x00}},
      {2097151, {0xFF, 0xFF, 0x7F}},
      {2097152, {0x81, 0x80, 0x80, 0x00}},
      {268435455, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    MidiFileRecorder recorder(120, 1.0e9, 240);
    recorder.recordMidiEvent(midi(0x90, 60, 100), c.tick / 240.0);
    const SmfFile file = writeAndRead(recorder);
    ASSERT_EQ(file.tracks.size(), 1u);
    const auto& event = file.tracks[0].events[2];  // behind tempo and time signature
    EXPECT_EQ(event.deltaBytes, c.stored) << c.tick;
    EXPECT_EQ(event.tick, c.tick);
  }
}

// Ticks stop at the longest delta time a file can hold, so a far position
// still gives a readable file.
TEST_F(MidiFileRecorderTest, FarPositionsStayWithinTheLongestDeltaTime) {
  MidiFileRecorder recorder(120, 1.0e300, 32767);
  recorder.recordMidiEvent(midi(0x90, 60, 100), 1.0e7);
  recorder.recordMidiEvent(midi(0x80, 60, 0), std::numeric_limits<double>::infinity());
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 1u);
  const auto messages = channelMessages(file.tracks[0]);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0][0], static_cast<std::uint32_t>(MidiRecorderTrack::kLastTick));
  EXPECT_EQ(messages[1][0], static_cast<std::uint32_t>(MidiRecorderTrack::kLastTick));
}

// Bytes that are no channel message would make the file unreadable.
TEST_F(MidiFileRecorderTest, OnlyChannelMessagesAreRecorded) {
  MidiFileRecorder recorder(120, 64.0, 96);
  EXPECT_FALSE(recorder.recordMidiEvent(midi(0x40, 1, 2), 0.0));
  EXPECT_FALSE(recorder.recordMidiEvent(midi(0xF0, 1, 2), 0.0));
  EXPECT_FALSE(recorder.recordMidiEvent(midi(0xFF, 0x2F, 0), 0.0));
  EXPECT_FALSE(recorder.recordMidiEvent(midi(0x90, 0x80, 1), 0.0));
  EXPECT_FALSE(recorder.recordMidiEvent(midi(0xB0, 1, 0x80), 0.0));
  EXPECT_TRUE(recorder.recordMidiEvent(midi(0xC0, 3, 0x80), 0.0));  // its second byte is not written
  EXPECT_TRUE(recorder.recordMidiEvent(midi(0x90, 60, 100), 100.0));  // past the limit: taken, dropped
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 1u);
  EXPECT_EQ(channelMessages(file.tracks[0]), (std::vector<Message>{{0, 0xC0, 3}}));
}

// The engine block's hand-over: its MIDI events at the block's position.
TEST_F(MidiFileRecorderTest, BlockHandOverTakesTheMidiEventsAtTheBlockPosition) {
  MidiFileRecorder recorder(120, 64.0, 480);
  testing_support::VstEventList list;
  VstEvent other{};
  other.type = 6;  // an exclusive event: not MIDI
  other.byteSize = sizeof(VstEvent);
  list.midi(0x90, 60, 100, 0).event(other).midi(0x95, 62, 90, 31).nullEvent().midi(0xB0, 7, 100, 12);
  EXPECT_EQ(recorder.recordBlockEvents(*list.events(), 2.25), 3);
  const SmfFile file = writeAndRead(recorder);
  ASSERT_EQ(file.tracks.size(), 2u);
  EXPECT_EQ(channelMessages(file.tracks[0]), (std::vector<Message>{{1080, 0x90, 60, 100}, {1080, 0xB0, 7, 100}}));
  EXPECT_EQ(channelMessages(file.tracks[1]), (std::vector<Message>{{1080, 0x95, 62, 90}}));
}

TEST_F(MidiFileRecorderTest, RecordedEventsHoldOnlyTheirBytesAndTick) {
  MidiFileRecorder recorder(120, 64.0, 480);
  VstMidiEvent event = midi(0x94, 61, 99);
  event.flags = kVstMidiEventIsRealtime;
  event.noteLength = 1000;
  event.midiData[3] = 7;
  event.detune = 5;
  recorder.recordMidiEvent(event, 0.5);
  const auto& events = recorder.track(4).events();
  ASSERT_EQ(events.size(), 1u);
  VstMidiEvent expected{};
  expected.deltaFrames = 240;
  expected.midiData[0] = 0x94;
  expected.midiData[1] = 61;
  expected.midiData[2] = 99;
  expected.midiData[3] = 7;
  EXPECT_EQ(std::memcmp(events[0].get(), &expected, sizeof expected), 0);
  EXPECT_TRUE(recorder.track(0).events().empty());
  EXPECT_EQ(&recorder.track(-1), &recorder.track(0));
  EXPECT_EQ(&recorder.track(16), &recorder.track(15));
}

// A tempo below 4 does not fit the tempo event, and a division outside 1 to
// 32,767 does not fit the header: such a recorder records and writes nothing.
TEST_F(MidiFileRecorderTest, UnwritableTempoOrDivisionRecordsNothing) {
  const struct {
    int tempo;
    int ticksPerQuarter;
    bool usable;
  } cases[] = {{4, 1, true},     {4, 32767, true}, {3, 480, false},  {0, 480, false},
               {-120, 480, false}, {120, 0, false}, {120, 32768, false}, {120, -480, false}};
  for (const auto& c : cases) {
    MidiFileRecorder recorder(c.tempo, 16.0, c.ticksPerQuarter);
    EXPECT_EQ(recorder.canRecord(), c.usable);
    EXPECT_EQ(recorder.recordMidiEvent(midi(0x90, 60, 100), 0.0), c.usable);
    const std::string path = dir.file("t.mid");
    std::filesystem::remove(path);
    EXPECT_EQ(recorder.writeMidiFile(path.c_str()), c.usable) << c.tempo << " " << c.ticksPerQuarter;
    EXPECT_EQ(std::filesystem::exists(path), c.usable);
    EXPECT_EQ(recorder.filePath().empty(), !c.usable);
    EXPECT_EQ(recorder.countUsedTracks(), c.usable ? 1 : 0);
  }
}

}  // namespace

namespace {

// What a host that renders a length adds: the exact tempo, the end of the
// file at that length, and writing into a stream it opened itself.
TEST_F(MidiFileRecorderTest, AFileEndPutsEveryEndOfTrackThereAndGivesAnEmptyRecordingOneTrack) {
  const std::string trackHead = trackHeadAt120();
  MidiFileRecorder empty(120, 16.0, 480);
  empty.setFileEnd(4.0);  // 1,920 ticks: 8F 00
  EXPECT_EQ(writeBytes(empty), bytesOf({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}) +
                                   bytesOf({'M', 'T', 'r', 'k', 0, 0, 0, 15 + 5}) + trackHead +
                                   bytesOf({0x8F, 0x00, 0xFF, 0x2F, 0x00}));

  MidiFileRecorder two(120, 16.0, 480);
  two.recordMidiEvent(midi(0x90, 60, 100), 1.0);
  two.recordMidiEvent(midi(0x99, 36, 100), 3.0);
  two.recordMidiEvent(midi(0x89, 36, 0), 3.5);  // a note-off past the end moves that track's end
  two.setFileEnd(3.25);
  const SmfFile file = writeAndRead(two);
  ASSERT_EQ(file.tracks.size(), 2u);
  EXPECT_EQ(file.tracks[0].events.back().tick, 1560u) << "at the end";
  EXPECT_EQ(file.tracks[1].events.back().tick, 1680u) << "right after the last event";
  EXPECT_EQ(file.tracks[1].events.back().delta, 0u);
}

TEST_F(MidiFileRecorderTest, ASetTempoIsWrittenToTheMicrosecondAndAStreamGetsTheSameFile) {
  MidiFileRecorder recorder(134, 16.0, 480);
  recorder.recordMidiEvent(midi(0x90, 60, 100), 0.5);
  recorder.setTempoMicroseconds(449438);  // 133.5 BPM
  const std::string toPath = writeBytes(recorder);
  const SmfFile file = writeAndRead(recorder);
  EXPECT_EQ(file.tracks[0].events[0].data, (std::vector<std::uint8_t>{0x06, 0xDB, 0x9E}));

  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fputs("ab", stream), 1) << "the file starts where the stream stands";
  ASSERT_TRUE(recorder.writeMidiStream(stream));
  std::string streamed(toPath.size() + 2, '\0');
  std::rewind(stream);
  EXPECT_EQ(std::fread(streamed.data(), 1, streamed.size(), stream), streamed.size());
  EXPECT_EQ(std::fgetc(stream), EOF);
  std::fclose(stream);
  EXPECT_EQ(streamed, "ab" + toPath);

  MidiFileRecorder unwritable(0, 16.0, 480);
  std::FILE* other = std::tmpfile();
  EXPECT_FALSE(unwritable.writeMidiStream(other));
  std::fclose(other);
}

}  // namespace
