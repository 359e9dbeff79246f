// A whole lane set, as the plug-in stores it: a 32 × 16 row lane, a button
// line, a list line and a zone container written one after the other by the
// two-pass writer. A fresh set reads the image back equal; the same image cut
// short or with a count altered is refused or read within the buffer, and a
// refusing object keeps what it held.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/HvZoneHandlerContainer.h"
#include "tests/foundation/ZoneTestSupport.h"
#include "tests/widgets/lanes/LaneTestSupport.h"
#include "widgets/lanes/HvBtnLine.h"
#include "widgets/lanes/HvListLine.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

struct LaneSet {
  explicit LaneSet(HvSystemInfo* system)
      : rows(system, 32, 1, false), buttons(system, 32, 16, false), choices(system, 32, 16, false),
        zones(system, 0, 16, false) {}

  std::vector<HvChunkableClass*> objects() { return {&rows, &buttons, &choices, &zones}; }

  /** The two-pass image of every object's record, header first. */
  std::vector<uint32_t> image() {
    HvChunk chunk;
    const bool written = chunk.writeInTwoPasses([this](HvChunk& c) {
      c.writeHeader();
      for (HvChunkableClass* object : objects()) object->writeChunk(&c);
    });
    if (!written) return {};
    return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
  }

  /** Each object's own record image, to compare one object at a time. */
  std::vector<std::vector<uint32_t>> recordImages() {
    std::vector<std::vector<uint32_t>> images;
    for (HvChunkableClass* object : objects()) images.push_back(zone_test::recordOf(*object));
    return images;
  }

  HvTableXY rows;
  HvBtnLine buttons;
  HvListLine choices;
  HvFloatZoneContainer zones;
};

void fillDistinctly(LaneSet& set) {
  set.rows.setRowCount(16);
  lane_test::fillRows(set.rows, 0.25f);
  set.buttons.max = 2.0f;
  set.choices.max = 9.0f;
  for (int step = 0; step < 32; ++step) {
    set.buttons.setStep(step, static_cast<float>(step % 3));
    set.choices.setStep(step, static_cast<float>((step * 5) % 9));
  }
  set.zones.setEditIndex(3);
  zone_test::addRanges(*set.zones.handlerAt(3), {{2, 9}, {12, 20}});
  set.zones.setEditIndex(7);
  zone_test::addRanges(*set.zones.handlerAt(7), {{0, 31}});
}

/** Reads every object in turn from `words`; answers each reader's result. */
std::vector<int> readInto(LaneSet& set, const std::vector<uint32_t>& words) {
  HvChunk chunk;
  chunk.attachExternal(words.data(), static_cast<int32_t>(words.size()));
  std::vector<int> results;
  if (!chunk.readHeader(true)) return results;
  for (HvChunkableClass* object : set.objects()) results.push_back(object->readChunk(&chunk, false));
  return results;
}

class LaneSetRecordTest : public testing::Test {
 protected:
  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(LaneSetRecordTest, FreshSetReadsTheImageBackEqual) {
  LaneSet written(&system);
  fillDistinctly(written);
  const std::vector<uint32_t> image = written.image();
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(static_cast<int32_t>(image[0]), static_cast<int32_t>(image.size()));

  // A list line keeps its own maximum and a container drops the stored edit
  // index: both are the model's, set when the lanes are built.
  LaneSet read(&system);
  read.choices.max = 9.0f;
  read.zones.setEditIndex(7);
  EXPECT_EQ(readInto(read, image), (std::vector<int>{1, 1, 1, 1}));
  const std::vector<uint32_t> reread = read.image();
  ASSERT_EQ(reread.size(), image.size());
  for (std::size_t i = 0; i < image.size(); ++i) EXPECT_EQ(reread[i], image[i]) << "word " << i;
  EXPECT_EQ(lane_test::imageOf(read.rows), lane_test::imageOf(written.rows));
}

TEST_F(LaneSetRecordTest, ImageCutAtEveryWordIsRefusedOrReadWithinTheBuffer) {
  LaneSet written(&system);
  fillDistinctly(written);
  const std::vector<uint32_t> image = written.image();
  ASSERT_FALSE(image.empty());

  for (std::size_t length = 0; length < image.size(); ++length) {
    LaneSet target(&system);
    const std::vector<std::vector<uint32_t>> before = target.recordImages();
    // Each cut image lives in a buffer of exactly its words, so a read past
    // the end shows under AddressSanitizer.
    const std::vector<uint32_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
    const std::vector<int> results = readInto(target, cut);
    const std::vector<std::vector<uint32_t>> after = target.recordImages();
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (results[i] != 1) {
        EXPECT_EQ(after[i], before[i]) << "object " << i << " changed, cut at " << length;
      }
    }
    // The last object can never be complete in a cut image.
    if (results.size() == 4) {
      EXPECT_NE(results[3], 1) << "cut at " << length;
    }
  }
}

TEST_F(LaneSetRecordTest, AlteredCountsAreRefusedWithTheObjectsIntact) {
  LaneSet written(&system);
  fillDistinctly(written);
  const std::vector<uint32_t> image = written.image();
  ASSERT_FALSE(image.empty());

  // Every word in turn set to values that break a count or a length.
  for (std::size_t index = HvChunk::headerWords(); index < image.size(); ++index) {
    for (uint32_t replacement : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 100000u}) {
      std::vector<uint32_t> altered = image;
      altered[index] = replacement;
      LaneSet target(&system);
      const std::vector<std::vector<uint32_t>> before = target.recordImages();
      const std::vector<int> results = readInto(target, altered);
      const std::vector<std::vector<uint32_t>> after = target.recordImages();
      for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i] != 1) {
          EXPECT_EQ(after[i], before[i]) << "object " << i << " changed, word " << index << " = " << replacement;
        }
      }
    }
  }
}

}  // namespace
