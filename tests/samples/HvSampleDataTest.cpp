// The sample record: WAV and AIFF files loaded into its buffer, bad files
// refused with the sample unchanged, and its record (path, frame count)
// written and read, loading the file it names.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "samples/HvSampleData.h"
#include "tests/samples/AudioFiles.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::rampFrames;
using testing_support::TempDir;
using testing_support::writeAudioFile;
using testing_support::writeFile;
using testing_support::writeWav;

/** The words `write` stores (a two-pass write, its header left out). */
template <typename Writer>
std::vector<uint32_t> wordsWritten(Writer&& write) {
  HvChunk chunk;
  EXPECT_TRUE(chunk.writeInTwoPasses([&](HvChunk& c) {
    c.writeHeader();
    write(c);
  }));
  if (chunk.words() == nullptr) return {};
  return std::vector<uint32_t>(chunk.words() + HvChunk::headerWords(), chunk.words() + chunk.cursor());
}

/** The words `sample` writes as its record. */
std::vector<uint32_t> recordOf(HvSampleData& sample) {
  return wordsWritten([&](HvChunk& c) { sample.writeChunk(&c); });
}

/** A record naming `path` with `frames` frames, as words. */
std::vector<uint32_t> recordNaming(const char* path, int32_t frames) {
  return wordsWritten([&](HvChunk& c) {
    c.writeString(path);
    c.writeInt(frames);
  });
}

/** Reads `sample`'s record from `words`; the words consumed go to `consumed`. */
int readRecord(HvSampleData& sample, const std::vector<uint32_t>& words, bool skip = false, int* consumed = nullptr) {
  HvChunk chunk;
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  const int result = sample.readChunk(&chunk, skip);
  if (consumed != nullptr) *consumed = chunk.cursor();
  return result;
}

void expectSameSample(const HvSampleData& sample, const HvSampleData& expected) {
  EXPECT_EQ(sample.filePath(), expected.filePath());
  EXPECT_EQ(sample.frameCount(), expected.frameCount());
  EXPECT_EQ(sample.channelCount(), expected.channelCount());
  EXPECT_EQ(sample.fileSampleRate(), expected.fileSampleRate());
  EXPECT_EQ(sample.samples(), expected.samples());
}

