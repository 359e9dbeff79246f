#include "plugin/state/ChunkFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "tests/support/EmptySettings.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::writeFile;

std::string headerBytes(int32_t total, int32_t version) {
  const float tempo = 120.0f;
  const float rate = 44100.0f;
  int32_t words[5] = {total, version, 0, 0, HvChunk::kMagic};
  std::memcpy(&words[2], &tempo, 4);
  std::memcpy(&words[3], &rate, 4);
  return std::string(reinterpret_cast<const char*>(words), sizeof words);
}

TEST(ChunkFiles, ReadsAWholeFileAndRefusesOneBeyond64MiB) {
  testing_support::startWithEmptySettings();  // the running chunk-format version 4
  testing_support::TempDir dir;
  testing_support::ScriptedInteraction ui;
  const std::string path = dir.file("a.hve");
  writeFile(path, headerBytes(6, 4) + std::string("\x07\x00\x00\x00", 4));
  HvChunk chunk;
  ASSERT_EQ(readChunkFile(path.c_str(), chunk), ChunkFileRead::kLoaded);
  EXPECT_EQ(chunk.cursor(), 5);
  EXPECT_EQ(chunk.readInt(), 7);

  // A header that agrees with a file just past the limit: refused before anything is read.
  const std::string large = dir.file("large.hve");
  const std::uint64_t words = kMaxChunkFileBytes / 4 + 1;
  writeFile(large, headerBytes(static_cast<int32_t>(words), 4));
  std::filesystem::resize_file(large, words * 4);
  HvChunk untouched;
  EXPECT_EQ(readChunkFile(large.c_str(), untouched), ChunkFileRead::kRefused);
  EXPECT_EQ(untouched.words(), nullptr);
  EXPECT_TRUE(ui.boxes.empty());

  writeFile(path, headerBytes(5, 5));
  EXPECT_EQ(readChunkFile(path.c_str(), chunk), ChunkFileRead::kNewerVersion);
  EXPECT_EQ(chunk.cursor(), 6) << "the chunk read before stays";
  EXPECT_EQ(readChunkFile(nullptr, chunk), ChunkFileRead::kRefused);
  EXPECT_EQ(readChunkFile("a", chunk), ChunkFileRead::kRefused);
}

TEST(ChunkFiles, WritesOnlyAStoredImage) {
  testing_support::TempDir dir;
  const std::string path = dir.file("w.hvm");
  HvChunk empty;
  EXPECT_FALSE(writeChunkFile(path.c_str(), empty));
  EXPECT_FALSE(std::filesystem::exists(path));

  HvChunk chunk;
  ASSERT_TRUE(chunk.writeInTwoPasses([](HvChunk& c) {
    c.writeHeader();
    c.writeInt(42);
  }));
  ASSERT_TRUE(writeChunkFile(path.c_str(), chunk));
  EXPECT_EQ(std::filesystem::file_size(path), 24u);
}

}  // namespace
