// The file-backed chunk: every item written to its file is the memory
// chunk's image byte for byte, reads back item by item, and a file that ends
// early yields zeros, absent strings and the sticky overrun flag.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ByteOrder.h"
#include "foundation/HvChunk.h"
#include "foundation/HvStreamChunk.h"
#include "foundation/LibraryGlobals.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const std::array<unsigned char, 8> kBlock = {1, 2, 3, 4, 5, 6, 7, 8};

/** A payload with every kind of item, behind the header. */
void writeEveryItem(HvChunk& chunk) {
  chunk.writeHeader();
  chunk.writeInt(-7);
  chunk.writeFloat(0.375f);
  for (const char* text : {"", "a", "abcd", "abcde", static_cast<const char*>(nullptr)}) chunk.writeString(text);
  chunk.writeBytes(kBlock.data(), 8);
  chunk.writeBytes(kBlock.data(), 6);  // whole words only: one
  chunk.writeInt(26101977);
}

class StreamChunkTest : public testing::Test {
 protected:
  void SetUp() override {
    const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
    initGuiLibrary(&info, 1, 1);
  }

  /** The bytes of the memory chunk's image of `writeEveryItem` (tempo 90). */
  static std::string memoryImage() {
    HvChunk memory;
    memory.tempo = 90.0f;
    EXPECT_TRUE(memory.writeInTwoPasses(writeEveryItem));
    return std::string(reinterpret_cast<const char*>(memory.words()), static_cast<std::size_t>(memory.cursor()) * 4);
  }

  /** A stream chunk reading a file of `bytes`. */
  void openWith(const std::string& bytes) {
    writeFile(dir.file("in.bin"), bytes);
    ASSERT_TRUE(stream.openForReading(dir.file("in.bin").c_str()));
    ASSERT_TRUE(stream.rewind());  // the cursor and the flag start over with the new file
  }

  TempDir dir;
  testing_support::ScriptedInteraction ui;
  HvStreamChunk stream;
};

TEST_F(StreamChunkTest, ItsFileIsTheMemoryChunksImage) {
  ASSERT_TRUE(stream.openForWriting(dir.file("s.bin").c_str()));
  stream.tempo = 90.0f;
  ASSERT_TRUE(stream.writeToStream(writeEveryItem));
  EXPECT_EQ(stream.words(), nullptr) << "nothing is kept in memory";
  ASSERT_TRUE(stream.close());
  EXPECT_EQ(readFile(dir.file("s.bin")), memoryImage());
  EXPECT_FALSE(stream.hasWriteFailed());

  // And it loads as a chunk file.
  HvChunk loaded;
  ASSERT_TRUE(loaded.loadFile(dir.file("s.bin").c_str()));
  EXPECT_EQ(loaded.tempo, 90.0f);
}

TEST_F(StreamChunkTest, EveryItemReadsBack) {
  openWith(memoryImage());
  ASSERT_TRUE(stream.readHeader(false));
  EXPECT_EQ(stream.size, static_cast<int32_t>(memoryImage().size() / 4));
  EXPECT_EQ(stream.tempo, 90.0f);
  EXPECT_EQ(stream.cursor(), 5);
  EXPECT_EQ(stream.readInt(), -7);
  EXPECT_EQ(stream.readFloat(), 0.375f);
  EXPECT_EQ(stream.readString(), std::nullopt);
  EXPECT_EQ(stream.readString(), "a");
  EXPECT_EQ(stream.readString(), "abcd");
  EXPECT_EQ(stream.readString(), "abcde");
  EXPECT_EQ(stream.readString(), std::nullopt);
  std::array<unsigned char, 8> block{};
  EXPECT_EQ(stream.readBytes(block.data(), 8), 2);
  EXPECT_EQ(block, kBlock);
  block.fill(0xEE);
  EXPECT_EQ(stream.readBytes(block.data(), 6), 1);
  EXPECT_EQ((std::array<unsigned char, 6>{block[0], block[1], block[2], block[3], block[4], block[5]}),
            (std::array<unsigned char, 6>{1, 2, 3, 4, 0xEE, 0xEE}));
  stream.stepBack();
  int32_t word = 0;
  EXPECT_EQ(*stream.readIntRef(&word), 0x04030201) << "stepping back reads the last word again";
  EXPECT_EQ(stream.readIntOut(&word), 26101977);
  EXPECT_EQ(stream.cursor(), stream.size);
  EXPECT_FALSE(stream.hasOverrun());

  // At the end: 0, and the flag stays until the stream is rewound.
  EXPECT_EQ(stream.readInt(), 0);
  EXPECT_TRUE(stream.hasOverrun());
  EXPECT_EQ(stream.cursor(), stream.size);
  ASSERT_TRUE(stream.rewind());
  EXPECT_FALSE(stream.hasOverrun());
  EXPECT_EQ(stream.readInt(), stream.size);
}

