#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/HvCopyHelper.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/PasteWalk.h"

namespace {

// A small lane of plain values with the copy and paste of the lane classes,
// written against the store and the paste walk.
class ValueLane : public HvInitInterface {
 public:
  ValueLane(HvSystemInfo* system, std::vector<int> values, bool unregistered = false)
      : HvInitInterface(1, unregistered), values(std::move(values)) {
    registerWith(system);
    ++alive;
  }
  ~ValueLane() override { --alive; }

  void copy(int from, int to) override {
    if (hasCopyKey()) store().storeClone(this, from, to);
  }
  void paste(int from, int to) override {
    if (!hasCopyKey()) return;
    auto hold = store().hold();
    auto* clone = static_cast<ValueLane*>(store().find(copyKey));
    if (clone == nullptr) return;
    const int cloneLength = static_cast<int>(clone->values.size());
    PasteWalk walk(from, to, static_cast<int>(values.size()), *clone, cloneLength);
    for (int i = walk.begin(); i < walk.end(); ++i, walk.advance()) values[i] = clone->values[walk.source()];
  }
  HvInitInterface* clone() override {
    auto* copy = new ValueLane(nullptr, values, true);
    copy->takeKeysFrom(*this);
    return copy;
  }

  static HvCopyHelper& store() { return tableCopyStore(); }
  std::vector<int> values;
  static int alive;
};
int ValueLane::alive = 0;

class CopyBuffer : public testing::Test {
 protected:
  void TearDown() override { ValueLane::store().clear(); }
  HvSystemInfo system{4, nullptr, nullptr};
};

TEST_F(CopyBuffer, SecondCopyUnderOneKeyReplacesTheFirst) {
  ValueLane a(&system, {1, 2, 3, 4});
  ValueLane b(&system, {5, 6, 7, 8});
  a.setCopyKey(3);
  b.setCopyKey(3);
  a.copy(0, 4);
  b.copy(0, 4);
  ASSERT_EQ(ValueLane::store().size(), 1u);
  auto* stored = static_cast<ValueLane*>(ValueLane::store().find(3));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->values, (std::vector<int>{5, 6, 7, 8}));
  EXPECT_TRUE(stored->isUnregistered());
  EXPECT_EQ(system.lanes.size(), 2u);  // the clones never joined the lane list
}

TEST_F(CopyBuffer, CloneOutlivesItsLaneAndPastesIntoAnother) {
  auto source = std::make_unique<ValueLane>(&system, std::vector<int>{9, 8, 7, 6});
  source->setCopyKey(2);
  source->copy(1, 3);
  source.reset();
  ValueLane target(&system, {0, 0, 0, 0, 0});
  target.setCopyKey(2);
  target.paste(0, 0);
  EXPECT_EQ(target.values, (std::vector<int>{8, 7, 8, 7, 8}));
  target.paste(0, 0);  // the clone stays for further pastes
  EXPECT_NE(ValueLane::store().find(2), nullptr);
}

TEST_F(CopyBuffer, StoredRangeRepeatsThroughALongerPaste) {
  std::vector<int> steps(16);
  for (int i = 0; i < 16; ++i) steps[i] = i;
  ValueLane lane(&system, steps);
  lane.setCopyKey(1);
  lane.copy(4, 8);
  lane.paste(0, 16);
  EXPECT_EQ(lane.values, (std::vector<int>{4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7}));
}

TEST_F(CopyBuffer, LaneWithoutCopyKeyCopiesAndPastesNothing) {
  ValueLane lane(&system, {1, 2, 3});
  lane.copy(0, 3);
  EXPECT_EQ(ValueLane::store().size(), 0u);
  ValueLane other(&system, {4, 5, 6});
  other.setCopyKey(7);
  other.copy(0, 0);
  lane.paste(0, 0);
  EXPECT_EQ(lane.values, (std::vector<int>{1, 2, 3}));
}

TEST_F(CopyBuffer, PasteWithoutStoredCloneChangesNothing) {
  ValueLane lane(&system, {1, 2, 3});
  lane.setCopyKey(4);
  lane.paste(0, 0);
  EXPECT_EQ(lane.values, (std::vector<int>{1, 2, 3}));
}

