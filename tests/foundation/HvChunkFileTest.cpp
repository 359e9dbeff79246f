#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvStreamChunk.h"
#include "foundation/HvStreamableFile.h"
#include "foundation/LibraryGlobals.h"
#include "tests/foundation/ChunkFileImages.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using chunk_files::chunkFile;
using chunk_files::wordsOf;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const char kNoValidFormat[] = "\t This is no valid Pelkor format!";

class ChunkFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
  }

  TempDir dir;
  testing_support::ScriptedInteraction ui;
};

TEST_F(ChunkFileTest, ValidFileLoadsWholeWithCursorAfterTheHeader) {
  const std::string bytes = chunkFile({42, floatToWord(0.75f), 2, 0x6968});  // 42, 0.75, "hi"
  writeFile(dir.file("p.hve"), bytes);
  HvChunk chunk;
  ASSERT_TRUE(chunk.loadFile(dir.file("p.hve").c_str()));
  EXPECT_EQ(chunk.cursor(), 5);
  EXPECT_EQ(chunk.size, static_cast<int32_t>(bytes.size() / 4));
  EXPECT_TRUE(chunk.isLoaded());
  EXPECT_EQ(chunk.magic, HvChunk::kMagic);
  EXPECT_EQ(chunk.version, 4);
  EXPECT_EQ(chunk.tempo, 120.0f);
  EXPECT_EQ(chunk.sampleRate, 44100.0f);
  EXPECT_EQ(chunk.readInt(), 42);
  EXPECT_EQ(chunk.readFloat(), 0.75f);
  EXPECT_EQ(chunk.readString(), "hi");
  EXPECT_FALSE(chunk.hasOverrun());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ChunkFileTest, BytesBeyondTheHeadersTotalAreNoPartOfTheChunk) {
  std::string bytes = chunkFile({7});
  bytes += std::string("\x01\x02\x03\x04\x05\x06", 6);
  writeFile(dir.file("p.hve"), bytes);
  HvChunk chunk;
  ASSERT_TRUE(chunk.loadFile(dir.file("p.hve").c_str()));
  EXPECT_EQ(chunk.size, 6);
  EXPECT_EQ(chunk.wordCount(), 6);
  EXPECT_EQ(chunk.readInt(), 7);
  chunk.readInt();
  EXPECT_TRUE(chunk.hasOverrun());
}

// Every refused file leaves the chunk exactly as it was; only another magic speaks.
TEST_F(ChunkFileTest, RefusedFilesKeepTheChunksContent) {
  std::string shortBody = chunkFile({1, 2, 3});
  shortBody[0] = 12;  // claims 12 words, holds 8
  std::string lowTotal = chunkFile({1, 2, 3});
  lowTotal[0] = 3;
  struct Case {
    const char* name;
    std::string bytes;
    bool message;
  } cases[] = {
      {"19 bytes", chunkFile({}).substr(0, 19), false},
      {"empty", "", false},
      {"other magic", chunkFile({1}, 0x12345678), true},
      {"short body", shortBody, false},
      {"total below the header", lowTotal, false},
  };
  writeFile(dir.file("good.hve"), chunkFile({99, 98}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HvChunk chunk;
    ASSERT_TRUE(chunk.loadFile(dir.file("good.hve").c_str()));
    chunk.readInt();
    const std::vector<uint32_t> before(chunk.words(), chunk.words() + chunk.wordCount());
    writeFile(dir.file("bad.hve"), c.bytes);
    ui.boxes.clear();

    EXPECT_FALSE(chunk.loadFile(dir.file("bad.hve").c_str()));
    EXPECT_EQ(std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.wordCount()), before);
    EXPECT_EQ(chunk.cursor(), 6);
    EXPECT_EQ(chunk.size, 7);
    EXPECT_EQ(chunk.magic, HvChunk::kMagic);
    ASSERT_EQ(ui.boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(ui.boxes[0].text, kNoValidFormat);
    }
  }

  // Whole by its header but one word past the loader's limit: refused before anything is read.
  const std::uint64_t words = HvChunk::kMaxFileBytes / 4 + 1;
  std::string header = chunkFile({});
  const auto total = static_cast<uint32_t>(words);
  for (int i = 0; i < 4; ++i) header[static_cast<std::size_t>(i)] = static_cast<char>((total >> (8 * i)) & 0xFF);
  writeFile(dir.file("large.hve"), header);
  std::filesystem::resize_file(dir.file("large.hve"), words * 4);
  HvChunk untouched;
  EXPECT_FALSE(untouched.loadFile(dir.file("large.hve").c_str(), true));
  EXPECT_EQ(untouched.words(), nullptr);
}

