#include <gtest/gtest.h>

#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "tests/widgets/lanes/LaneTestSupport.h"
#include "widgets/lanes/HvTable.h"

namespace {

using lane_test::appendTableRecord;
using lane_test::attach;
using lane_test::fill;
using lane_test::valuesOf;
using lane_test::word;

class HvTableRecordTest : public ::testing::Test {
 protected:
  RegisteredBufferList buffers;
  HvSystemInfo system{4, &buffers, nullptr};
};

TEST_F(HvTableRecordTest, TheRecordHoldsBoundsMarkerVersionCountAndValues) {
  HvTable table(&system, 3);
  table.defaultValue = 0.5f;
  table.max = 12.0f;
  table.min = -12.0f;
  fill(table, {1.0f, -2.5f, 7.0f});
  const std::vector<uint32_t> image = lane_test::recordImage(table);
  const std::vector<uint32_t> expected = {word(0.5f), word(12.0f), word(-12.0f), 0xFFCB4286u, 1, 3,
                                          word(1.0f), word(-2.5f), word(7.0f)};
  ASSERT_EQ(image.size(), 5 + expected.size());
  EXPECT_EQ(std::vector<uint32_t>(image.begin() + 5, image.end()), expected);
  EXPECT_EQ(table.chunkSizeInWords(), 9);
}

TEST_F(HvTableRecordTest, ARecordWithMarkerRestoresExactly) {
  HvTable written(&system, 5);
  written.max = 24.0f;
  written.min = -24.0f;
  written.defaultValue = 3.0f;
  fill(written, {-24.0f, 0.123456f, 23.999f, 30.0f, -1.0f});  // 30 stands as stored
  std::vector<uint32_t> image = lane_test::recordImage(written);

  HvTable read(&system, 2);
  HvChunk chunk;
  attach(chunk, image);
  chunk.setCursor(5);
  EXPECT_EQ(read.readChunk(&chunk, false), HvTable::kRecordRead);
  EXPECT_EQ(chunk.cursor(), static_cast<int32_t>(image.size()));
  EXPECT_EQ(read.getCount(), 5);
  EXPECT_EQ(read.max, 24.0f);
  EXPECT_EQ(read.min, -24.0f);
  EXPECT_EQ(read.defaultValue, 3.0f);
  EXPECT_EQ(valuesOf(read), valuesOf(written));
  EXPECT_EQ(read.rawValue(5), -24.0f);
  EXPECT_FALSE(read.hasFlags(HvTable::kBusy));
}

TEST_F(HvTableRecordTest, RecordsWithoutMarkerOrOfVersion0HoldNormalisedValues) {
  for (const bool marker : {false, true}) {
    std::vector<uint32_t> words;
    appendTableRecord(words, 0.0f, 10.0f, -10.0f, marker, 0, 3, {0.0f, 0.5f, 0.75f});
    HvTable table(&system, 8);
    HvChunk chunk;
    attach(chunk, words);
    EXPECT_EQ(table.readChunk(&chunk, false), HvTable::kRecordRead);
    EXPECT_EQ(valuesOf(table), (std::vector<float>{-10.0f, 0.0f, 5.0f})) << marker;
    EXPECT_EQ(chunk.cursor(), static_cast<int32_t>(words.size()));
  }
}

TEST_F(HvTableRecordTest, ASkipReadPassesTheRecordAndChangesNothing) {
  std::vector<uint32_t> words;
  appendTableRecord(words, 0.3f, 5.0f, -5.0f, true, 1, 4, {1, 2, 3, 4});
  words.push_back(0xABCDu);
  HvTable table(&system, 2);
  fill(table, {0.25f, 0.75f});
  HvChunk chunk;
  attach(chunk, words);
  EXPECT_EQ(table.readChunk(&chunk, true), HvTable::kRecordRead);
  EXPECT_EQ(chunk.readInt(), 0xABCD);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(table.max, 1.0f);
  EXPECT_EQ(table.defaultValue, 0.0f);
}

TEST_F(HvTableRecordTest, RecordsThatDoNotFitAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::vector<uint32_t> words;
  };
  std::vector<Case> cases;
  std::vector<uint32_t> full;
  appendTableRecord(full, 0.3f, 5.0f, -5.0f, true, 1, 4, {1, 2, 3, 4});
  for (size_t cut = 0; cut < full.size(); ++cut)
    cases.push_back({"cut", std::vector<uint32_t>(full.begin(), full.begin() + static_cast<long>(cut))});
  for (int32_t count : {0, -1, 5, 0x7FFFFFFF, static_cast<int32_t>(0x80000000u)}) {
    std::vector<uint32_t> words = full;
    words[5] = word(count);
    cases.push_back({"count", words});
    std::vector<uint32_t> old;
    appendTableRecord(old, 0.0f, 1.0f, 0.0f, false, 0, count, {0.5f, 0.5f});
    cases.push_back({"old count", old});
  }
  for (const Case& c : cases) {
    for (const bool skip : {false, true}) {
      HvTable table(&system, 2);
      fill(table, {0.25f, 0.75f});
      HvChunk chunk;
      attach(chunk, c.words);
      EXPECT_EQ(table.readChunk(&chunk, skip), HvTable::kRecordRefused) << c.what << " " << c.words.size();
      EXPECT_EQ(chunk.cursor(), 0) << c.what;
      EXPECT_FALSE(chunk.hasOverrun()) << c.what;
      EXPECT_EQ(table.getCount(), 2);
      EXPECT_EQ(valuesOf(table), (std::vector<float>{0.25f, 0.75f}));
      EXPECT_EQ(table.max, 1.0f);
      EXPECT_FALSE(table.hasFlags(HvTable::kBusy));
    }
  }
}

