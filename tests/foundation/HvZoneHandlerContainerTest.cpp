#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/HvCopyHelper.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/HvZoneHandlerContainer.h"
#include "foundation/LibraryRandom.h"
#include "foundation/ZoneContainerList.h"
#include "tests/foundation/ZoneTestSupport.h"
#include "tests/support/ScriptedInteraction.h"

namespace {

using zone_test::addRanges;
using zone_test::chunkOf;
using zone_test::Ranges;
using zone_test::rangesOf;
using zone_test::recordOf;

// Handler i holds zones (i, i + 1) and (40 + i, 40 + 2i).
void fillDistinct(HvFloatZoneContainer& container) {
  for (int i = 0; i < container.getHandlerCount(); ++i) addRanges(*container.handlerAt(i), {{i, i + 1}, {40 + i, 40 + 2 * i}});
}

std::vector<Ranges> allRanges(const HvFloatZoneContainer& container) {
  std::vector<Ranges> ranges;
  for (int i = 0; i < container.getHandlerCount(); ++i) ranges.push_back(rangesOf(*container.handlerAt(i)));
  return ranges;
}

class ZoneContainer : public testing::Test {
 protected:
  void TearDown() override { zoneStore().clear(); }
  HvSystemInfo system{4, nullptr, nullptr};
  testing_support::ScriptedInteraction ui;
};

TEST_F(ZoneContainer, EightHandlersRebuildEightInAContainerOfSixteen) {
  HvFloatZoneContainer source(&system, 0, 8, false);
  fillDistinct(source);
  source.setEditIndex(2);
  const std::vector<uint32_t> words = recordOf(source);
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(words[0], 512795u);
  EXPECT_EQ(words[1], 1u);
  EXPECT_EQ(words[2], 8u);
  EXPECT_EQ(words[3], 2u);
  // 4 words, then 8 handler records of 3 + 2 × 4 words.
  EXPECT_EQ(words.size(), 4u + 8u * 11u);

  HvFloatZoneContainer target(&system, 0, 16, false);
  auto chunk = chunkOf(words);
  EXPECT_EQ(target.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(chunk->cursor(), static_cast<int32_t>(words.size()));
  EXPECT_EQ(target.getHandlerCount(), 8);
  EXPECT_EQ(target.getEditIndex(), 0) << "the edit index read is dropped";
  EXPECT_EQ(allRanges(target), allRanges(source));
  EXPECT_EQ(recordOf(target).size(), words.size());
}

// A record that holds the zones a handler has leaves its zone objects and
// tables in place; one that differs replaces them. Either way the container
// then holds exactly the record.
TEST_F(ZoneContainer, ReadingBackTheZonesAHandlerHasKeepsThemAndADifferentRecordReplacesThem) {
  HvFloatZoneContainer container(&system, 0, 4, false);
  fillDistinct(container);
  const std::vector<uint32_t> same = recordOf(container);
  const std::vector<HvZone*> before = *container.handlerAt(1)->zoneList();
  auto chunk = chunkOf(same);
  ASSERT_EQ(container.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(*container.handlerAt(1)->zoneList(), before);
  EXPECT_EQ(recordOf(container), same);

  HvFloatZoneContainer other(&system, 0, 4, false);
  fillDistinct(other);
  addRanges(*other.handlerAt(1), {{90, 100}});
  other.handlerAt(2)->zoneAt(0)->setRange(3, 9);
  const std::vector<uint32_t> changed = recordOf(other);
  chunk = chunkOf(changed);
  ASSERT_EQ(container.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(allRanges(container), allRanges(other));
  EXPECT_EQ(recordOf(container), changed);
  EXPECT_EQ(container.handlerAt(1)->zoneNumberForKey(95), 3);
  EXPECT_EQ(container.handlerAt(2)->zoneNumberForKey(8), 1);
  EXPECT_EQ(container.handlerAt(0)->zoneList()->size(), 2u);
}

TEST_F(ZoneContainer, BuiltShapeModeNeverResizes) {
  HvFloatZoneContainer eight(&system, 0, 8, false);
  fillDistinct(eight);
  HvFloatZoneContainer sixteen(&system, 0, 16, false);
  fillDistinct(sixteen);
  sixteen.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  addRanges(*sixteen.handlerAt(12), {{100, 110}});

  auto fewer = chunkOf(recordOf(eight));
  EXPECT_EQ(sixteen.readChunk(fewer.get(), false), 1);
  EXPECT_EQ(sixteen.getHandlerCount(), 16);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rangesOf(*sixteen.handlerAt(i)), rangesOf(*eight.handlerAt(i)));
  for (int i = 8; i < 16; ++i) EXPECT_TRUE(rangesOf(*sixteen.handlerAt(i)).empty()) << "no record: cleared";

  HvFloatZoneContainer source(&system, 0, 16, false);
  fillDistinct(source);
  const std::vector<uint32_t> more = recordOf(source);
  eight.setReadShape(HvChunkableClass::ReadShape::keepBuilt);
  auto chunk = chunkOf(more);
  EXPECT_EQ(eight.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(chunk->cursor(), static_cast<int32_t>(more.size())) << "surplus records read past";
  EXPECT_EQ(eight.getHandlerCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rangesOf(*eight.handlerAt(i)), rangesOf(*source.handlerAt(i)));
}

TEST_F(ZoneContainer, SkipReadChangesNothing) {
  HvFloatZoneContainer source(&system, 0, 16, false);
  fillDistinct(source);
  const std::vector<uint32_t> words = recordOf(source);
  HvFloatZoneContainer target(&system, 0, 8, false);
  addRanges(*target.handlerAt(3), {{9, 9}});
  const std::vector<Ranges> before = allRanges(target);
  auto chunk = chunkOf(words);
  EXPECT_EQ(target.readChunk(chunk.get(), true), 1);
  EXPECT_EQ(chunk->cursor(), static_cast<int32_t>(words.size())) << "all 16 records read past";
  EXPECT_EQ(target.getHandlerCount(), 8);
  EXPECT_EQ(allRanges(target), before);
}

TEST_F(ZoneContainer, CountsOutsideOneTo63AreRefused) {
  HvFloatZoneContainer container(&system, 0, 8, false);
  fillDistinct(container);
  const std::vector<uint32_t> image = recordOf(container);
  for (int32_t count : {0, 64, -1, 1000}) {
    auto chunk = chunkOf(zone_test::wordsOf({512795, 1, count, 0}));
    EXPECT_EQ(container.readChunk(chunk.get(), false), 3) << count;
    EXPECT_EQ(chunk->cursor(), 0);
    EXPECT_EQ(recordOf(container), image) << count;
  }
  EXPECT_FALSE(container.setHandlerCount(0));
  EXPECT_FALSE(container.setHandlerCount(64));
  EXPECT_EQ(recordOf(container), image);
  EXPECT_TRUE(container.setHandlerCount(4));
  EXPECT_EQ(container.getHandlerCount(), 4);
  EXPECT_EQ(container.zoneCount(), 0) << "new handlers";
}

TEST_F(ZoneContainer, TwoPassImageReadsBackEqualAndCutImagesAreRefused) {
  HvFloatZoneContainer source(&system, 0, 16, false);
  setRandomSeed(4242);
  for (int i = 0; i < 16; ++i) source.handlerAt(i)->randomizeZones(32);
  const std::vector<uint32_t> image = recordOf(source);
  ASSERT_FALSE(image.empty());

  HvFloatZoneContainer fresh(&system, 0, 16, false);
  auto chunk = chunkOf(image);
  ASSERT_EQ(fresh.readChunk(chunk.get(), false), 1);
  EXPECT_EQ(recordOf(fresh), image);

  HvFloatZoneContainer target(&system, 0, 16, false);
  fillDistinct(target);
  const std::vector<uint32_t> before = recordOf(target);
  for (size_t cut = 0; cut < image.size(); ++cut) {
    auto shortChunk = chunkOf(std::vector<uint32_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_EQ(target.readChunk(shortChunk.get(), false), 3) << cut;
    EXPECT_EQ(shortChunk->cursor(), 0) << cut;
    EXPECT_FALSE(shortChunk->hasOverrun()) << cut;
  }
  EXPECT_EQ(recordOf(target), before);
}

TEST_F(ZoneContainer, AlteredCountsAreRefusedOrReadWithinTheBuffer) {
  HvFloatZoneContainer source(&system, 0, 4, false);
  fillDistinct(source);
  const std::vector<uint32_t> image = recordOf(source);
  // Word 2 is the handler count; each handler record's count is its word 2.
  std::vector<size_t> countWords = {2};
  for (size_t at = 4; at < image.size(); at += 3 + 4 * image[at + 2]) countWords.push_back(at + 2);
  ASSERT_EQ(countWords.size(), 5u);
  for (size_t word : countWords) {
    for (int32_t value : {0, 1, 2, 3, 5, 63, 64, 128, 129, -1, 0x40000000, -0x7FFFFFFF}) {
      std::vector<uint32_t> altered = image;
      altered[word] = static_cast<uint32_t>(value);
      HvFloatZoneContainer target(&system, 0, 4, false);
      fillDistinct(target);
      const std::vector<uint32_t> before = recordOf(target);
      auto chunk = chunkOf(altered);
      const int result = target.readChunk(chunk.get(), false);
      EXPECT_FALSE(chunk->hasOverrun()) << word << " " << value;
      EXPECT_LE(chunk->cursor(), static_cast<int32_t>(altered.size()));
      if (result != 1) {
        EXPECT_EQ(chunk->cursor(), 0);
        EXPECT_EQ(recordOf(target), before) << word << " " << value;
      }
    }
  }
}

TEST_F(ZoneContainer, InitAllClearsEveryHandlerInitOnlyTheEdited) {
  HvFloatZoneContainer container(&system, 0, 16, false);
  fillDistinct(container);
  container.setEditIndex(5);
  container.init();
  EXPECT_TRUE(rangesOf(*container.handlerAt(5)).empty());
  EXPECT_FALSE(rangesOf(*container.handlerAt(4)).empty());
  EXPECT_TRUE(container.zonesChanged);

  container.zonesChanged = false;
  container.setResetEnabled(false);
  container.initAll();
  EXPECT_FALSE(rangesOf(*container.handlerAt(4)).empty()) << "reset disabled";
  EXPECT_TRUE(container.zonesChanged);
  container.setResetEnabled(true);
  container.initAll();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(rangesOf(*container.handlerAt(i)).empty()) << i;
}

TEST_F(ZoneContainer, CopyAtOneHandlerPastesAtAnother) {
  HvFloatZoneContainer container(&system, 0, 16, false);
  fillDistinct(container);
  container.setCopyKey(12);
  const Ranges atCopy = rangesOf(*container.handlerAt(3));
  container.setEditIndex(3);
  container.copy(0, 32);
  EXPECT_EQ(container.getLocalCopyIndex(), 3);
  addRanges(*container.handlerAt(3), {{90, 95}});  // after the copy: not pasted

  container.setEditIndex(5);
  container.paste(0, 0);
  EXPECT_EQ(rangesOf(*container.handlerAt(5)), atCopy);
  EXPECT_EQ(container.handlerAt(5)->zoneOfKey[3], 1.0f);

  // Another container with the same key pastes the stored handler too; one without a clone does nothing.
  HvFloatZoneContainer other(&system, 0, 8, false);
  other.setCopyKey(12);
  other.setEditIndex(7);
  other.paste(0, 32);
  EXPECT_EQ(rangesOf(*other.handlerAt(7)), atCopy);
  HvFloatZoneContainer unkeyed(&system, 0, 8, false);
  unkeyed.paste(0, 32);
  EXPECT_TRUE(rangesOf(*unkeyed.handlerAt(0)).empty()) << "no clone under key -1 yet";
  unkeyed.copy(0, 32);
  EXPECT_NE(zoneStore().find(-1), nullptr) << "the copy key is not tested";
}

TEST_F(ZoneContainer, CloneIsUnregisteredAndHoldsEveryHandler) {
  HvFloatZoneContainer container(&system, 3, 16, false);
  fillDistinct(container);
  container.setCopyKey(5);
  container.setLaneKey(6);
  container.setEditIndex(9);
  container.copy(0, 16);
  const size_t lanes = system.lanes.size();
  std::unique_ptr<HvInitInterface> clone(container.clone());
  auto* copy = dynamic_cast<HvFloatZoneContainer*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(system.lanes.size(), lanes);
  EXPECT_TRUE(copy->isUnregistered());
  EXPECT_EQ(copy->getId(), 3);
  EXPECT_EQ(copy->getCopyKey(), 5);
  EXPECT_EQ(copy->getLaneKey(), 6);
  EXPECT_EQ(copy->getLocalCopyIndex(), 9);
  EXPECT_EQ(copy->getEditIndex(), 0);
  EXPECT_EQ(allRanges(*copy), allRanges(container));
}

TEST_F(ZoneContainer, ContainerAndItsHandlersJoinTheLaneList) {
  const size_t lanes = system.lanes.size();
  {
    HvFloatZoneContainer container(&system, 1, 16, false);
    EXPECT_EQ(system.lanes.size(), lanes + 17) << "the container with its id, its handlers with -1";
    HvFloatZoneContainer clone(&system, 1, 16, true);
    EXPECT_EQ(system.lanes.size(), lanes + 17);
    addRanges(container, {{1, 2}});
    setRandomSeed(5);
    container.setRandomZoneLimit(32);
    system.randomizeAll(1);  // the global random command reaches the edited handler
    EXPECT_NE(rangesOf(container), (Ranges{{1, 2}}));
    for (const auto& range : rangesOf(container)) EXPECT_LE(range.second, 31);
    EXPECT_EQ(container.getRandomZoneLimit(), 32);
  }
  EXPECT_EQ(system.lanes.size(), lanes);
}

TEST_F(ZoneContainer, ZoneInterfaceForwardsToTheClampedEditHandler) {
  HvFloatZoneContainer container(&system, 0, 4, false);
  container.setEditIndex(100);
  addRanges(container, {{10, 20}});
  EXPECT_EQ(rangesOf(*container.handlerAt(3)), (Ranges{{10, 20}})) << "edit index clamped to the last handler";
  EXPECT_EQ(container.getEditIndex(), 100) << "stored as set";
  EXPECT_EQ(container.spareQuery(), 100);
  EXPECT_EQ(container.zoneCount(), 1);
  EXPECT_EQ(container.zoneNumberForKey(15), 1);
  EXPECT_NE(container.zoneAtKey(15), nullptr);
  int upper = 0;
  EXPECT_TRUE(container.freeUpperBound(2, &upper));
  EXPECT_EQ(upper, 9);
  EXPECT_EQ(container.indexOfZone(container.zoneAt(0)), 0);

  container.setCurrentIndex(-7);
  EXPECT_EQ(container.currentHandler(), container.handlerAt(0));
  EXPECT_EQ(container.handlerAt(99), container.handlerAt(3));
  container.setCurrentIndex(3);
  EXPECT_EQ(container.currentHandler()->lowKeys[0], 10.0f);

  EXPECT_TRUE(container.isSelected(0));
  container.setSelectedZone(2);
  EXPECT_TRUE(container.isSelected(2));

  container.setEditIndex(0);
  container.removeZone(container.handlerAt(3)->zoneAt(0));  // not in the edited handler: nothing
  EXPECT_EQ(container.handlerAt(3)->zoneCount(), 1);
  container.setEditIndex(3);
  container.clearZones(false);
  EXPECT_EQ(container.handlerAt(3)->zoneCount(), 0);
}

TEST_F(ZoneContainer, ListAndClipboardFollowLifetimes) {
  const size_t before = zoneContainers().size();
  {
    HvFloatZoneContainer container(&system, 0, 2, false);
    EXPECT_EQ(zoneContainers().size(), before + 1);
    EXPECT_EQ(zoneContainers().back(), &container);
    container.copyZones();
    EXPECT_EQ(zoneContainerClipboard(), &container);
    addRanges(container, {{1, 2}});
    container.pasteZones();
    container.randomizeZones(128);
    EXPECT_EQ(rangesOf(container), (Ranges{{1, 2}})) << "paste and random layout do nothing on the container";
  }
  EXPECT_EQ(zoneContainers().size(), before);
  EXPECT_EQ(zoneContainerClipboard(), nullptr);
}

TEST_F(ZoneContainer, ContainerWithoutHandlersAnswersNothing) {
  HvFloatZoneContainer empty(&system, 0, 0, false);
  HvFloatZoneContainer tooMany(&system, 0, 64, false);
  for (HvFloatZoneContainer* container : {&empty, &tooMany}) {
    EXPECT_EQ(container->getHandlerCount(), 0);
    EXPECT_EQ(container->currentHandler(), nullptr);
    EXPECT_EQ(container->createZone(0), nullptr);
    EXPECT_EQ(container->zoneList(), nullptr);
    EXPECT_STREQ(container->zoneName(0), "empty");
    container->initAll();
    container->randomize();
    container->paste(0, 0);
    EXPECT_EQ(recordOf(*container), zone_test::wordsOf({512795, 1, 0, 0}));
  }
}

}  // namespace
