// Timed node lists: links, searches, range copies, clones with partners,
// removal and the two timeline scrolls.

#include <gtest/gtest.h>

#include <vector>

#include "effects/time/TimedNodeList.h"

namespace {

// A node kind with a payload, counting the nodes alive.
class MarkNode : public TimedNode {
 public:
  MarkNode(double at, int markValue) : TimedNode(at), mark(markValue) { ++alive; }
  MarkNode(const MarkNode& other) : TimedNode(other), mark(other.mark) { ++alive; }
  ~MarkNode() override { --alive; }
  TimedNode* clone() const override { return new MarkNode(*this); }

  int mark;
  static inline int alive = 0;
};

// Links nodes at `times` in order (marks 0, 1, ...), every odd node the partner of the one before.
TimedNode* pairedList(const std::vector<double>& times) {
  TimedNode* head = nullptr;
  TimedNode* tail = nullptr;
  for (std::size_t i = 0; i < times.size(); ++i) {
    auto* node = new MarkNode(times[i], static_cast<int>(i));
    if (head == nullptr) {
      head = node;
    } else {
      insertTimedNodeAfter(tail, node);
    }
    if (i % 2 == 1) node->partner = tail;
    tail = node;
  }
  return head;
}

std::vector<double> timesOf(const TimedNode* head) {
  std::vector<double> times;
  for (; head != nullptr; head = head->next) times.push_back(head->time);
  return times;
}

std::vector<int> marksOf(const TimedNode* head) {
  std::vector<int> marks;
  for (; head != nullptr; head = head->next) marks.push_back(static_cast<const MarkNode*>(head)->mark);
  return marks;
}

// Every link answered by its neighbour, and the head without a previous node.
bool linksAgree(const TimedNode* head) {
  if (head == nullptr) return true;
  if (head->prev != nullptr) return false;
  for (const TimedNode* node = head; node->next != nullptr; node = node->next) {
    if (node->next->prev != node) return false;
  }
  return true;
}

class TimedList : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(MarkNode::alive, 0); }
};

TEST_F(TimedList, InsertsCountsAndFinds) {
  TimedNode* head = pairedList({0.5, 1.0, 2.0, 2.0, 4.0});
  ASSERT_TRUE(linksAgree(head));
  TimedNode* third = timedNodeAt(head, 2);
  auto* inserted = new MarkNode(3.0, 9);
  EXPECT_EQ(insertTimedNodeAfter(timedNodeAt(head, 3), inserted), inserted);
  EXPECT_TRUE(linksAgree(head));
  EXPECT_EQ(marksOf(head), (std::vector<int>{0, 1, 2, 3, 9, 4}));
  EXPECT_EQ(countTimedNodes(head), 6);
  EXPECT_EQ(countTimedNodes(third), 4);
  EXPECT_EQ(countTimedNodes(nullptr), 0);
  EXPECT_EQ(firstTimedNode(third), head);
  EXPECT_EQ(marksOf(lastTimedNode(third)), (std::vector<int>{4}));
  EXPECT_EQ(indexOfTimedNode(head, third), 2);
  MarkNode foreign(2.0, 7);
  EXPECT_EQ(indexOfTimedNode(head, &foreign), 6);
  EXPECT_EQ(timedNodeAt(head, 0), head);
  EXPECT_EQ(timedNodeAt(head, 6), nullptr);
  EXPECT_EQ(timedNodeAt(head, -1), nullptr);
  EXPECT_EQ(firstTimedNodeFrom(head, 1.5), third);
  EXPECT_EQ(firstTimedNodeFrom(head, 4.5), nullptr);
  EXPECT_EQ(findTimedNode(head, 2.0), third);
  EXPECT_EQ(findTimedNode(head, 2.5), nullptr);
  EXPECT_EQ(firstTimedNodeInRange(head, 1.5, 2.5), third);
  EXPECT_EQ(firstTimedNodeInRange(head, 1.5, 2.0), nullptr);
  EXPECT_EQ(insertTimedNodeAfter(nullptr, &foreign), nullptr);
  EXPECT_EQ(firstTimedNode(nullptr), nullptr);
  EXPECT_EQ(findTimedNode(nullptr, 0.0), nullptr);
  deleteTimedList(head);
}