TEST(SampleData, LoadsWavAndAiffFilesIntoItsBuffer) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    float tolerance;
  };
  const Case cases[] = {
      {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 1.0f / 32768},
      {"stereo24.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 2, 48000, 1.0f / 8388608},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 96000, 0.0f},
      {"mono16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 22050, 1.0f / 32768},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::vector<float> written = rampFrames(100, c.channels);
    writeAudioFile(dir.file(c.name), c.format, c.channels, c.rate, written);
    HvSampleData sample;
    ASSERT_TRUE(sample.loadFromFile(dir.file(c.name).c_str(), 0, 0)) << c.name;
    EXPECT_EQ(sample.filePath(), dir.file(c.name));
    EXPECT_EQ(sample.frameCount(), 100) << c.name;
    EXPECT_EQ(sample.channelCount(), c.channels) << c.name;
    EXPECT_EQ(sample.fileSampleRate(), c.rate) << c.name;
    ASSERT_EQ(sample.samples().size(), written.size()) << c.name;
    for (std::size_t i = 0; i < written.size(); ++i) {
      ASSERT_NEAR(sample.samples()[i], written[i], c.tolerance) << c.name << " value " << i;
    }
  }
}

TEST(SampleData, LoadsPartOfAFileFromAStartFrameUpToALimit) {
  TempDir dir;
  const std::vector<float> written = rampFrames(10, 2);
  writeAudioFile(dir.file("s.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, written);
  struct Case {
    int32_t start;
    int32_t limit;
    int32_t frames;  // -1: refused
  };
  const Case cases[] = {{2, 3, 3}, {2, 0, 8}, {7, 5, 3}, {10, 0, 0}, {11, 0, -1}, {-1, 0, -1}, {0, -1, -1}};
  for (const Case& c : cases) {
    HvSampleData sample;
    const bool loaded = sample.loadFromFile(dir.file("s.wav").c_str(), c.start, c.limit);
    ASSERT_EQ(loaded, c.frames >= 0) << c.start << " " << c.limit;
    if (!loaded) continue;
    EXPECT_EQ(sample.frameCount(), c.frames);
    const std::vector<float> expected(written.begin() + 2 * c.start, written.begin() + 2 * (c.start + c.frames));
    EXPECT_EQ(sample.samples(), expected) << c.start << " " << c.limit;
  }
}

TEST(SampleData, AFileThatCannotBeLoadedKeepsThePreviousSample) {
  TempDir dir;
  writeWav(dir.file("good.wav"), 64);
  writeFile(dir.file("text.wav"), "this is no audio file at all, only text");
  writeFile(dir.file("empty.wav"), "");
  const std::string good = testing_support::readFile(dir.file("good.wav"));
  writeFile(dir.file("header-only.wav"), good.substr(0, 20));
  writeAudioFile(dir.file("other.au"), SF_FORMAT_AU | SF_FORMAT_PCM_16, 1, 44100, rampFrames(64, 1));

  HvSampleData sample;
  ASSERT_TRUE(sample.loadFromFile(dir.file("good.wav").c_str(), 0, 0));
  const HvSampleData before = sample;
  for (const char* name : {"missing.wav", "text.wav", "empty.wav", "header-only.wav", "other.au", ""}) {
    EXPECT_FALSE(sample.loadFromFile(dir.file(name).c_str(), 0, 0)) << name;
    expectSameSample(sample, before);
  }
  EXPECT_FALSE(sample.loadFromFile(nullptr, 0, 0));
  expectSameSample(sample, before);
}

TEST(SampleData, ItsRecordIsThePathAndTheFrameCount) {
  TempDir dir;
  writeWav(dir.file("kick.wav"), 300);
  HvSampleData sample;
  EXPECT_EQ(recordOf(sample), (std::vector<uint32_t>{0, 0}));  // no file: an absent path, 0 frames
  ASSERT_TRUE(sample.loadFromFile(dir.file("kick.wav").c_str(), 0, 0));
  EXPECT_EQ(recordOf(sample), recordNaming(dir.file("kick.wav").c_str(), 300));
  EXPECT_EQ(sample.chunkSizeInWords(), static_cast<int32_t>(recordOf(sample).size()));
  EXPECT_EQ(sample.chunkId(), kChunkIdSampleData);
}

TEST(SampleData, ReadingARecordLoadsTheFileItNames) {
  TempDir dir;
  writeWav(dir.file("kick.wav"), 300);
  writeWav(dir.file("old.wav"), 50);
  const std::string kick = dir.file("kick.wav");
  const std::string gone = dir.file("gone.wav");

  HvSampleData found;
  ASSERT_TRUE(found.loadFromFile(dir.file("old.wav").c_str(), 0, 0));
  int consumed = 0;
  // The file's own length wins over the count the record holds.
  EXPECT_EQ(readRecord(found, recordNaming(kick.c_str(), 999), false, &consumed), 1);
  EXPECT_EQ(found.filePath(), kick);
  EXPECT_EQ(found.frameCount(), 300);
  EXPECT_EQ(found.samples().size(), 300u);
  EXPECT_EQ(consumed, static_cast<int>(recordNaming(kick.c_str(), 999).size()));

  HvSampleData missing;
  ASSERT_TRUE(missing.loadFromFile(dir.file("old.wav").c_str(), 0, 0));
  EXPECT_EQ(readRecord(missing, recordNaming(gone.c_str(), 999)), 0);
  EXPECT_EQ(missing.filePath(), gone);
  EXPECT_EQ(missing.frameCount(), 999);
  EXPECT_TRUE(missing.samples().empty()) << "no frames of another file under this name";
  EXPECT_EQ(missing.channelCount(), 0);
  // Written again, the record of the missing file is the one read.
  EXPECT_EQ(recordOf(missing), recordNaming(gone.c_str(), 999));

  HvSampleData none;
  ASSERT_TRUE(none.loadFromFile(kick.c_str(), 0, 0));
  EXPECT_EQ(readRecord(none, recordNaming(nullptr, 0)), 1);
  EXPECT_EQ(none.filePath(), "");
  EXPECT_EQ(none.frameCount(), 0);
  EXPECT_TRUE(none.samples().empty());
}

TEST(SampleData, ASkippedRecordIsReadPastAndChangesNothing) {
  TempDir dir;
  writeWav(dir.file("old.wav"), 50);
  const std::string gone = dir.file("gone.wav");
  HvSampleData sample;
  ASSERT_TRUE(sample.loadFromFile(dir.file("old.wav").c_str(), 0, 0));
  const HvSampleData before = sample;
  for (const char* path : {gone.c_str(), "abcd", "abcde", static_cast<const char*>(nullptr)}) {
    const std::vector<uint32_t> record = recordNaming(path, 7);
    int consumed = 0;
    EXPECT_EQ(readRecord(sample, record, true, &consumed), 1);
    EXPECT_EQ(consumed, static_cast<int>(record.size())) << (path ? path : "(none)");
    expectSameSample(sample, before);
  }
}

TEST(SampleData, ARecordThatDoesNotFitItsWordsChangesNothing) {
  TempDir dir;
  writeWav(dir.file("old.wav"), 50);
  HvSampleData sample;
  ASSERT_TRUE(sample.loadFromFile(dir.file("old.wav").c_str(), 0, 0));
  const HvSampleData before = sample;

  const std::vector<uint32_t> whole = recordNaming("abcdefgh", 7);  // 8, two text words, 7
  std::vector<uint32_t> longName = whole;
  longName[0] = 9;  // one byte more than the words hold
  std::vector<uint32_t> hugeName = whole;
  hugeName[0] = 0x7FFFFFFF;
  std::vector<uint32_t> negativeName = whole;
  negativeName[0] = static_cast<uint32_t>(-4);
  std::vector<uint32_t> negativeCount = whole;
  negativeCount.back() = static_cast<uint32_t>(-1);
  const std::vector<uint32_t> noCount(whole.begin(), whole.end() - 1);
  const std::vector<std::vector<uint32_t>> cases = {longName, hugeName, negativeName, negativeCount, noCount, {}};
  for (bool skip : {false, true}) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(readRecord(sample, cases[i], skip), HvSampleData::kBrokenRecord) << "case " << i << " skip " << skip;
      expectSameSample(sample, before);
    }
  }
}

// A path that the record's length counts past a NUL names no file: read up
// to the NUL it would load another one.
TEST(SampleData, APathWithANulInsideIsRefusedNotCutShort) {
  TempDir dir;
  writeWav(dir.file("kick.wav"), 300);
  writeWav(dir.file("old.wav"), 50);
  HvSampleData sample;
  ASSERT_TRUE(sample.loadFromFile(dir.file("old.wav").c_str(), 0, 0));
  const HvSampleData before = sample;
  const std::string path = dir.file("kick.wav") + std::string(1, '\0') + "x";
  const std::vector<uint32_t> record = wordsWritten([&](HvChunk& c) {
    c.writeInt(static_cast<int32_t>(path.size()));
    std::string padded = path;
    padded.resize((path.size() + 3) / 4 * 4, '\0');
    c.writeBytes(padded.data(), static_cast<int32_t>(padded.size()));
    c.writeInt(300);
  });
  EXPECT_EQ(readRecord(sample, record), HvSampleData::kBrokenRecord);
  expectSameSample(sample, before);
}

}  // namespace