TEST_F(ChunkFileTest, MissingFoldersAndShortPathsFailSilently) {
  HvChunk chunk;
  EXPECT_FALSE(chunk.loadFile(dir.file("missing.hve").c_str()));
  EXPECT_FALSE(chunk.loadFile(dir.path().c_str()));
  EXPECT_FALSE(chunk.loadFile(nullptr));
  EXPECT_FALSE(chunk.loadFile("a"));
  EXPECT_EQ(chunk.words(), nullptr);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ChunkFileTest, SilentLoadRefusesAnotherMagicWithoutAMessage) {
  writeFile(dir.file("x.hve"), chunkFile({1}, 0x12345678));
  HvChunk chunk;
  EXPECT_FALSE(chunk.loadFile(dir.file("x.hve").c_str(), true));
  EXPECT_TRUE(ui.boxes.empty());
}

// Changes the working folder for one test, so relative paths land in a scratch folder.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(StreamableFile, RefusesNullAndOneCharacterPaths) {
  TempDir dir;
  const InFolder here(dir.path());
  HvStreamableFile holder;
  EXPECT_FALSE(holder.openForWriting("a"));
  EXPECT_FALSE(holder.openForReading("a"));
  EXPECT_FALSE(holder.openForWriting(nullptr));
  EXPECT_FALSE(holder.openForWriting(""));
  EXPECT_EQ(holder.file, nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));

  EXPECT_TRUE(holder.openForWriting("ab"));
  EXPECT_NE(holder.file, nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "ab"));
}

TEST(StreamableFile, EveryOpenClosesTheStreamBefore) {
  TempDir dir;
  writeFile(dir.file("in.bin"), "old");
  HvStreamableFile holder;
  ASSERT_TRUE(holder.openForWriting(dir.file("out.bin").c_str()));
  std::fputs("written", holder.file);
  // Opening the next file flushes and closes the first.
  ASSERT_TRUE(holder.openForReading(dir.file("in.bin").c_str()));
  EXPECT_EQ(readFile(dir.file("out.bin")), "written");
  char text[4] = {};
  EXPECT_EQ(std::fread(text, 1, 3, holder.file), 3u);
  EXPECT_EQ(std::string(text), "old");

  EXPECT_FALSE(holder.openForReading(dir.file("missing").c_str()));
  EXPECT_EQ(holder.file, nullptr);
  // "w+b" empties an existing file.
  ASSERT_TRUE(holder.openForWriting(dir.file("in.bin").c_str()));
  EXPECT_TRUE(holder.close());
  EXPECT_EQ(readFile(dir.file("in.bin")), "");
}

TEST(StreamChunk, IntegersGoToTheStreamAsFourBytes) {
  TempDir dir;
  HvStreamChunk chunk;
  ASSERT_TRUE(chunk.openForWriting(dir.file("s.bin").c_str()));
  chunk.setCountOnly(false);
  chunk.writeInt(0x01020304);
  chunk.writeInt(-1);
  EXPECT_EQ(chunk.cursor(), 2);
  EXPECT_EQ(chunk.words(), nullptr);  // nothing is kept in memory

  ASSERT_TRUE(chunk.rewind());
  EXPECT_EQ(chunk.cursor(), 0);
  chunk.writeInt(26101977);
  ASSERT_TRUE(chunk.close());
  EXPECT_EQ(wordsOf(readFile(dir.file("s.bin"))), (std::vector<uint32_t>{26101977, 0xFFFFFFFF}));
  EXPECT_FALSE(chunk.hasWriteFailed());
}

TEST(StreamChunk, CountingWritesNothingAndNoStreamIsAFailedWrite) {
  TempDir dir;
  HvStreamChunk chunk;
  ASSERT_TRUE(chunk.openForWriting(dir.file("s.bin").c_str()));
  chunk.writeInt(5);  // a fresh chunk counts
  EXPECT_EQ(chunk.cursor(), 1);
  ASSERT_TRUE(chunk.close());
  EXPECT_EQ(readFile(dir.file("s.bin")), "");
  EXPECT_FALSE(chunk.hasWriteFailed());

  chunk.setCountOnly(false);
  chunk.writeInt(5);
  EXPECT_TRUE(chunk.hasWriteFailed());
  EXPECT_FALSE(chunk.rewind());
}

}  // namespace