TEST_F(CopyBuffer, FindRemoveAndClearByEitherKey) {
  HvCopyHelper store;
  auto* first = new ValueLane(nullptr, {1}, true);
  first->setCopyKey(1);
  first->setLaneKey(10);
  auto* second = new ValueLane(nullptr, {2}, true);
  second->setCopyKey(2);
  second->setLaneKey(10);
  store.add(first);
  store.add(second);
  store.add(nullptr);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store.find(2), second);
  EXPECT_EQ(store.findByLaneKey(10), first);
  EXPECT_EQ(store.find(99), nullptr);

  store.remove(99);
  store.removeByLaneKey(99);
  EXPECT_EQ(store.size(), 2u);

  store.removeByLaneKey(10);  // the first with that lane key
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(store.findByLaneKey(10), second);
  store.remove(2);
  EXPECT_EQ(store.size(), 0u);

  const int before = ValueLane::alive;
  store.add(new ValueLane(nullptr, {3}, true));
  store.clear();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(ValueLane::alive, before);
}

TEST_F(CopyBuffer, StoreCloneByLaneKeyKeepsTheRange) {
  HvCopyHelper store;
  ValueLane lane(&system, {1, 2, 3, 4});
  lane.setLaneKey(3);
  HvInitInterface* clone = store.storeCloneByLaneKey(&lane, 1, 3);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(store.findByLaneKey(3), clone);
  EXPECT_EQ(clone->getCopyFrom(), 1);
  EXPECT_EQ(clone->getCopyTo(), 3);
  EXPECT_EQ(clone->getLaneKey(), 3);
  // Storing the stored clone itself again must not read a deleted object.
  HvInitInterface* again = store.storeCloneByLaneKey(clone, 0, 2);
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(again->getCopyTo(), 2);
}

TEST_F(CopyBuffer, BaseLaneWithoutCloneStoresNothing) {
  HvCopyHelper store;
  HvInitInterface plain(1, true);
  plain.setCopyKey(1);
  EXPECT_EQ(store.storeClone(&plain, 0, 4), nullptr);
  EXPECT_EQ(store.size(), 0u);
}

TEST(CopyStores, SevenDistinctStores) {
  HvCopyHelper* stores[] = {&tableCopyStore(),  &tableLaneStore(),    &btnLineCopyStore(), &btnLineLaneStore(),
                            &listLineCopyStore(), &listLineLaneStore(), &zoneStore()};
  for (int i = 0; i < 7; ++i) {
    for (int j = i + 1; j < 7; ++j) EXPECT_NE(stores[i], stores[j]);
  }
}

struct WalkCase {
  int from, to, laneLength, copyFrom, copyTo, cloneLength;
  int begin, end;
  std::vector<int> sources;
};

TEST(PasteWalk, RangesStayInsideBothLanes) {
  const WalkCase cases[] = {
      {0, 0, 4, 0, 0, 4, 0, 4, {0, 1, 2, 3}},                    // whole onto whole
      {0, 16, 16, 4, 8, 16, 0, 16, {4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7}},
      {0, 32, 8, 0, 32, 32, 0, 8, {0, 1, 2, 3, 4, 5, 6, 7}},     // 0..32 on an 8-step lane
      {0, 32, 32, 0, 32, 8, 0, 32, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7,
                                    0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}},  // 8-step clone
      {0, 0, 32, 0, 0, 4, 0, 32, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3,
                                  0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
      {-5, 3, 4, 6, 2, 4, 0, 3, {0, 1, 0}},                      // start past the wrap reads from 0
      {2, 1, 4, 0, 0, 4, 2, 2, {}},                              // reversed range pastes nothing
      {0, 0, 4, 0, 0, 0, 0, 0, {}},                              // empty clone
      {0, 0, 1, 0, 0, 1, 0, 1, {0}},                             // one-step lanes
  };
  for (const WalkCase& c : cases) {
    HvInitInterface clone(1, true);
    clone.setCopyRange(c.copyFrom, c.copyTo);
    PasteWalk walk(c.from, c.to, c.laneLength, clone, c.cloneLength);
    EXPECT_EQ(walk.begin(), c.begin) << c.from << ".." << c.to;
    EXPECT_EQ(walk.end(), c.end) << c.from << ".." << c.to;
    std::vector<int> sources;
    for (int i = walk.begin(); i < walk.end(); ++i, walk.advance()) {
      EXPECT_GE(walk.source(), 0);
      EXPECT_LT(walk.source(), c.cloneLength);
      sources.push_back(walk.source());
    }
    EXPECT_EQ(sources, c.sources) << c.from << ".." << c.to;
  }
}

}  // namespace
