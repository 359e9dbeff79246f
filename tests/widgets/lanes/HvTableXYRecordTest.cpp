#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "tests/widgets/lanes/LaneTestSupport.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

using lane_test::appendTableRecord;
using lane_test::attach;
using lane_test::fillRows;
using lane_test::imageOf;
using lane_test::LaneImage;
using lane_test::valuesOf;
using lane_test::word;

/** The words of a row record written by hand. */
std::vector<uint32_t> rowRecord(int32_t version, float def, float max, float min, int32_t columns, int32_t rows,
                                const std::vector<float>& values, const char* name) {
  std::vector<uint32_t> out = {word(HvTableXY::kRowRecordMagic), word(version), word(def), word(max), word(min),
                               word(columns), word(rows)};
  for (float v : values) out.push_back(word(v));
  if (name != nullptr) {
    const size_t bytes = std::strlen(name);
    out.push_back(word(static_cast<int32_t>(bytes)));
    std::vector<uint32_t> padded((bytes + 3) / 4, 0u);
    if (bytes > 0) std::memcpy(padded.data(), name, bytes);
    out.insert(out.end(), padded.begin(), padded.end());
  }
  return out;
}

class HvTableXYRecordTest : public ::testing::Test {
 protected:
  std::unique_ptr<HvTableXY> lane(int columns, int rows) {
    auto made = std::make_unique<HvTableXY>(&system, columns, 1, true);
    made->max = 100.0f;
    made->setRowCount(rows);
    fillRows(*made);
    return made;
  }

