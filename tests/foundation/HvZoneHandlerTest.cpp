#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/HvFloatZoneHandler.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/LibraryRandom.h"
#include "platform/win/Sleep.h"
#include "tests/foundation/ZoneTestSupport.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using zone_test::addRanges;
using zone_test::chunkOf;
using zone_test::Ranges;
using zone_test::rangesOf;
using zone_test::wordsOf;

constexpr const char* kBusyMessage = "Can't delete Zone. Reduce CPU Usage and try again.";

class ZoneHandler : public testing::Test {
 protected:
  HvSystemInfo system{4, nullptr, nullptr};
  HvFloatZoneHandler handler{&system, 7, false};
  testing_support::ScriptedInteraction ui;
};

TEST_F(ZoneHandler, AddKeepsLowKeyOrderAndEqualLowsInArrival) {
  addRanges(handler, {{60, 72}, {0, 10}, {60, 64}});
  EXPECT_EQ(rangesOf(handler), (Ranges{{0, 10}, {60, 72}, {60, 64}}));
  EXPECT_EQ(handler.zoneOfKey[62], 3.0f) << "the last zone holding the key";
  EXPECT_EQ(handler.zoneOfKey[70], 2.0f);
  EXPECT_EQ(handler.zoneOfKey[5], 1.0f);
  EXPECT_EQ(handler.zoneOfKey[30], 0.0f);
  EXPECT_EQ(handler.zoneCountF, 3.0f);
  EXPECT_EQ(handler.lowKeys[1], 60.0f);
  EXPECT_EQ(handler.highKeys[2], 64.0f);
  EXPECT_EQ(handler.zoneNumberForKey(62), 3);
  EXPECT_EQ(handler.zoneNumberForKey(500), 0) << "clamped to key 127";
  EXPECT_EQ(handler.zoneNumberForKey(-3), 1) << "clamped to key 0";
  EXPECT_EQ(handler.zoneAtKey(62)->getHigh(), 72) << "the first zone holding the key";
  EXPECT_EQ(handler.zoneAtKey(30), nullptr);
}

TEST_F(ZoneHandler, FreeUpperBound) {
  addRanges(handler, {{0, 10}, {60, 72}});
  struct Case {
    int key;
    bool free;
    int upper;
  };
  for (const Case& c : std::vector<Case>{{40, true, 59}, {65, false, 127}, {11, true, 59}, {100, true, 127},
                                         {0, false, 127}, {-5, true, -1}}) {
    int upper = 999;
    EXPECT_EQ(handler.freeUpperBound(c.key, &upper), c.free) << c.key;
    EXPECT_EQ(upper, c.upper) << c.key;
  }
  EXPECT_TRUE(handler.freeUpperBound(40, nullptr));
}

TEST_F(ZoneHandler, ZoneAtAndIndexSkipDeletedZones) {
  addRanges(handler, {{0, 3}, {5, 8}, {10, 12}});
  HvZone* middle = handler.zoneAt(1);
  HvZone* last = handler.zoneAt(2);
  middle->setInUse(true);
  handler.removeZone(middle);  // in use: marked and queued, no waiting
  EXPECT_TRUE(middle->isDeleted());
  EXPECT_EQ(handler.zoneCount(), 3);
  EXPECT_EQ(handler.zoneAt(1), last);
  EXPECT_EQ(handler.zoneAt(2), nullptr);
  EXPECT_EQ(handler.zoneAt(-1), nullptr);
  EXPECT_EQ(handler.indexOfZone(last), 1);
  EXPECT_EQ(handler.indexOfZone(nullptr), -1);
  HvZone stranger;
  EXPECT_EQ(handler.indexOfZone(&stranger), -1);
  EXPECT_EQ(handler.zoneAtKey(6), nullptr);

  EXPECT_TRUE(handler.processPendingRemovals()) << "a zone in use stops the walk";
  EXPECT_EQ(handler.zoneCount(), 3);
  middle->setInUse(false);
  EXPECT_TRUE(handler.processPendingRemovals());
  EXPECT_EQ(handler.zoneCount(), 2);
  EXPECT_TRUE(handler.pendingZones().empty());
  EXPECT_EQ(handler.zoneCountF, 2.0f) << "tables follow the deletion";
  EXPECT_EQ(handler.zoneOfKey[6], 0.0f);
  EXPECT_FALSE(handler.processPendingRemovals()) << "nothing queued";
}

