// A program change reads the loop bars on the audio thread: a container
// record of the built shape must then be read without touching the heap.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/HvZoneHandlerContainer.h"
#include "tests/support/AllocationCounter.h"

namespace {

std::vector<uint32_t> recordOf(HvFloatZoneContainer& container) {
  HvChunk chunk;
  chunk.writeInTwoPasses([&container](HvChunk& c) {
    c.writeHeader();
    container.writeChunk(&c);
  });
  return std::vector<uint32_t>(chunk.words(), chunk.words() + chunk.cursor());
}

TEST(LoopBarRead, ARecordOfTheBuiltShapeAllocatesNothing) {
  HvSystemInfo system(4, nullptr, nullptr);
  HvFloatZoneContainer preset(&system, 0, 16, false);
  for (int i = 0; i < 16; ++i) {
    HvZoneHandler* handler = preset.handlerAt(i);
    for (int k = 0; k < 3; ++k) {
      HvZone* zone = handler->createZone(0);
      zone->setRange(i + 10 * k, i + 10 * k + 4);
      ASSERT_TRUE(handler->addZone(zone));
    }
  }
  const std::vector<uint32_t> image = recordOf(preset);

  HvFloatZoneContainer loopBars(&system, 0, 16, false);
  loopBars.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  HvChunk chunk;
  chunk.attachExternal(image.data(), static_cast<int32_t>(image.size()));
  chunk.setCursor(HvChunk::headerWords());
  ASSERT_EQ(loopBars.readChunk(&chunk, false), 1);  // the first read makes the zone objects

  for (int pass = 0; pass < 3; ++pass) {
    loopBars.handlerAt(pass)->clearZones(false);  // fewer zones than the record: reused objects
    chunk.setCursor(HvChunk::headerWords());
    testing_support::AllocationCounter counter;
    ASSERT_EQ(loopBars.readChunk(&chunk, false), 1);
    EXPECT_EQ(counter.count(), 0u) << pass;
  }
  EXPECT_EQ(recordOf(loopBars), image);
  EXPECT_EQ(loopBars.handlerAt(7)->highKeys[2], 31.0f);
}

}  // namespace