  /** Reads `words` into `table` from word `start`; answers the result and leaves the cursor in `cursor`. */
  static int read(HvTableXY& table, const std::vector<uint32_t>& words, bool skip = false, int32_t* cursor = nullptr,
                  int32_t start = 0, int32_t wordCount = -1) {
    HvChunk chunk;
    chunk.attachExternal(words.data(), wordCount < 0 ? static_cast<int32_t>(words.size()) : wordCount);
    chunk.setCursor(start);
    const int result = table.readChunk(&chunk, skip);
    if (cursor != nullptr) *cursor = chunk.cursor();
    return result;
  }

  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(HvTableXYRecordTest, TheRecordHoldsMagicVersionBoundsShapeValuesAndName) {
  HvTableXY table(&system, 2, 1, true);
  table.defaultValue = 0.5f;
  table.max = 12.0f;
  table.min = -12.0f;
  table.setRowCount(2);  // row 0's 0 is carried as the bottom of the new range: −12
  table.getRow(0)->setStep(1, 3.0f);
  table.getRow(1)->setStep(0, -4.0f);
  table.setName("Pitch");
  const std::vector<uint32_t> image = lane_test::recordImage(table);
  const std::vector<uint32_t> expected =
      rowRecord(1002, 0.5f, 12.0f, -12.0f, 2, 2, {-12.0f, 3.0f, -4.0f, 0.0f}, "Pitch");
  EXPECT_EQ(std::vector<uint32_t>(image.begin() + 5, image.end()), expected);
  EXPECT_EQ(expected[0], 0x27BAD581u);
  EXPECT_EQ(table.chunkSizeInWords(), static_cast<int32_t>(expected.size()));
}

TEST_F(HvTableXYRecordTest, ALaneWrittenByTheTwoPassWriterReadsBackEqual) {
  auto written = lane(32, 16);
  written->defaultValue = 0.25f;
  written->min = -3.0f;
  written->setName("Modulation 3");
  const std::vector<uint32_t> image = lane_test::recordImage(*written);
  ASSERT_FALSE(image.empty());

  HvTableXY fresh(&system, 32, 1, true);
  int32_t cursor = 0;
  EXPECT_EQ(read(fresh, image, false, &cursor, 5), HvTable::kRecordRead);
  EXPECT_EQ(cursor, static_cast<int32_t>(image.size()));
  EXPECT_EQ(imageOf(fresh), imageOf(*written));
  EXPECT_FALSE(fresh.hasFlags(HvTable::kBusy));
}

TEST_F(HvTableXYRecordTest, ACutOrAlteredImageIsRefusedOrReadWithinTheBuffer) {
  auto written = lane(32, 16);
  written->setName("Lane with a longer name");
  const std::vector<uint32_t> image = lane_test::recordImage(*written);
  ASSERT_GT(image.size(), 5u);

  auto check = [&](const std::vector<uint32_t>& words, int32_t wordCount, const char* what) {
    for (const bool skip : {false, true}) {
      auto target = lane(32, 4);
      target->setName("Kept");
      const LaneImage before = imageOf(*target);
      int32_t cursor = 0;
      const int result = read(*target, words, skip, &cursor, 5, wordCount);
      EXPECT_LE(cursor, wordCount) << what << " " << wordCount;
      if (result != HvTable::kRecordRead) {
        EXPECT_EQ(result, HvTable::kRecordRefused) << what;
        EXPECT_EQ(cursor, 5) << what;
        EXPECT_EQ(imageOf(*target), before) << what << " " << wordCount;
      } else if (skip) {
        EXPECT_EQ(imageOf(*target), before) << what;
      }
    }
  };
  for (int32_t cut = 5; cut < static_cast<int32_t>(image.size()); ++cut) {
    auto target = lane(32, 4);
    const LaneImage before = imageOf(*target);
    EXPECT_EQ(read(*target, image, false, nullptr, 5, cut), HvTable::kRecordRefused) << cut;
    EXPECT_EQ(imageOf(*target), before) << cut;
    check(image, cut, "cut");
  }
  // Columns (word 5 of the record) and rows (word 6) altered.
  for (const int32_t altered : {0, -1, 1, 2, 15, 17, 33, 1 << 20, 0x7FFFFFFF, static_cast<int32_t>(0x80000000u)}) {
    for (const size_t index : {size_t{10}, size_t{11}}) {
      std::vector<uint32_t> words = image;
      words[index] = word(altered);
      check(words, static_cast<int32_t>(words.size()), index == 10 ? "columns" : "rows");
    }
  }
  // The name's length word altered.
  const size_t nameWord = 5 + 7 + 32 * 16;
  for (const int32_t length : {-1, 200, 0x7FFFFFFF}) {
    std::vector<uint32_t> words = image;
    words[nameWord] = word(length);
    auto target = lane(32, 4);
    const LaneImage before = imageOf(*target);
    EXPECT_EQ(read(*target, words, false, nullptr, 5), HvTable::kRecordRefused) << length;
    EXPECT_EQ(imageOf(*target), before);
  }
}

TEST_F(HvTableXYRecordTest, OlderVersionsHoldNormalisedValuesAndVersion1000NoName) {
  // Version 1001 into a −12..12 lane: a stored 0.5 is the middle, 0.0.
  auto pitch = std::make_unique<HvTableXY>(&system, 2, 1, true);
  pitch->min = -12.0f;
  pitch->max = 12.0f;
  pitch->getRow(0)->min = -12.0f;
  pitch->getRow(0)->max = 12.0f;
  const auto v1001 = rowRecord(1001, 0.0f, 12.0f, -12.0f, 2, 1, {0.5f, 1.0f}, "Old");
  EXPECT_EQ(read(*pitch, v1001), HvTable::kRecordRead);
  EXPECT_EQ(valuesOf(*pitch->getRow(0)), (std::vector<float>{0.0f, 12.0f}));
  EXPECT_EQ(*pitch->getName(), "Old");

  // New rows built by the record take its bounds.
  HvTableXY fresh(&system, 2, 1, true);
  const auto twoRows = rowRecord(1001, 0.0f, 12.0f, -12.0f, 2, 2, {0.5f, 0.0f, 0.25f, 1.0f}, "");
  EXPECT_EQ(read(fresh, twoRows), HvTable::kRecordRead);
  EXPECT_EQ(valuesOf(*fresh.getRow(0)), (std::vector<float>{0.0f, -12.0f}));
  EXPECT_EQ(valuesOf(*fresh.getRow(1)), (std::vector<float>{-6.0f, 12.0f}));
  EXPECT_EQ(*fresh.getName(), "");

  HvTableXY unnamed(&system, 2, 1, true);
  unnamed.setName("Mine");
  int32_t cursor = 0;
  const auto v1000 = rowRecord(1000, 0.0f, 1.0f, 0.0f, 2, 1, {0.25f, 0.75f}, nullptr);
  EXPECT_EQ(read(unnamed, v1000, false, &cursor), HvTable::kRecordRead);
  EXPECT_EQ(cursor, static_cast<int32_t>(v1000.size()));
  EXPECT_EQ(*unnamed.getName(), "Default");
  EXPECT_EQ(valuesOf(*unnamed.getRow(0)), (std::vector<float>{0.25f, 0.75f}));
}

TEST_F(HvTableXYRecordTest, TheRecordsColumnsNeverChangeTheLanesCount) {
  auto table = lane(4, 1);
  const auto wider = rowRecord(1002, 0.0f, 100.0f, 0.0f, 6, 1, {1, 2, 3, 4, 5, 6}, "W");
  EXPECT_EQ(read(*table, wider), HvTable::kRecordRead);
  EXPECT_EQ(table->getCount(), 4);
  EXPECT_EQ(valuesOf(*table->getRow(0)), (std::vector<float>{1, 2, 3, 4}));
  const auto narrower = rowRecord(1002, 0.0f, 100.0f, 0.0f, 2, 1, {7, 8}, "N");
  EXPECT_EQ(read(*table, narrower), HvTable::kRecordRead);
  EXPECT_EQ(valuesOf(*table->getRow(0)), (std::vector<float>{7, 8, 3, 4}));  // the rest kept
}

TEST_F(HvTableXYRecordTest, ARecordOfTheOwnShapeKeepsTheRows) {
  auto table = lane(4, 3);
  const HvTable* row0 = table->getRow(0);
  const auto same = rowRecord(1002, 0.0f, 100.0f, 0.0f, 4, 3, std::vector<float>(12, 9.0f), "S");
  EXPECT_EQ(read(*table, same), HvTable::kRecordRead);
  EXPECT_EQ(table->getRow(0), row0);
  EXPECT_EQ(valuesOf(*table->getRow(2)), (std::vector<float>(4, 9.0f)));
}

TEST_F(HvTableXYRecordTest, InTheBuiltShapeRowsAndColumnsAreReadAsFarAsTheyFit) {
  auto bigger = lane(4, 3);
  bigger->setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  const HvTable* row0 = bigger->getRow(0);
  const auto small = rowRecord(1002, 0.0f, 100.0f, 0.0f, 2, 2, {1, 2, 3, 4}, "Small");
  EXPECT_EQ(read(*bigger, small), HvTable::kRecordRead);
  EXPECT_EQ(bigger->getRowCount(), 3);
  EXPECT_EQ(bigger->getRow(0), row0);
  EXPECT_EQ(valuesOf(*bigger->getRow(0)), (std::vector<float>{1, 2, 0, 0}));  // the rows' default
  EXPECT_EQ(valuesOf(*bigger->getRow(1)), (std::vector<float>{3, 4, 0, 0}));
  EXPECT_EQ(valuesOf(*bigger->getRow(2)), (std::vector<float>(4, 0.0f)));
  EXPECT_EQ(*bigger->getName(), "Small");

  auto smaller = lane(2, 1);
  smaller->setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  auto large = rowRecord(1002, 0.0f, 100.0f, 0.0f, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "Large");
  large.push_back(0x1234u);
  int32_t cursor = 0;
  EXPECT_EQ(read(*smaller, large, false, &cursor), HvTable::kRecordRead);
  EXPECT_EQ(cursor, static_cast<int32_t>(large.size()) - 1);
  EXPECT_EQ(smaller->getRowCount(), 1);
  EXPECT_EQ(valuesOf(*smaller->getRow(0)), (std::vector<float>{1, 2}));
}

TEST_F(HvTableXYRecordTest, ASkipReadPassesTheRecordWithItsName) {
  auto table = lane(4, 2);
  table->setName("Kept");
  const LaneImage before = imageOf(*table);
  auto words = rowRecord(1002, 0.5f, 3.0f, 1.0f, 4, 5, std::vector<float>(20, 2.0f), "Other name");
  words.push_back(0x55u);
  int32_t cursor = 0;
  EXPECT_EQ(read(*table, words, true, &cursor), HvTable::kRecordRead);
  EXPECT_EQ(cursor, static_cast<int32_t>(words.size()) - 1);
  EXPECT_EQ(imageOf(*table), before);
}

TEST_F(HvTableXYRecordTest, A3ECCCCCDRecordIsReadPastAndDropped) {
  for (const bool marker : {true, false}) {
    auto table = lane(4, 2);
    const LaneImage before = imageOf(*table);
    std::vector<uint32_t> words;
    appendTableRecord(words, 0.4f, 1.0f, 0.0f, marker, 1, 3, {0.1f, 0.2f, 0.3f});
    ASSERT_EQ(words[0], static_cast<uint32_t>(HvTableXY::kDroppedRecordTag));
    words.push_back(0x99u);
    int32_t cursor = 0;
    EXPECT_EQ(read(*table, words, false, &cursor), HvTable::kRecordRead);
    EXPECT_EQ(cursor, static_cast<int32_t>(words.size()) - 1) << marker;
    EXPECT_EQ(imageOf(*table), before);
    EXPECT_EQ(table->getCount(), 4);

    words.resize(words.size() - 2);  // cut: refused
    EXPECT_EQ(read(*table, words, false, &cursor), HvTable::kRecordRefused);
    EXPECT_EQ(cursor, 0);
  }
}

TEST_F(HvTableXYRecordTest, AnyOtherRecordIsAPlainTableIntoTheLanesOwnArray) {
  auto table = lane(4, 2);
  std::vector<uint32_t> words;
  appendTableRecord(words, 0.5f, 2.0f, 0.0f, true, 1, 4, {1, 2, 3, 4});
  EXPECT_EQ(read(*table, words), HvTable::kRecordRead);
  EXPECT_EQ(table->max, 2.0f);
  EXPECT_EQ(table->defaultValue, 0.5f);
  EXPECT_EQ(table->rawValue(2), 3.0f);                    // the lane's own array
  EXPECT_FLOAT_EQ(table->getRow(0)->rawValue(2), 0.02f);  // the rows keep theirs

  // Another count keeps the lane's shape, as a row record's columns do: a
  // state that resized the lane here wrote a lane that read back in its old shape.
  for (const std::vector<float>& values : {std::vector<float>{1, 2, 3, 4, 5, 6}, std::vector<float>{7, 8}}) {
    std::vector<uint32_t> other;
    appendTableRecord(other, 0.5f, 2.0f, 0.0f, true, 1, static_cast<int32_t>(values.size()), values);
    EXPECT_EQ(read(*table, other), HvTable::kRecordRead);
    EXPECT_EQ(table->getCount(), 4);
    EXPECT_EQ(table->getRow(1)->getCount(), 4);
    EXPECT_EQ(table->rawValue(1), values[1]);
    EXPECT_EQ(table->rawValue(3), values.size() > 3 ? values[3] : 0.5f);  // the default where the record ends
    EXPECT_EQ(table->readShape(), HvChunkableClass::ReadShape::fromRecord);

    const std::vector<uint32_t> written = lane_test::recordImage(*table);
    auto again = lane(4, 2);
    EXPECT_EQ(read(*again, written, false, nullptr, HvChunk::headerWords()), HvTable::kRecordRead);
    EXPECT_EQ(lane_test::recordImage(*again), written);
  }
}

TEST_F(HvTableXYRecordTest, BadCountsAreRefusedAndChangeNothing) {
  const std::vector<std::vector<uint32_t>> records = {
      rowRecord(1002, 0.0f, 1.0f, 0.0f, 0, 2, {}, "x"),
      rowRecord(1002, 0.0f, 1.0f, 0.0f, 2, 0, {}, "x"),
      rowRecord(1002, 0.0f, 1.0f, 0.0f, -2, -2, {1, 2, 3, 4}, "x"),
      rowRecord(1002, 0.0f, 1.0f, 0.0f, 2, 3, {1, 2, 3, 4}, "x"),       // six values promised, four there
      rowRecord(1002, 0.0f, 1.0f, 0.0f, 2, 2, {1, 2, 3, 4}, nullptr),  // the name is missing
      rowRecord(1000, 0.0f, 1.0f, 0.0f, 0x10000, 0x10000, {}, nullptr),
      {word(HvTableXY::kRowRecordMagic), word(1002), 0u},
      {},
  };
  for (size_t i = 0; i < records.size(); ++i) {
    auto table = lane(4, 2);
    const LaneImage before = imageOf(*table);
    int32_t cursor = -1;
    EXPECT_EQ(read(*table, records[i], false, &cursor), HvTable::kRecordRefused) << i;
    EXPECT_EQ(cursor, 0) << i;
    EXPECT_EQ(imageOf(*table), before) << i;
    EXPECT_FALSE(table->hasFlags(HvTable::kBusy));
  }
}

}  // namespace
