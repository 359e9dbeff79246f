// A MIDI file that cannot be written completely answers false, keeps the
// old file and leaves no partial file behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugin/midi/MidiFileRecorder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::FileSizeLimit;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

void recordNotes(MidiFileRecorder& recorder, int count) {
  for (int i = 0; i < count; ++i) {
    VstMidiEvent event{};
    event.midiData[0] = static_cast<std::uint8_t>(0x90 | (i % 16));
    event.midiData[1] = static_cast<std::uint8_t>(i % 128);
    event.midiData[2] = 100;
    recorder.recordMidiEvent(event, i * 0.25);
  }
}

std::size_t entriesIn(const TempDir& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(MidiFileWriteFailure, FileThatCannotBeMadeKeepsThePreviousPath) {
  TempDir dir;
  MidiFileRecorder recorder(120, 64.0, 480);
  recordNotes(recorder, 4);
  const std::string good = dir.file("good.mid");
  ASSERT_TRUE(recorder.writeMidiFile(good.c_str()));
  EXPECT_FALSE(recorder.writeMidiFile(dir.file("missing/out.mid").c_str()));
  EXPECT_FALSE(recorder.writeMidiFile(""));
  EXPECT_FALSE(recorder.writeMidiFile(nullptr));
  EXPECT_EQ(recorder.filePath(), good);
  EXPECT_EQ(entriesIn(dir), 1u);
}

// A folder in the way: the file is complete, but it cannot take the
// folder's place.
TEST(MidiFileWriteFailure, FolderInTheWayIsLeftAlone) {
  TempDir dir;
  const std::string target = dir.file("folder");
  std::filesystem::create_directory(target);
  MidiFileRecorder recorder(120, 64.0, 480);
  recordNotes(recorder, 4);
  EXPECT_FALSE(recorder.writeMidiFile(target.c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(recorder.filePath(), target);  // it was opened
  EXPECT_EQ(entriesIn(dir), 1u);
}

// As on a full disk: a small file fails when it is flushed, a large one
// part-way through its writes. Either way the old file stays whole.
TEST(MidiFileWriteFailure, FullDiskKeepsTheOldFile) {
  for (const int notes : {2, 5000}) {
    TempDir dir;
    const std::string path = dir.file("keep.mid");
    writeFile(path, "old content");
    MidiFileRecorder recorder(120, 1.0e6, 480);
    recordNotes(recorder, notes);
    bool wrote = true;
    {
      FileSizeLimit limit(20);
      ASSERT_TRUE(limit.active());
      wrote = recorder.writeMidiFile(path.c_str());
    }
    EXPECT_FALSE(wrote) << notes;
    EXPECT_EQ(readFile(path), "old content");
    EXPECT_EQ(entriesIn(dir), 1u);
    // With room again the same recorder writes.
    EXPECT_TRUE(recorder.writeMidiFile(path.c_str()));
    EXPECT_EQ(readFile(path).substr(0, 4), "MThd");
  }
}

}  // namespace
