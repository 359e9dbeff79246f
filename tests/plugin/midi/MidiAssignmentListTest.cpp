#include "plugin/midi/MidiAssignment.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/AllocationCounter.h"

namespace {

std::vector<MidiAssignment> entriesOf(const MidiAssignmentList& list) {
  std::vector<MidiAssignment> entries;
  for (int32_t i = 0; i < list.size(); ++i) entries.push_back(list.at(i));
  return entries;
}

TEST(MidiAssignment, PacksIntoOneWordAndBack) {
  for (const MidiAssignment entry : {MidiAssignment{0, 0}, MidiAssignment{585, 31}, MidiAssignment{-1, 0},
                                     MidiAssignment{-32768, 32767}, MidiAssignment{7, -3}}) {
    EXPECT_EQ(MidiAssignment::unpack(entry.packed()), entry) << entry.tag << "/" << entry.sub;
  }
  EXPECT_EQ((MidiAssignment{5, 2}.packed()), 0x00020005u);
}

TEST(MidiAssignmentList, ReservedAppendsNeverAllocateAndAFullListRefuses) {
  MidiAssignmentList list;
  ASSERT_EQ(list.capacity(), MidiAssignmentList::kReservedEntries);
  {
    testing_support::AllocationCounter counter;
    for (int16_t i = 0; i < MidiAssignmentList::kReservedEntries; ++i) EXPECT_TRUE(list.tryAppend({i, 1}));
    EXPECT_FALSE(list.tryAppend({99, 0}));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.tryAppend({3, 0}));
    EXPECT_EQ(counter.count(), 0u);
  }
  EXPECT_EQ(entriesOf(list), (std::vector<MidiAssignment>{{3, 0}}));
}

TEST(MidiAssignmentList, AppendGrowsKeepsOrderAndLeavesRoomForTheAudioThread) {
  MidiAssignmentList list;
  std::vector<MidiAssignment> expected;
  for (int16_t i = 0; i < 100; ++i) {
    list.append({i, static_cast<int16_t>(i % 3)});
    expected.push_back({i, static_cast<int16_t>(i % 3)});
    EXPECT_GT(list.capacity(), list.size());
  }
  EXPECT_EQ(entriesOf(list), expected);
  EXPECT_TRUE(list.tryAppend({1, 1}));
}

TEST(MidiAssignmentList, RemoveIfKeepsTheOthersInOrder) {
  MidiAssignmentList list;
  for (const MidiAssignment entry : {MidiAssignment{5, 0}, MidiAssignment{6, 0}, MidiAssignment{5, 1},
                                     MidiAssignment{7, 0}, MidiAssignment{5, 0}}) {
    list.append(entry);
  }
  EXPECT_EQ(list.removeIf([](MidiAssignment e) { return e == MidiAssignment{5, 0}; }), 2);
  EXPECT_EQ(entriesOf(list), (std::vector<MidiAssignment>{{6, 0}, {5, 1}, {7, 0}}));
  EXPECT_EQ(list.removeIf([](MidiAssignment) { return false; }), 0);
  EXPECT_EQ(list.at(-1), MidiAssignment{});
  EXPECT_EQ(list.at(3), MidiAssignment{});
}

TEST(MidiAssignmentList, SwapExchangesEntriesAndCapacity) {
  MidiAssignmentList small;
  MidiAssignmentList large;
  small.append({1, 0});
  for (int16_t i = 0; i < 40; ++i) large.append({i, 0});
  const int32_t largeCapacity = large.capacity();
  small.swap(large);
  EXPECT_EQ(small.size(), 40);
  EXPECT_EQ(small.capacity(), largeCapacity);
  EXPECT_EQ(entriesOf(large), (std::vector<MidiAssignment>{{1, 0}}));
}

}  // namespace
