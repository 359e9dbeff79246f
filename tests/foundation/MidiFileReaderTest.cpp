// The MIDI-file reader a host plays files with: channel messages merged over
// the tracks with their times through the tempo map, and every malformed or
// cut-off file refused with a one-line reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/MidiFileReader.h"
#include "tests/support/SmfBuilder.h"

namespace {

using Bytes = testing_support::SmfBytes;
using testing_support::appendSmfChunk;

void append(Bytes& to, std::initializer_list<int> bytes) {
  for (int b : bytes) to.push_back(static_cast<std::uint8_t>(b));
}

Bytes header(int format, int tracks, int division) { return testing_support::smfHeader(format, tracks, division); }

Bytes endOfTrack() { return {0x00, 0xFF, 0x2F, 0x00}; }

Bytes track(std::initializer_list<int> events, bool ended = true) {
  Bytes bytes;
  append(bytes, events);
  if (ended) {
    const Bytes end = endOfTrack();
    bytes.insert(bytes.end(), end.begin(), end.end());
  }
  return bytes;
}

MidiFileContent read(const Bytes& file) { return readMidiFile(file.data(), file.size()); }

struct Expected {
  double seconds;
  std::vector<int> bytes;
};

void expectMessages(const MidiFileContent& content, const std::vector<Expected>& expected) {
  ASSERT_EQ(content.failure, "");
  ASSERT_EQ(content.messages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const MidiFileMessage& m = content.messages[i];
    EXPECT_NEAR(m.seconds, expected[i].seconds, 1e-9) << "message " << i;
    ASSERT_EQ(m.length, expected[i].bytes.size()) << "message " << i;
    for (std::size_t b = 0; b < expected[i].bytes.size(); ++b) EXPECT_EQ(m.bytes[b], expected[i].bytes[b]) << i;
  }
}

TEST(MidiFileReader, FormatZeroWithRunningStatusOneByteMessagesAndATempoChange) {
  Bytes file = header(0, 1, 480);
  appendSmfChunk(file, "MTrk",
              track({0x00, 0x90, 40, 100,          // note on at 0
                     0x83, 0x60, 40, 0,            // running status at 480: note off by velocity 0
                     0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // 250,000 us per quarter from 480
                     0x00, 0xC3, 0x05,             // program change, one data byte
                     0x83, 0x60, 0xE0, 0x00, 0x40,  // pitch bend at 960
                     0x00, 0xD1, 0x22, 0x00, 0xA2, 60, 33,  // channel and key pressure
                     0x81, 0x70, 0xB0, 7, 90}));  // controller at 1200
  const MidiFileContent content = read(file);
  EXPECT_EQ(content.format, 0);
  EXPECT_EQ(content.tracks, 1);
  expectMessages(content, {{0.0, {0x90, 40, 100}},
                           {0.5, {0x90, 40, 0}},
                           {0.5, {0xC3, 5}},
                           {0.75, {0xE0, 0, 0x40}},
                           {0.75, {0xD1, 0x22}},
                           {0.75, {0xA2, 60, 33}},
                           {0.875, {0xB0, 7, 90}}});
  EXPECT_NEAR(content.seconds, 0.875, 1e-9);
}

TEST(MidiFileReader, FormatOneMergesTracksInTimeThenTrackOrderUnderTheFirstTracksTempoMap) {
  Bytes file = header(1, 3, 96);
  // 120 BPM, then 60 BPM from beat 2.
  appendSmfChunk(file, "MTrk", track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                                   0x81, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}));
  appendSmfChunk(file, "MTrk", track({0x60, 0x91, 50, 90, 0x81, 0x40, 0x81, 50, 0}));   // beats 1 and 3
  appendSmfChunk(file, "XTRA", {1, 2, 3});  // unknown chunks are skipped
  appendSmfChunk(file, "MTrk", track({0x60, 0x92, 60, 90, 0x60, 0x82, 60, 0}));  // beats 1 and 2
  append(file, {0, 0, 0});  // and bytes after the counted tracks ignored
  const MidiFileContent content = read(file);
  EXPECT_EQ(content.format, 1);
  EXPECT_EQ(content.tracks, 3);
  expectMessages(content, {{0.5, {0x91, 50, 90}}, {0.5, {0x92, 60, 90}}, {1.0, {0x82, 60, 0}}, {2.0, {0x81, 50, 0}}});
}