TEST_F(HvTableRecordTest, ARecordOfTheOwnShapeResizesNothing) {
  HvTable table(&system, 4);
  table.flags.fetch_or(HvTable::kRegisteredBuffer);
  table.setSize(3, HvTable::kKeepValues);
  ASSERT_EQ(buffers.size(), 1u);
  const void* array = buffers.entries()[0].start;
  std::vector<uint32_t> words;
  appendTableRecord(words, 0.0f, 1.0f, 0.0f, true, 1, 3, {0.1f, 0.2f, 0.3f});
  HvChunk chunk;
  attach(chunk, words);
  EXPECT_EQ(table.readChunk(&chunk, false), HvTable::kRecordRead);
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers.entries()[0].start, array);
  EXPECT_EQ(valuesOf(table), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST_F(HvTableRecordTest, InTheBuiltShapeARecordIsReadAsFarAsItFits) {
  HvTable longer(&system, 3);
  longer.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  std::vector<uint32_t> words;
  appendTableRecord(words, 0.0f, 1.0f, 0.0f, true, 1, 5, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  words.push_back(77);
  HvChunk chunk;
  attach(chunk, words);
  EXPECT_EQ(longer.readChunk(&chunk, false), HvTable::kRecordRead);
  EXPECT_EQ(valuesOf(longer), (std::vector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(chunk.readInt(), 77);  // the two values beyond were read past

  HvTable shorter(&system, 4);
  shorter.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  shorter.defaultValue = 0.5f;
  fill(shorter, {0.9f, 0.9f, 0.9f, 0.9f});
  std::vector<uint32_t> two;
  appendTableRecord(two, 0.25f, 1.0f, 0.0f, true, 1, 2, {0.1f, 0.2f});
  HvChunk second;
  attach(second, two);
  EXPECT_EQ(shorter.readChunk(&second, false), HvTable::kRecordRead);
  EXPECT_EQ(valuesOf(shorter), (std::vector<float>{0.1f, 0.2f, 0.25f, 0.25f}));  // the record's default
}

TEST_F(HvTableRecordTest, ChunkValuesAreReadForTheTablesOwnCount) {
  std::vector<uint32_t> words;
  appendTableRecord(words, 0.0f, 1.0f, 0.0f, false, 0, 9, {0.1f, 0.2f, 0.3f});
  HvTable table(&system, 3);
  HvChunk chunk;
  attach(chunk, words);
  std::vector<float> out{5.0f};
  table.readChunkValues(&chunk, &out);
  EXPECT_EQ(out, (std::vector<float>{5.0f, 0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(valuesOf(table), (std::vector<float>(3, 0.0f)));

  HvTable bigger(&system, 4);
  HvChunk shortChunk;
  attach(shortChunk, words);
  std::vector<float> none;
  bigger.readChunkValues(&shortChunk, &none);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(shortChunk.hasOverrun());
}

}  // namespace
