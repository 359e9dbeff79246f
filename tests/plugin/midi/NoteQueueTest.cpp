#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "plugin/midi/NoteQueue.h"

namespace {

constexpr uint32_t kTick = 32;

/** One pending entry with its absolute time (samples from now). */
struct Pending {
  int status;
  int note;
  int velocity;
  uint32_t time;
  bool operator==(const Pending&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pending& p) {
  return out << "{" << std::hex << p.status << std::dec << " " << p.note << " " << p.velocity << " @" << p.time << "}";
}

Pending on(int note, int velocity, uint32_t time, int status = 0x90) { return {status, note, velocity, time}; }
Pending off(int note, uint32_t time, int status = 0x90) { return {status, note, 0, time}; }

/** The list from the head, with times summed up; fails when it does not end within the pool. */
std::vector<Pending> pendingOf(const NoteQueue& queue) {
  std::vector<Pending> out;
  uint32_t time = 0;
  for (const NoteQueueEntry* e = queue.head(); e != nullptr; e = e->next) {
    time += e->delta;
    out.push_back({e->status, e->note, e->velocity, time});
    if (out.size() > NoteQueue::kPoolSize) {
      ADD_FAILURE() << "the list does not end";
      break;
    }
  }
  return out;
}

std::vector<uint32_t> deltasOf(const NoteQueue& queue) {
  std::vector<uint32_t> out;
  for (const NoteQueueEntry* e = queue.head(); e != nullptr && out.size() <= NoteQueue::kPoolSize; e = e->next) {
    out.push_back(e->delta);
  }
  return out;
}

/** One control tick as the engine runs it: advance, then pop while due. */
std::vector<Pending> tick(NoteQueue& queue) {
  std::vector<Pending> out;
  if (!queue.advance(kTick)) return out;
  while (NoteQueueEntry* e = queue.popDue()) out.push_back({e->status, e->note, e->velocity, 0});
  return out;
}

TEST(NoteQueue, StartsEmpty) {
  NoteQueue queue;
  EXPECT_EQ(queue.head(), nullptr);
  EXPECT_EQ(queue.allocCount(), 0u);
  EXPECT_EQ(queue.pendingCount(), 0u);
  EXPECT_FALSE(queue.advance(kTick));
  EXPECT_EQ(queue.popDue(), nullptr);
}

TEST(NoteQueue, InsertIntoEmptyQueueGivesNoteOnNowAndNoteOffAfterTheLength) {
  NoteQueue queue;
  queue.insertNote(0, 60, 100, 100, 0);
  EXPECT_EQ(deltasOf(queue), (std::vector<uint32_t>{0, 100}));
  EXPECT_EQ(pendingOf(queue), (std::vector<Pending>{on(60, 100, 0), off(60, 100)}));
  EXPECT_EQ(queue.allocCount(), 2u);
  EXPECT_EQ(queue.pendingCount(), 2u);
}

TEST(NoteQueue, NoteOnLeavesThisTickAndNoteOffThreeTicksLater) {
  NoteQueue queue;
  queue.insertNote(0, 60, 100, 100, 0);
  EXPECT_EQ(tick(queue), (std::vector<Pending>{on(60, 100, 0)}));
  std::vector<uint32_t> remaining{queue.head()->delta};
  for (int t = 0; t < 2; ++t) {
    EXPECT_TRUE(tick(queue).empty());
    remaining.push_back(queue.head()->delta);
  }
  EXPECT_EQ(remaining, (std::vector<uint32_t>{68, 36, 4}));
  EXPECT_EQ(tick(queue), (std::vector<Pending>{off(60, 0)}));  // the tick starting 96 samples on
  EXPECT_EQ(queue.head(), nullptr);
  EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(NoteQueue, EntryDueExactlyAtTickEndWaitsUnlessAnotherBecameDueInTheSameTick) {
  NoteQueue alone;
  alone.insertNote(0, 60, 100, 64, 0);
  EXPECT_EQ(tick(alone).size(), 1u);
  EXPECT_TRUE(tick(alone).empty());  // the remaining 32 run out exactly at the tick's end
  EXPECT_EQ(alone.head()->delta, 0u);
  EXPECT_EQ(tick(alone), (std::vector<Pending>{off(60, 0)}));

  NoteQueue together;
  together.insertNote(0, 60, 100, 64, 0);
  together.insertNote(0, 62, 100, 50, 0);
  EXPECT_EQ(tick(together).size(), 2u);
  EXPECT_EQ(tick(together), (std::vector<Pending>{off(62, 0), off(60, 0)}));
}

TEST(NoteQueue, RetriggerSwitchesTheSoundingNoteOffBehindTheDueEntries) {
  NoteQueue queue;
  queue.insertNote(0, 60, 100, 100, 0);
  queue.insertNote(0, 64, 100, 300, 0);
  ASSERT_EQ(tick(queue).size(), 2u);
  ASSERT_EQ(pendingOf(queue), (std::vector<Pending>{off(60, 68), off(64, 268)}));

  queue.insertNote(0, 62, 90, 10, 0);
  queue.insertNote(0, 60, 80, 100, 0);
  EXPECT_EQ(pendingOf(queue), (std::vector<Pending>{on(62, 90, 0), off(60, 0), on(60, 80, 0), off(62, 10),
                                                    off(60, 100), off(64, 268)}));
  // The old note-off's 58 samples went to the entry behind it.
  EXPECT_EQ(deltasOf(queue), (std::vector<uint32_t>{0, 0, 0, 10, 90, 168}));
  EXPECT_EQ(tick(queue), (std::vector<Pending>{on(62, 90, 0), off(60, 0), on(60, 80, 0), off(62, 0)}));
}

TEST(NoteQueue, ASecondInsertOfAWaitingNoteReplacesItsPair) {
  NoteQueue queue;
  queue.insertNote(0, 60, 100, 100, 0);
  queue.insertNote(0, 60, 90, 50, 0);
  EXPECT_EQ(pendingOf(queue), (std::vector<Pending>{on(60, 90, 0), off(60, 50)}));
  EXPECT_EQ(queue.pendingCount(), 2u);

  // Other notes keep their times while the waiting pair is taken out.
  queue.insertNote(0, 62, 70, 40, 0);
  queue.insertNote(0, 60, 80, 30, 0);
  EXPECT_EQ(pendingOf(queue), (std::vector<Pending>{on(62, 70, 0), on(60, 80, 0), off(60, 30), off(62, 40)}));
  EXPECT_EQ(queue.pendingCount(), 4u);
}

TEST(NoteQueue, DifferentNotesLeaveInInsertionOrderAndOffsOfOneTimeKeepTheirOrder) {
  NoteQueue queue;
  queue.insertNote(0, 67, 100, 40, 0);
  queue.insertNote(0, 60, 101, 40, 0);
  queue.insertNote(0, 64, 102, 40, 0);
  EXPECT_EQ(tick(queue), (std::vector<Pending>{on(67, 100, 0), on(60, 101, 0), on(64, 102, 0)}));
  EXPECT_EQ(tick(queue), (std::vector<Pending>{off(67, 0), off(60, 0), off(64, 0)}));
}

TEST(NoteQueue, ChannelAppliesOnEveryPath) {
  NoteQueue queue;
  queue.insertNote(0, 60, 100, 100, 3);         // empty queue
  queue.insertNote(0, 62, 100, 50, 16 + 3);     // new, channel taken mod 16
  ASSERT_EQ(tick(queue).size(), 2u);
  queue.insertNote(0, 60, 100, 20, 3);          // retrigger
  for (const Pending& p : pendingOf(queue)) EXPECT_EQ(p.status, 0x93) << p;
}

TEST(NoteQueue, ALongNoteKeepsItsNoteOffWhileManyShortNotesCycleThroughThePool) {
  NoteQueue queue;
  const uint32_t longLength = 20005;
  queue.insertNote(0, 10, 100, longLength, 0);
  ASSERT_EQ(tick(queue).size(), 1u);
  int ticks = 1;
  int shortNotes = 0;
  bool longOffSeen = false;
  while (!longOffSeen) {
    if (shortNotes < 300) {
      queue.insertNote(0, 20 + shortNotes % 7, 90, 40, 0);
      ++shortNotes;
    }
    const std::vector<Pending> due = tick(queue);
    ++ticks;
    for (const Pending& p : due) {
      if (p.note == 10) {
        EXPECT_EQ(p, off(10, 0));
        longOffSeen = true;
      }
    }
    const std::vector<Pending> pending = pendingOf(queue);
    ASSERT_EQ(pending.size(), queue.pendingCount()) << "tick " << ticks;
    if (!longOffSeen) {
      ASSERT_FALSE(pending.empty());
      EXPECT_EQ(pending.back(), off(10, longLength - 32u * ticks)) << "tick " << ticks;
    }
    ASSERT_LT(ticks, 2000);
  }
  EXPECT_EQ(shortNotes, 300);
  EXPECT_GT(queue.allocCount(), 2u * NoteQueue::kPoolSize) << "the pool went round more than once";
  EXPECT_EQ(ticks, 1 + static_cast<int>(longLength / 32));
}

struct FullCase {
  int soundingNotes;  // notes whose note-off is pending
  int retriggers;     // of those, retriggered once more in one tick (two entries each)
  uint32_t pending;
};

void PrintTo(const FullCase& c, std::ostream* out) {
  *out << c.soundingNotes << " sounding, " << c.retriggers << " retriggered, " << c.pending << " pending";
}

class NoteQueueFull : public testing::TestWithParam<FullCase> {};

TEST_P(NoteQueueFull, DropsANoteThatDoesNotFitWhole) {
  const FullCase c = GetParam();
  NoteQueue queue;
  for (int n = 0; n < c.soundingNotes; ++n) queue.insertNote(0, n, 100, 1000 + 10 * n, 0);
  ASSERT_EQ(tick(queue).size(), static_cast<size_t>(c.soundingNotes));
  for (int n = 0; n < c.retriggers; ++n) queue.insertNote(0, n, 90, 500, 0);
  ASSERT_EQ(queue.pendingCount(), c.pending);
  const std::vector<Pending> before = pendingOf(queue);
  ASSERT_EQ(before.size(), c.pending);

  queue.insertNote(0, 127, 100, 100, 0);  // a new note
  EXPECT_EQ(pendingOf(queue), before);
  queue.insertNote(0, 100, 100, 100, 0);  // a sounding note, retriggered
  EXPECT_EQ(pendingOf(queue), before);
  EXPECT_EQ(queue.pendingCount(), c.pending);

  // Everything pending still leaves, and a drained queue takes notes again.
  size_t delivered = 0;
  for (int t = 0; t < 200 && queue.head() != nullptr; ++t) delivered += tick(queue).size();
  EXPECT_EQ(delivered, c.pending);
  EXPECT_EQ(queue.pendingCount(), 0u);
  queue.insertNote(0, 127, 100, 100, 0);
  EXPECT_EQ(pendingOf(queue), (std::vector<Pending>{on(127, 100, 0), off(127, 100)}));
}

INSTANTIATE_TEST_SUITE_P(FullPool, NoteQueueFull,
                         testing::Values(FullCase{126, 65, 256}, FullCase{125, 65, 255}),
                         [](const testing::TestParamInfo<FullCase>& info) {
                           return "Pending" + std::to_string(info.param.pending);
                         });

TEST(NoteQueueDeathTest, OnlyTimeZeroIsServed) {
  NoteQueue queue;
  // Debug builds stop on a start time the engine never uses; others schedule the note for now.
  EXPECT_DEBUG_DEATH(queue.insertNote(5, 60, 100, 10, 0), "time == 0");
}

TEST(NoteQueue, AllocateEntryTakesSlotsInTurnAndNoneWhenAllAreTaken) {
  NoteQueue queue;
  NoteQueueEntry* first = queue.allocateEntry(7, 60, 100);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->status, 0x90);
  EXPECT_EQ(first->note, 60);
  EXPECT_EQ(first->velocity, 100);
  EXPECT_EQ(first->delta, 7u);
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(queue.allocCount(), 1u);
  EXPECT_EQ(queue.head(), nullptr) << "allocation links nothing";

  NoteQueueEntry* second = queue.allocateEntry(0, 61, 0);
  EXPECT_EQ(second, first + 1);
  for (uint32_t i = 2; i < NoteQueue::kPoolSize; ++i) ASSERT_NE(queue.allocateEntry(0, 0, 0), nullptr);
  EXPECT_EQ(queue.pendingCount(), NoteQueue::kPoolSize);
  EXPECT_EQ(queue.allocateEntry(0, 0, 0), nullptr);
}

TEST(NoteQueue, PopDueHandsOutOnlyEntriesAtDistanceZero) {
  NoteQueue queue;
  queue.insertNote(0, 60, 100, 10, 0);
  NoteQueueEntry* first = queue.popDue();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->velocity, 100);
  EXPECT_EQ(queue.popDue(), nullptr);  // the note-off is 10 samples away
  EXPECT_EQ(queue.pendingCount(), 1u);
  EXPECT_TRUE(queue.advance(kTick));
  EXPECT_EQ(queue.popDue()->velocity, 0);
  EXPECT_EQ(queue.head(), nullptr);
}

}  // namespace