TEST_F(ZoneHandler, RemovingWhileBusyWaitsOnceThenQueues) {
  addRanges(handler, {{0, 10}, {60, 72}});
  HvZone* zone = handler.zoneAt(1);
  handler.setBusy(true);
  handler.removeZone(zone);  // waits about a second
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, kBusyMessage);
  EXPECT_TRUE(zone->isDeleted());
  EXPECT_EQ(handler.pendingZones(), std::vector<HvZone*>{zone});
  EXPECT_EQ(handler.zoneCount(), 2);
  EXPECT_FALSE(handler.processPendingRemovals()) << "still busy";

  handler.setBusy(false);
  EXPECT_TRUE(handler.processPendingRemovals());
  EXPECT_EQ(rangesOf(handler), (Ranges{{0, 10}}));
  EXPECT_EQ(handler.zoneCount(), 1);
  EXPECT_EQ(handler.zoneOfKey[65], 0.0f);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(ZoneHandler, ClearingWhileBusyWaitsOnceAndQueuesEveryZone) {
  addRanges(handler, {{0, 3}, {5, 8}, {10, 12}, {20, 30}});
  handler.setBusy(true);
  const uint64_t sleptBefore = win::sleptMilliseconds();
  handler.clearZones(false);
  const uint64_t slept = win::sleptMilliseconds() - sleptBefore;
  EXPECT_EQ(ui.boxes.size(), 1u) << "one wait and one message for the whole clear";
  // Counted, not timed: a loaded machine stretches every sleep.
  EXPECT_EQ(slept, static_cast<uint64_t>(HvZoneHandler::kMaxChangeWaits)) << "not a second per zone";
  EXPECT_EQ(handler.pendingZones().size(), 4u);
  EXPECT_TRUE(rangesOf(handler).empty()) << "all marked deleted";
  EXPECT_EQ(handler.getBusy(), true);

  handler.setBusy(false);
  EXPECT_TRUE(handler.processPendingRemovals());
  EXPECT_EQ(handler.zoneCount(), 0);
  EXPECT_EQ(handler.zoneCountF, 0.0f);
}

TEST_F(ZoneHandler, DeferredClearOnlyQueues) {
  addRanges(handler, {{0, 3}, {5, 8}});
  handler.clearZones(true);
  EXPECT_EQ(handler.zoneCount(), 2);
  EXPECT_EQ(handler.pendingZones().size(), 2u);
  EXPECT_TRUE(handler.processPendingRemovals());
  EXPECT_EQ(handler.zoneCount(), 0);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ZoneHandler, ListIsHiddenWhileChanging) {
  addRanges(handler, {{0, 3}, {5, 8}});
  HvZone* first = handler.zoneAt(0);
  handler.setBusy(true);
  std::thread editor([this, first] { handler.removeZone(first); });
  // The removal waits in mayChange with the changing flag set.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  while (!handler.zoneList()->empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(handler.zoneList()->empty());
  EXPECT_EQ(handler.indexOfZone(first), -1);
  handler.setBusy(false);
  editor.join();
  EXPECT_EQ(rangesOf(handler), (Ranges{{5, 8}}));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ZoneHandler, RecordRoundTripAndSkip) {
  addRanges(handler, {{0, 10}, {60, 72}, {60, 64}});
  const std::vector<uint32_t> words = zone_test::recordOf(handler);
  EXPECT_EQ(words, wordsOf({1, 520860, 3, 0, 0, 0, 10, 0, 0, 60, 72, 0, 0, 60, 64}));

  HvFloatZoneHandler target(nullptr, -1, true);
  addRanges(target, {{100, 101}});
  auto skipped = chunkOf(words);
  EXPECT_EQ(target.readChunk(skipped.get(), true), 1);
  EXPECT_EQ(skipped->cursor(), static_cast<int32_t>(words.size()));
  EXPECT_EQ(rangesOf(target), (Ranges{{100, 101}}));

  auto chunk = chunkOf(words);
  EXPECT_EQ(target.readZones(chunk.get(), false), 1);
  EXPECT_EQ(rangesOf(target), (Ranges{{0, 10}, {60, 72}, {60, 64}, {100, 101}})) << "zones already here stay";
  EXPECT_EQ(target.zoneOfKey[62], 3.0f);

  auto version0 = chunkOf(wordsOf({0, 1, 0, 0, 4, 9}));
  HvFloatZoneHandler old(nullptr, -1, true);
  EXPECT_EQ(old.readChunk(version0.get(), false), 1) << "version 0 has no tag";
  EXPECT_EQ(rangesOf(old), (Ranges{{4, 9}}));
}