TEST(MidiFileReader, SmpteDivisionCountsFramesAndExclusiveAndMetaEventsArePassedBy) {
  Bytes file = header(0, 1, 0xE728);  // 25 frames of 40 ticks: one tick a millisecond
  appendSmfChunk(file, "MTrk", track({0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7,   // system exclusive
                                   0x00, 0xFF, 0x03, 0x02, 'h', 'i',      // a name
                                   0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // tempo: no effect on SMPTE time
                                   0x87, 0x68, 0x90, 64, 1,              // 1000 ticks
                                   0x00, 0xF7, 0x01, 0x00}));
  expectMessages(read(file), {{1.0, {0x90, 64, 1}}});

  Bytes drop = header(0, 1, 0xE328);  // 29.97 frames of 40 ticks
  appendSmfChunk(drop, "MTrk", track({0x82, 0xDD, 0x40, 0x90, 1, 1}));  // 44,736 ticks
  expectMessages(read(drop), {{44736.0 / (40 * 30000.0 / 1001.0), {0x90, 1, 1}}});
}

TEST(MidiFileReader, EventsAfterTheEndOfTrackAreNotPlayedAndATrackMayEndWithItsChunk) {
  Bytes file = header(1, 2, 480);
  Bytes ended = track({0x00, 0x90, 1, 1});
  append(ended, {0x00, 0x90, 2, 2});
  appendSmfChunk(file, "MTrk", ended);
  appendSmfChunk(file, "MTrk", track({0x00, 0x90, 3, 3}, false));
  expectMessages(read(file), {{0.0, {0x90, 1, 1}}, {0.0, {0x90, 3, 3}}});
}

TEST(MidiFileReader, MalformedFilesAreRefusedWithOneLineNamingTheFault) {
  auto oneTrack = [](std::initializer_list<int> events) {
    Bytes file = header(0, 1, 480);
    appendSmfChunk(file, "MTrk", track(events, false));
    return file;
  };
  Bytes absurd = header(0, 1, 480);
  append(absurd, {'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90});
  Bytes shortHeader = header(0, 1, 480);
  shortHeader[7] = 5;
  Bytes twoCounted = header(1, 2, 480);
  appendSmfChunk(twoCounted, "MTrk", track({}));
  const Bytes whole = header(0, 1, 480);
  Bytes noTrack = whole;
  noTrack.resize(noTrack.size() + 3);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "does not start with MThd"},
      {"text", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "does not start with MThd"},
      {"cut header", Bytes(whole.begin(), whole.begin() + 11), "cut off inside its header"},
      {"header of five", shortHeader, "header of 5 bytes"},
      {"format 2", header(2, 1, 480), "format 2"},
      {"format 7", header(7, 1, 480), "format 7 is unknown"},
      {"format 0, two tracks", header(0, 2, 480), "format 0 with 2 tracks"},
      {"division 0", header(0, 1, 0), "division of 0"},
      {"SMPTE 23", header(0, 1, 0xE928), "23 frames per second"},
      {"no track", noTrack, "the file holds 0"},
      {"fewer tracks", twoCounted, "counts 2 tracks, the file holds 1"},
      {"absurd length", absurd, "track 1 claims 4294967295 bytes, 2 are left"},
      {"long delta", oneTrack({0x81, 0x81, 0x81, 0x81, 0x00, 0x90, 1, 1}), "over four bytes"},
      {"delta at the end", oneTrack({0x00, 0x90, 1, 1, 0x81}), "delta time runs past"},
      {"delta alone", oneTrack({0x00}), "missing after its delta"},
      {"no status", oneTrack({0x00, 0x40, 0x40}), "data byte without a status byte (byte 23)"},
      {"status after meta", oneTrack({0x00, 0x90, 1, 1, 0x00, 0xFF, 0x01, 0x00, 0x00, 2, 2}), "without a status"},
      {"clock message", oneTrack({0x00, 0xF8}), "system message 0xF8"},
      {"cut message", oneTrack({0x00, 0x90, 1}), "message is cut off"},
      {"high data byte", oneTrack({0x00, 0x90, 0x80, 1}), "data byte 0x80 has its top bit set"},
      {"tempo 0", oneTrack({0x00, 0xFF, 0x51, 0x03, 0, 0, 0}), "tempo of 0"},
      {"tempo of 2 bytes", oneTrack({0x00, 0xFF, 0x51, 0x02, 1, 1}), "tempo event of 2 bytes"},
      {"long meta", oneTrack({0x00, 0xFF, 0x01, 0x7F, 'x'}), "meta event runs past"},
      {"cut meta", oneTrack({0x00, 0xFF}), "meta event is cut off"},
      {"long exclusive", oneTrack({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F}), "system-exclusive event runs past"},
  };
  for (const Case& c : cases) {
    const MidiFileContent content = read(c.bytes);
    EXPECT_NE(content.failure.find(c.reason), std::string::npos) << c.name << ": " << content.failure;
    EXPECT_EQ(content.failure.find('\n'), std::string::npos) << c.name;
    EXPECT_TRUE(content.messages.empty()) << c.name;
  }
  const Bytes huge(kLargestMidiFile + 1, 0);
  EXPECT_NE(read(huge).failure.find("larger than 16 MiB"), std::string::npos);
}

}  // namespace
