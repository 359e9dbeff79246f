// Timed node lists: links, searches, copies and the timeline scrolls.

#include "effects/time/TimedNodeList.h"

namespace {

// A clone of `node` with no links of its own.
TimedNode* detachedClone(const TimedNode& node) {
  TimedNode* copy = node.clone();
  copy->prev = nullptr;
  copy->next = nullptr;
  copy->partner = nullptr;
  return copy;
}

TimedNode* appendClone(TimedNode* tail, const TimedNode& node) {
  TimedNode* copy = detachedClone(node);
  tail->next = copy;
  copy->prev = tail;
  return copy;
}

// Both scrolls act only on a head pair: a head without a previous node and
// a second node that is its partner.
bool startsWithHeadPair(const TimedNode* head) {
  return head != nullptr && head->prev == nullptr && head->next != nullptr && head->next->partner == head;
}

// The scrolls' single step: every time moves by `step`, none below 0.
void stepTimes(TimedNode* head, double step) { shiftTimedNodes(head, step, false); }

}  // namespace

TimedNode* insertTimedNodeAfter(TimedNode* node, TimedNode* newNode) {
  if (node == nullptr || newNode == nullptr) return nullptr;
  newNode->next = node->next;
  newNode->prev = node;
  if (node->next != nullptr) node->next->prev = newNode;
  node->next = newNode;
  return newNode;
}

void deleteTimedList(TimedNode* head) {
  while (head != nullptr) {
    TimedNode* next = head->next;
    delete head;
    head = next;
  }
}

TimedNode* firstTimedNode(TimedNode* node) {
  if (node == nullptr) return nullptr;
  while (node->prev != nullptr) node = node->prev;
  return node;
}

TimedNode* lastTimedNode(TimedNode* node) {
  if (node == nullptr) return nullptr;
  while (node->next != nullptr) node = node->next;
  return node;
}

int countTimedNodes(const TimedNode* node) {
  int count = 0;
  for (; node != nullptr; node = node->next) ++count;
  return count;
}

int indexOfTimedNode(const TimedNode* head, const TimedNode* node) {
  int index = 0;
  for (; head != nullptr && head != node; head = head->next) ++index;
  return index;
}

TimedNode* timedNodeAt(TimedNode* head, int index) {
  if (index < 0) return nullptr;
  for (; head != nullptr && index > 0; --index) head = head->next;
  return head;
}

TimedNode* firstTimedNodeFrom(TimedNode* head, double t) {
  for (; head != nullptr; head = head->next) {
    if (head->time >= t) return head;
  }
  return nullptr;
}

TimedNode* findTimedNode(TimedNode* head, double t) {
  for (; head != nullptr; head = head->next) {
    if (head->time == t) return head;
  }
  return nullptr;
}

TimedNode* firstTimedNodeInRange(TimedNode* head, double from, double to) {
  TimedNode* node = firstTimedNodeFrom(head, from);
  return node != nullptr && node->time < to ? node : nullptr;
}

TimedNode* copyTimedRange(TimedNode* head, double from, double to) {
  const TimedNode* first = firstTimedNodeInRange(head, from, to);
  if (first == nullptr) return nullptr;
  TimedNode* copyHead = detachedClone(*first);
  TimedNode* tail = copyHead;
  // Later nodes at or after `to` are skipped; the walk goes on to the tail.
  for (const TimedNode* node = first->next; node != nullptr; node = node->next) {
    if (node->time < to) tail = appendClone(tail, *node);
  }
  return copyHead;
}

void forEachTimedNode(TimedNode* head, void (*callback)(TimedNode*, void*), void* argument) {
  if (callback == nullptr) return;
  for (TimedNode* node = head; node != nullptr; node = node->next) callback(node, argument);
}

void shiftTimedNodes(TimedNode* head, double delta, bool allowNegative) {
  for (TimedNode* node = head; node != nullptr; node = node->next) {
    node->time += delta;
    if (!allowNegative && node->time < 0.0) node->time = 0.0;
  }
}

TimedNode* cloneTimedList(TimedNode* head) {
  if (head == nullptr) return nullptr;
  TimedNode* copyHead = detachedClone(*head);
  TimedNode* tail = copyHead;
  for (const TimedNode* node = head->next; node != nullptr; node = node->next) tail = appendClone(tail, *node);
  TimedNode* copy = copyHead;
  for (const TimedNode* node = head; node != nullptr; node = node->next, copy = copy->next) {
    if (node->partner != nullptr) copy->partner = timedNodeAt(copyHead, indexOfTimedNode(head, node->partner));
  }
  return copyHead;
}

TimedNode* unlinkTimedNode(TimedNode* node) {
  if (node == nullptr) return nullptr;
  // The head has no previous node to relink.
  if (node->prev != nullptr) node->prev->next = node->next;
  if (node->next != nullptr) {
    node->next->prev = node->prev;
    return firstTimedNode(node->next);
  }
  return firstTimedNode(node->prev);
}

TimedNode* removeTimedNode(TimedNode* node) {
  TimedNode* head = unlinkTimedNode(node);
  delete node;
  return head;
}

TimedNode* advanceTimedList(TimedNode* head, double period) {
  if (!startsWithHeadPair(head)) return head;
  TimedNode* second = head->next;
  const double t0 = head->time;
  if (second->next == nullptr) {
    if (t0 > 0.0) {
      stepTimes(head, -(t0 < 1.0 ? t0 : 1.0));
    } else {
      const double span = second->time - t0;
      head->time = period - span;
      second->time = period;
    }
    return head;
  }
  if (t0 != 0.0) {
    stepTimes(head, -(t0 <= 1.0 ? t0 : 1.0));
    return head;
  }
  shiftTimedNodes(head, -second->time, true);
  head->time = period - (second->time - head->time);
  second->time = period;
  // The pair moves behind the old last node; the third node leads.
  TimedNode* third = second->next;
  TimedNode* last = lastTimedNode(third);
  third->prev = nullptr;
  last->next = head;
  head->prev = last;
  second->next = nullptr;
  return third;
}

TimedNode* rewindTimedList(TimedNode* head, double period) {
  if (!startsWithHeadPair(head)) return head;
  TimedNode* last = lastTimedNode(head);
  const double tL = last->time;
  if (tL != period) {
    const double distance = period - tL;
    stepTimes(head, distance < 1.0 ? distance : 1.0);
    return head;
  }
  if (head->next == last) {
    last->time = tL - head->time;
    head->time = 0.0;
    return head;
  }
  TimedNode* beforeLast = last->prev;
  const double d = period - beforeLast->time;
  shiftTimedNodes(head, d, true);
  last->time = d;
  beforeLast->time = 0.0;
  // The pair moves to the front, ahead of the old head.
  beforeLast->prev->next = nullptr;
  beforeLast->prev = nullptr;
  last->next = head;
  head->prev = last;
  return beforeLast;
}