TEST_F(StreamChunkTest, RawBytesAndSkipsMoveThroughTheFile) {
  openWith(memoryImage());
  char raw[3] = {};
  stream.readRaw(raw, 3);  // raw bytes as they are, not whole words
  const std::string image = memoryImage();
  EXPECT_EQ(std::string(raw, 3), image.substr(0, 3));
  EXPECT_EQ(stream.cursor(), 0);
  stream.readRaw(nullptr, 1);
  EXPECT_EQ(stream.readInt(), 4);  // word 1: the chunk-format version
  stream.skipWords(3);
  EXPECT_EQ(stream.readInt(), -7);
  EXPECT_EQ(stream.cursor(), 5) << "the words read and skipped";
  EXPECT_FALSE(stream.hasOverrun());

  HvChunk memory;  // a memory chunk reads no raw bytes
  memory.allocate(2);
  memory.readRaw(raw, 3);
  EXPECT_EQ(memory.cursor(), 0);
}

TEST_F(StreamChunkTest, AFileThatEndsEarlyYieldsZerosAbsentStringsAndTheFlag) {
  const auto words = [](std::vector<uint32_t> w) {
    return std::string(reinterpret_cast<const char*>(w.data()), w.size() * 4);
  };
  struct Case {
    const char* name;
    std::string file;
    std::function<bool(HvStreamChunk&)> readsAsExpected;
  };
  const Case cases[] = {
      {"an integer of two bytes", "\x05\x06", [](HvStreamChunk& s) { return s.readInt() == 0 && s.cursor() == 0; }},
      {"a float of no bytes", "", [](HvStreamChunk& s) { return s.readFloat() == 0.0f; }},
      {"a string longer than the file", words({100, 0x64636261, 0x68676665}),
       [](HvStreamChunk& s) { return s.readString() == std::nullopt && s.readInt() == 0; }},
      {"a string without its padding", words({5, 0x64636261}) + "e",
       [](HvStreamChunk& s) { return s.readString() == std::nullopt; }},
      {"a string of negative length", words({static_cast<uint32_t>(-8), 1, 2}),
       [](HvStreamChunk& s) { return s.readString() == std::nullopt && s.readInt() == 0; }},
      {"a huge string", words({0x7FFFFFFF, 1}), [](HvStreamChunk& s) { return s.readString() == std::nullopt; }},
      {"bytes past the end", words({0x04030201}),
       [](HvStreamChunk& s) {
         std::array<uint32_t, 2> out = {7, 7};
         return s.readBytes(out.data(), 8) == 2 && out == std::array<uint32_t, 2>{0, 0};
       }},
      {"raw bytes past the end", "ab",
       [](HvStreamChunk& s) {
         char out[3] = {'x', 'x', 'x'};
         s.readRaw(out, 3);
         return out[0] == 0 && out[2] == 0;
       }},
      {"a skip past the end", words({1, 2}),
       [](HvStreamChunk& s) {
         s.skipWords(3);
         return s.readInt() == 0 && s.cursor() == 2;
       }},
      {"four words past the end", words({1}),
       [](HvStreamChunk& s) {
         int32_t out[4] = {9, 9, 9, 9};
         s.readWords4Cleared(out);
         return out[0] == 1 && out[1] == 0 && out[3] == 0;
       }},
  };
  for (const Case& c : cases) {
    openWith(c.file);
    EXPECT_TRUE(c.readsAsExpected(stream)) << c.name;
    EXPECT_TRUE(stream.hasOverrun()) << c.name;
    EXPECT_EQ(stream.readInt(), 0) << c.name << ": the stream is at its end";
  }
}

TEST_F(StreamChunkTest, AHeaderIsBoundedByItsFile) {
  std::string image = memoryImage();
  openWith(image.substr(0, 24));  // the header and one word of a longer chunk
  EXPECT_TRUE(stream.readHeader(true));
  EXPECT_EQ(stream.size, 6) << "the header's total is held to the file";
  EXPECT_TRUE(stream.hasOverrun());

  image[16] = 0;  // another magic
  openWith(image);
  EXPECT_FALSE(stream.readHeader(false));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "\t This is no valid Pelkor format!");
}

TEST_F(StreamChunkTest, WritingWithoutAStreamFails) {
  EXPECT_FALSE(stream.writeToStream(writeEveryItem));
  stream.setCountOnly(false);
  stream.writeString("abc");
  stream.writeFloat(1.0f);
  stream.writeBytes(kBlock.data(), 8);
  EXPECT_TRUE(stream.hasWriteFailed());
  EXPECT_EQ(stream.cursor(), 5) << "the cursor still counts the words";
}

}  // namespace
