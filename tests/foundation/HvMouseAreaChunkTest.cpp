#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "foundation/ByteOrder.h"
#include <atomic>

#include "foundation/HvChunk.h"
#include "foundation/HvChunkableClass.h"
#include "foundation/HvMouseAreaChunk.h"

namespace {

// A mouse area whose targets point at six owned values.
struct MouseArea {
  MouseArea() {
    for (int i = 0; i < HvMouseAreaChunk::kTargetCount; ++i) record.targets[i] = &values[i];
  }
  std::atomic<float> values[HvMouseAreaChunk::kTargetCount] = {-1, -1, -1, -1, -1, -1};
  HvMouseAreaChunk record;
};

void attach(HvChunk& chunk, const std::vector<uint32_t>& words) {
  auto buffer = std::make_unique<uint32_t[]>(words.size());
  std::copy(words.begin(), words.end(), buffer.get());
  chunk.attachBuffer(std::move(buffer), static_cast<int32_t>(words.size()));
}

std::vector<uint32_t> recordWith(int32_t count, int floats) {
  std::vector<uint32_t> words{10, static_cast<uint32_t>(count)};
  for (int i = 0; i < floats; ++i) words.push_back(floatToWord(0.5f + static_cast<float>(i)));
  return words;
}

TEST(HvMouseAreaChunk, RecordTakesEightWordsAndReadsBack) {
  MouseArea source;
  for (int i = 0; i < 6; ++i) source.values[i] = 0.1f * static_cast<float>(i);
  source.record.targets[4] = nullptr;
  EXPECT_EQ(source.record.chunkId(), 6);
  EXPECT_EQ(source.record.chunkSizeInWords(), 8);

  HvChunk chunk;
  chunk.allocate(source.record.chunkSizeInWords());
  chunk.setCountOnly(false);
  source.record.writeChunk(&chunk);
  ASSERT_TRUE(chunk.isStoredAsCounted());
  EXPECT_EQ(chunk.words()[0], 10u);
  EXPECT_EQ(chunk.words()[1], 6u);
  EXPECT_EQ(wordToFloat(chunk.words()[2 + 4]), 0.0f) << "a null target is written as 0.0";

  MouseArea target;
  target.record.targets[1] = nullptr;
  chunk.setCursor(0);
  EXPECT_EQ(target.record.readChunk(&chunk, false), 1);
  EXPECT_EQ(chunk.cursor(), 8);
  EXPECT_EQ(std::vector<float>(target.values, target.values + 6),
            (std::vector<float>{0.0f, -1.0f, 0.2f, 0.3f, 0.0f, 0.5f}));
}

TEST(HvMouseAreaChunk, CountDecidesWhatIsReadAndWhatIsSet) {
  struct Case {
    int32_t count;
    int floatsPresent;
    int32_t cursorAfter;
    int targetsSet;
    bool overrun;
  };
  const Case cases[] = {
      {0, 0, 2, 0, false},        // consumes tag and count only
      {-5, 2, 2, 0, false},       // a negative count reads no values
      {3, 3, 5, 3, false},        // only the first three targets
      {8, 8, 10, 6, false},       // values beyond the sixth are read and dropped
      {4, 2, 4, 2, true},         // truncated: what is there, then the end
      {INT_MAX, 3, 5, 3, true},   // a huge count stops at the end
  };
  for (const Case& c : cases) {
    MouseArea area;
    HvChunk chunk;
    attach(chunk, recordWith(c.count, c.floatsPresent));
    EXPECT_EQ(area.record.readChunk(&chunk, false), 1);
    EXPECT_EQ(chunk.cursor(), c.cursorAfter) << c.count;
    EXPECT_EQ(chunk.hasOverrun(), c.overrun) << c.count;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(area.values[i], i < c.targetsSet ? 0.5f + static_cast<float>(i) : -1.0f) << c.count << " " << i;
    }
  }
}

TEST(HvMouseAreaChunk, SkipConsumesTheRecordAndSetsNothing) {
  MouseArea area;
  HvChunk chunk;
  attach(chunk, recordWith(6, 6));
  EXPECT_EQ(area.record.readChunk(&chunk, true), 1);
  EXPECT_EQ(chunk.cursor(), 8);
  for (const float v : area.values) EXPECT_EQ(v, -1.0f);
}

TEST(HvMouseAreaChunk, NullChunkIsNotTaken) {
  MouseArea area;
  EXPECT_EQ(area.record.readChunk(nullptr, false), 0);
  area.record.writeChunk(nullptr);
}

class PlainRecord : public HvChunkableClass {
 public:
  int readChunk(HvChunk* chunk, bool /*skip*/) override { return chunk->readInt() == 1 ? 1 : 0; }
  void writeChunk(HvChunk* chunk) override {
    chunk->writeInt(1);
    chunk->writeString("plain");
  }
};

TEST(HvChunkableClass, BaseOperationsLeaveObjectAndChunkAlone) {
  PlainRecord record;
  EXPECT_EQ(record.chunkId(), kChunkIdDefault);
  EXPECT_EQ(record.chunkSizeInWords(), 1 + 1 + 2);
  EXPECT_EQ(record.getName(), nullptr);
  EXPECT_EQ(record.getFolderName(), nullptr);

  HvChunk chunk;
  attach(chunk, {1, 2, 3});
  record.setName("x");
  record.setNormalisedValues({0.5f});
  std::vector<float> values{0.25f};
  record.readChunkValues(&chunk, &values);
  EXPECT_EQ(chunk.cursor(), 0);
  EXPECT_EQ(values, std::vector<float>{0.25f});
  EXPECT_EQ(record.getName(), nullptr);
}

}  // namespace