TEST_F(ZoneHandler, RefusedRecordsAddNothing) {
  const std::vector<std::vector<uint32_t>> records = {
      wordsOf({1, 520861, 1, 0, 0, 4, 9}),                  // bad tag
      wordsOf({1, 520860, 2, 0, 0, 4, 9}),                  // one zone missing
      wordsOf({1, 520860, 1, 0, 1, 4, 9}),                  // bad zone version
      wordsOf({1, 520860, -1}),                             // negative count
      wordsOf({1, 520860, 129}),                            // more zones than a handler holds
      wordsOf({1, 520860, 0x7FFFFFFF, 0, 0, 1, 2}),         // count far past the words
      wordsOf({1, 520860}),                                 // no count
      wordsOf({1}),                                         // no tag
      wordsOf({}),
  };
  for (const auto& words : records) {
    addRanges(handler, {{20, 30}});
    auto chunk = chunkOf(words);
    EXPECT_EQ(handler.readChunk(chunk.get(), false), 3);
    EXPECT_EQ(chunk->cursor(), 0);
    EXPECT_EQ(rangesOf(handler), (Ranges{{20, 30}}));
    handler.clearZones(false);
  }
}

TEST_F(ZoneHandler, HoldsAtMost128Zones) {
  for (int key = 0; key < 128; ++key) addRanges(handler, {{key, key}});
  EXPECT_EQ(handler.zoneCount(), 128);
  HvZone* extra = handler.createZone(0);
  EXPECT_FALSE(handler.addZone(extra));
  delete extra;
  EXPECT_EQ(handler.zoneCountF, 128.0f);

  // A record that would take the handler past 128 is refused whole.
  HvFloatZoneHandler fewer(nullptr, -1, true);
  addRanges(fewer, {{1, 1}});
  auto chunk = chunkOf(zone_test::recordOf(handler));
  EXPECT_EQ(fewer.readChunk(chunk.get(), false), 3);
  EXPECT_EQ(fewer.zoneCount(), 1);
  fewer.clearZones(false);
  chunk->setCursor(0);
  EXPECT_EQ(fewer.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(fewer.zoneCount(), 128);
}

TEST_F(ZoneHandler, RandomLayoutsNeverOverlap) {
  size_t zones = 0;
  for (int32_t seed : {645637, 1, 99991, 123456789, 77, 31337, 2024, 8}) {
    setRandomSeed(seed);
    handler.randomizeZones(128);
    const Ranges ranges = rangesOf(handler);
    zones += ranges.size();
    int previousHigh = -1;
    for (const auto& [low, high] : ranges) {
      EXPECT_GT(low, previousHigh) << seed;
      EXPECT_LE(low, high) << seed;
      EXPECT_LE(high, 127) << seed;
      previousHigh = high;
    }
    EXPECT_EQ(handler.zoneCountF, static_cast<float>(ranges.size()));
  }
  EXPECT_GT(zones, 8u) << "the layouts hold zones";
  for (int32_t seed : {1, 2, 3}) {
    setRandomSeed(seed);
    handler.randomizeZones(100000);
    for (const auto& range : rangesOf(handler)) EXPECT_LE(range.second, 127) << "keys clamp to 128";
  }
  handler.randomizeZones(0);
  EXPECT_EQ(handler.zoneCount(), 0);
}

TEST_F(ZoneHandler, PasteCopiesTheClipboardAndSelfPasteKeepsZones) {
  addRanges(handler, {{0, 10}, {60, 72}});
  handler.copyZones();
  EXPECT_EQ(HvZoneHandler::clipboard(), &handler);
  handler.pasteZones();
  EXPECT_EQ(rangesOf(handler), (Ranges{{0, 10}, {60, 72}}));

  HvFloatZoneHandler other(&system, 7, false);
  addRanges(other, {{30, 31}});
  other.pasteZones();
  EXPECT_EQ(rangesOf(other), (Ranges{{0, 10}, {60, 72}}));
  EXPECT_EQ(other.zoneOfKey[65], 2.0f);

  {
    HvFloatZoneHandler shortLived(nullptr, -1, true);
    shortLived.copyZones();
  }
  EXPECT_EQ(HvZoneHandler::clipboard(), nullptr) << "cleared with the handler it named";
  other.pasteZones();
  EXPECT_EQ(other.zoneCount(), 2);
}

TEST_F(ZoneHandler, ClearGroupStaysWithinOnePluginInstance) {
  HvFloatZoneHandler sameGroup(&system, 7, false);
  HvFloatZoneHandler otherGroup(&system, 8, false);
  auto otherSystem = std::make_unique<HvSystemInfo>(4, nullptr, nullptr);
  auto otherInstance = std::make_unique<HvFloatZoneHandler>(otherSystem.get(), 7, false);
  HvFloatZoneHandler clone(otherSystem.get(), 7, true);
  for (HvZoneHandler* h : std::vector<HvZoneHandler*>{&handler, &sameGroup, &otherGroup, otherInstance.get(), &clone}) {
    addRanges(*h, {{1, 2}});
  }
  handler.clearGroup(7);
  EXPECT_EQ(handler.zoneCount(), 0);
  EXPECT_EQ(sameGroup.zoneCount(), 0);
  EXPECT_EQ(otherGroup.zoneCount(), 1);
  EXPECT_EQ(otherInstance->zoneCount(), 1);
  EXPECT_EQ(clone.zoneCount(), 1);

  otherInstance.reset();
  otherSystem.reset();
  // The clone's context is gone; its cached serial still finds its group safely.
  addRanges(sameGroup, {{1, 2}});
  clone.clearGroup(7);
  EXPECT_EQ(clone.zoneCount(), 0);
  EXPECT_EQ(sameGroup.zoneCount(), 1);

  HvFloatZoneHandler withoutContext(nullptr, 7, true);
  addRanges(withoutContext, {{1, 2}});
  withoutContext.clearGroup(7);
  EXPECT_EQ(withoutContext.zoneCount(), 1) << "a handler without a context belongs to no group";
  EXPECT_EQ(sameGroup.zoneCount(), 1);
}

TEST_F(ZoneHandler, ReusedZoneObjectsStartAsNewZones) {
  struct Listener : HvZoneListener {
    void zoneChanged(HvZone*) override { ++calls; }
    int calls = 0;
  } listener;
  addRanges(handler, {{1, 2}, {5, 6}});
  for (int i = 0; i < 2; ++i) handler.zoneAt(i)->addListener(&listener);
  handler.clearZones(false);

  HvFloatZoneHandler source(nullptr, -1, true);
  addRanges(source, {{10, 20}, {30, 40}, {50, 60}});
  handler.copyZonesFrom(&source);
  EXPECT_EQ(rangesOf(handler), (Ranges{{10, 20}, {30, 40}, {50, 60}}));
  EXPECT_EQ(listener.calls, 0) << "a reused object has no listeners of the zone it was";
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(handler.zoneAt(i)->hasListener(&listener));
    EXPECT_FALSE(handler.zoneAt(i)->isInUse());
    EXPECT_EQ(static_cast<HvFloatZone*>(handler.zoneAt(i))->getOwner(), &handler);
  }
  EXPECT_EQ(handler.zoneOfKey[35], 2.0f);
}