TEST_F(TimedList, CopiesATimeRangeWithoutPartners) {
  TimedNode* head = pairedList({0.5, 1.0, 3.0, 2.0, 1.5});
  // From the first node at 1.0 or later, every later node below 2.5; the
  // walk skips 3.0 and goes on.
  TimedNode* copy = copyTimedRange(head, 1.0, 2.5);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(linksAgree(copy));
  EXPECT_EQ(marksOf(copy), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(timesOf(copy), (std::vector<double>{1.0, 2.0, 1.5}));
  for (const TimedNode* node = copy; node != nullptr; node = node->next) EXPECT_EQ(node->partner, nullptr);
  EXPECT_EQ(copyTimedRange(head, 3.5, 9.0), nullptr);  // past the last time
  EXPECT_EQ(copyTimedRange(head, 1.0, 1.0), nullptr);  // `to` at the first time found
  EXPECT_EQ(copyTimedRange(nullptr, 0.0, 1.0), nullptr);
  deleteTimedList(copy);
  deleteTimedList(head);
}

TEST_F(TimedList, ClonesKeepPartnerLinksWithinTheClone) {
  TimedNode* head = pairedList({0.0, 1.0, 2.0, 3.0});
  MarkNode outsider(5.0, 8);
  timedNodeAt(head, 2)->partner = timedNodeAt(head, 3);
  timedNodeAt(head, 3)->partner = &outsider;
  TimedNode* copy = cloneTimedList(head);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(linksAgree(copy));
  EXPECT_EQ(marksOf(copy), marksOf(head));
  EXPECT_EQ(timesOf(copy), timesOf(head));
  EXPECT_EQ(copy->partner, nullptr);
  EXPECT_EQ(timedNodeAt(copy, 1)->partner, copy);
  EXPECT_EQ(timedNodeAt(copy, 2)->partner, timedNodeAt(copy, 3));
  EXPECT_EQ(timedNodeAt(copy, 3)->partner, nullptr);  // its partner lies outside the list
  for (int i = 0; i < 4; ++i) EXPECT_NE(timedNodeAt(copy, i), timedNodeAt(head, i));
  EXPECT_EQ(cloneTimedList(nullptr), nullptr);
  deleteTimedList(copy);
  deleteTimedList(head);
}

TEST_F(TimedList, ShiftsAndVisitsEveryNode) {
  TimedNode* head = pairedList({0.5, 1.0, 2.0});
  shiftTimedNodes(head, -0.75, true);
  EXPECT_EQ(timesOf(head), (std::vector<double>{-0.25, 0.25, 1.25}));
  shiftTimedNodes(head, -0.5, false);
  EXPECT_EQ(timesOf(head), (std::vector<double>{0.0, 0.0, 0.75}));
  std::vector<int> seen;
  forEachTimedNode(
      head, [](TimedNode* node, void* argument) {
        static_cast<std::vector<int>*>(argument)->push_back(static_cast<MarkNode*>(node)->mark);
      },
      &seen);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  deleteTimedList(head);
}

TEST_F(TimedList, UnlinkingAndRemovingAnswerTheNewHead) {
  TimedNode* head = pairedList({0.0, 1.0, 2.0, 3.0});
  TimedNode* second = head->next;
  // The head: its second node leads (the head has no previous node to relink).
  head = removeTimedNode(head);
  EXPECT_EQ(head, second);
  EXPECT_TRUE(linksAgree(head));
  EXPECT_EQ(marksOf(head), (std::vector<int>{1, 2, 3}));
  // The middle, and the tail.
  head = removeTimedNode(head->next);
  EXPECT_EQ(marksOf(head), (std::vector<int>{1, 3}));
  TimedNode* tail = head->next;
  TimedNode* unlinked = unlinkTimedNode(tail);
  EXPECT_EQ(unlinked, head);
  EXPECT_EQ(tail->prev, head);  // its own links stay
  EXPECT_EQ(head->next, nullptr);
  delete tail;
  // A node alone.
  EXPECT_EQ(removeTimedNode(head), nullptr);
  EXPECT_EQ(unlinkTimedNode(nullptr), nullptr);
}

TEST_F(TimedList, AdvancingScrollsTheHeadToZeroThenWrapsItsPair) {
  constexpr double kPeriod = 10.0;
  TimedNode* head = pairedList({3.5, 4.5, 6.0, 8.0});
  const std::vector<std::vector<double>> steps = {
      {2.5, 3.5, 5.0, 7.0}, {1.5, 2.5, 4.0, 6.0}, {0.5, 1.5, 3.0, 5.0}, {0.0, 1.0, 2.5, 4.5}};
  for (const std::vector<double>& times : steps) {
    head = advanceTimedList(head, kPeriod);
    EXPECT_EQ(timesOf(head), times);
  }
  // The pair (span 1.0) wraps to the end at period − span and period.
  head = advanceTimedList(head, kPeriod);
  EXPECT_TRUE(linksAgree(head));
  EXPECT_EQ(marksOf(head), (std::vector<int>{2, 3, 0, 1}));
  EXPECT_EQ(timesOf(head), (std::vector<double>{1.5, 3.5, 9.0, 10.0}));
  // Rewinding brings the pair back to the front at 0 and the span.
  head = rewindTimedList(head, kPeriod);
  EXPECT_TRUE(linksAgree(head));
  EXPECT_EQ(marksOf(head), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(timesOf(head), (std::vector<double>{0.0, 1.0, 2.5, 4.5}));
  // Short of the period, a rewind steps by the last node's distance to it, at most 1.0.
  head = rewindTimedList(head, kPeriod);
  EXPECT_EQ(timesOf(head), (std::vector<double>{1.0, 2.0, 3.5, 5.5}));
  head = rewindTimedList(head, 6.0);
  EXPECT_EQ(timesOf(head), (std::vector<double>{1.5, 2.5, 4.0, 6.0}));
  deleteTimedList(head);
}

TEST_F(TimedList, APairAloneStepsAndWrapsInPlace) {
  constexpr double kPeriod = 4.0;
  TimedNode* head = pairedList({1.5, 2.0});
  head = advanceTimedList(head, kPeriod);
  EXPECT_EQ(timesOf(head), (std::vector<double>{0.5, 1.0}));
  head = advanceTimedList(head, kPeriod);
  EXPECT_EQ(timesOf(head), (std::vector<double>{0.0, 0.5}));
  head = advanceTimedList(head, kPeriod);
  EXPECT_EQ(marksOf(head), (std::vector<int>{0, 1}));
  EXPECT_EQ(timesOf(head), (std::vector<double>{3.5, 4.0}));
  // At the period, a rewind puts the head at 0 and the last node at their distance.
  head = rewindTimedList(head, kPeriod);
  EXPECT_EQ(timesOf(head), (std::vector<double>{0.0, 0.5}));
  head = rewindTimedList(head, kPeriod);
  EXPECT_EQ(timesOf(head), (std::vector<double>{1.0, 1.5}));
  deleteTimedList(head);
}

TEST_F(TimedList, ScrollsLeaveListsWithoutAHeadPairAlone) {
  TimedNode* unpaired = pairedList({0.0, 1.0, 2.0});
  unpaired->next->partner = nullptr;
  TimedNode* middle = pairedList({0.5, 1.0, 2.0});
  TimedNode* fromSecond = middle->next;
  fromSecond->next->partner = fromSecond;  // a pair, but behind a previous node
  struct Case {
    TimedNode* head;
    std::vector<double> times;
  };
  for (const Case& c : {Case{unpaired, {0.0, 1.0, 2.0}}, Case{fromSecond, {1.0, 2.0}}}) {
    EXPECT_EQ(advanceTimedList(c.head, 10.0), c.head);
    EXPECT_EQ(timesOf(c.head), c.times);
    EXPECT_EQ(rewindTimedList(c.head, 10.0), c.head);
    EXPECT_EQ(timesOf(c.head), c.times);
  }
  EXPECT_EQ(advanceTimedList(nullptr, 1.0), nullptr);
  EXPECT_EQ(rewindTimedList(nullptr, 1.0), nullptr);
  deleteTimedList(unpaired);
  deleteTimedList(middle);
}

}  // namespace
