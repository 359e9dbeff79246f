#include <gtest/gtest.h>

#include <vector>

#include "foundation/HvFloatZoneHandler.h"
#include "foundation/HvZone.h"
#include "tests/foundation/ZoneTestSupport.h"

namespace {

using zone_test::chunkOf;
using zone_test::wordsOf;

struct RecordingListener : HvZoneListener {
  void zoneChanged(HvZone* zone) override { ranges.emplace_back(zone->getLow(), zone->getHigh()); }
  zone_test::Ranges ranges;
};

TEST(HvZone, RecordReadsRangeInclusive) {
  HvZone zone;
  auto chunk = chunkOf(wordsOf({0, 60, 72}));
  EXPECT_EQ(zone.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(chunk->cursor(), 3);
  EXPECT_EQ(zone.getLow(), 60);
  EXPECT_EQ(zone.getHigh(), 72);
  EXPECT_TRUE(zone.containsKey(60));
  EXPECT_TRUE(zone.containsKey(72));
  EXPECT_FALSE(zone.containsKey(73));
  EXPECT_FALSE(zone.containsKey(59));
}

TEST(HvZone, RefusedRecordsLeaveZoneAndCursor) {
  struct Case {
    std::vector<uint32_t> words;
    int result;
  };
  const std::vector<Case> cases = {
      {wordsOf({1, 60, 72}), 4},  // another version
      {wordsOf({-1, 60, 72}), 4},
      {wordsOf({}), 3},  // nothing left
      {wordsOf({0}), 3},  // cut after the version
      {wordsOf({0, 60}), 3},
  };
  for (const Case& c : cases) {
    HvZone zone;
    zone.setRange(3, 5);
    auto chunk = chunkOf(c.words);
    EXPECT_EQ(zone.readChunk(chunk.get(), false), c.result) << c.words.size();
    EXPECT_EQ(chunk->cursor(), 0);
    EXPECT_EQ(zone.getLow(), 3);
    EXPECT_EQ(zone.getHigh(), 5);
  }
}

TEST(HvZone, SkipReadsPastAndKeysClampOnRead) {
  HvZone zone;
  zone.setRange(3, 5);
  auto chunk = chunkOf(wordsOf({0, -7, 300, 0, -7, 300}));
  EXPECT_EQ(zone.readChunk(chunk.get(), true), 1);
  EXPECT_EQ(chunk->cursor(), 3);
  EXPECT_EQ(zone.getLow(), 3);
  EXPECT_EQ(zone.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(zone.getLow(), 0);
  EXPECT_EQ(zone.getHigh(), 127);
}

TEST(HvZone, WriteReadRoundTripAndListenersHearEachSetter) {
  HvZone source;
  source.setRange(12, 40);
  const std::vector<uint32_t> words = zone_test::recordOf(source);
  EXPECT_EQ(words, wordsOf({0, 12, 40}));

  HvZone target;
  RecordingListener listener;
  target.addListener(&listener);
  auto chunk = chunkOf(words);
  ASSERT_EQ(target.readChunk(chunk.get(), false), 1);
  // Range 0..127 first, then the low key, then the high key.
  EXPECT_EQ(listener.ranges, (zone_test::Ranges{{12, 127}, {12, 40}}));
}

TEST(HvZone, RemoveListenerTakesOneOfTwoEntries) {
  HvZone zone;
  RecordingListener listener;
  zone.addListener(&listener);
  zone.addListener(&listener);
  zone.removeListener(&listener);
  EXPECT_TRUE(zone.hasListener(&listener));
  zone.setLow(4);
  EXPECT_EQ(listener.ranges.size(), 1u);
  zone.removeListener(&listener);
  EXPECT_FALSE(zone.hasListener(&listener));
  zone.removeListener(&listener);  // absent: nothing
  zone.setHigh(9);
  EXPECT_EQ(listener.ranges.size(), 1u);
}

TEST(HvZone, FloatZoneRangeShowsInOwnerTablesAtOnce) {
  HvFloatZoneHandler handler(nullptr, -1, true);
  HvZone* zone = handler.createZone(0);
  EXPECT_EQ(static_cast<HvFloatZone*>(zone)->getOwner(), &handler);
  zone->setRange(60, 72);
  ASSERT_TRUE(handler.addZone(zone));
  zone->setRange(20, 24);
  EXPECT_EQ(handler.lowKeys[0], 20.0f);
  EXPECT_EQ(handler.highKeys[0], 24.0f);
  EXPECT_EQ(handler.zoneOfKey[22], 1.0f);
  EXPECT_EQ(handler.zoneOfKey[60], 0.0f);
  zone->setHigh(30);
  EXPECT_EQ(handler.zoneOfKey[30], 1.0f);
  zone->setLow(25);
  EXPECT_EQ(handler.lowKeys[0], 25.0f);
  EXPECT_EQ(handler.zoneOfKey[22], 0.0f);
  EXPECT_EQ(zone->getZoneType(), 0);
}

}  // namespace