TEST_F(ZoneHandler, RegistersWithItsContextUnlessUnregistered) {
  const size_t handlersBefore = HvZoneHandler::registeredCount();
  const size_t lanesBefore = system.lanes.size();
  {
    HvFloatZoneHandler registered(&system, 1, false);
    HvFloatZoneHandler clone(&system, 1, true);
    EXPECT_EQ(system.lanes.size(), lanesBefore + 1);
    EXPECT_EQ(HvZoneHandler::registeredCount(), handlersBefore + 2);
    addRanges(registered, {{1, 2}});
    system.randomizeAll(2);  // another id: untouched
    EXPECT_EQ(registered.zoneCount(), 1);
    registered.initAll();
    EXPECT_EQ(registered.zoneCount(), 0);
  }
  EXPECT_EQ(system.lanes.size(), lanesBefore);
  EXPECT_EQ(HvZoneHandler::registeredCount(), handlersBefore);
}

TEST_F(ZoneHandler, PlainHandlerHasNoTables) {
  HvZoneHandler plain(nullptr, -1, true);
  HvZone* zone = plain.createZone(0);
  EXPECT_EQ(dynamic_cast<HvFloatZone*>(zone), nullptr);
  zone->setRange(4, 6);
  ASSERT_TRUE(plain.addZone(zone));
  EXPECT_FALSE(plain.addZone(zone)) << "already in the list";
  EXPECT_EQ(plain.zoneNumberForKey(5), -1);
  EXPECT_FALSE(plain.isSelected(0));
  EXPECT_STREQ(plain.zoneName(0), "empty");
  EXPECT_TRUE(handler.isSelected(0));
  EXPECT_FALSE(plain.addZone(nullptr));
  plain.deleteZone(nullptr);
}

}  // namespace
