#pragma once
// Intrusive, doubly linked lists of time-stamped nodes: insertion, removal,
// searches by position and by time, copies of a time range, clones that keep
// partner links, shifts, and the two steps that scroll a cyclic timeline and
// wrap its first or last node pair around a period. A list has no container:
// it is named by its head (the node without a previous one), and every
// operation that may change the head returns the new one. The searches by
// time expect ascending times; nothing sorts. A null list or node gives
// null, 0 or nothing. The caller's thread; the lists are not shared.

/** A node of a timed list; concrete kinds derive from it and add their data. */
class TimedNode {
 public:
  TimedNode() = default;
  explicit TimedNode(double at) : time(at) {}
  TimedNode(const TimedNode&) = default;
  TimedNode& operator=(const TimedNode&) = default;
  /** Lists free their nodes through this destructor. */
  virtual ~TimedNode() = default;
  /** A new node of the same kind with the same data; the caller links it. */
  virtual TimedNode* clone() const = 0;

  TimedNode* prev = nullptr;     ///< the previous node, null at the head
  TimedNode* next = nullptr;     ///< the next node, null at the tail
  double time = 0.0;             ///< the time stamp
  TimedNode* partner = nullptr;  ///< a node of the same list this one belongs with, or null
};

/** Links `newNode` directly after `node` and answers it; null (nothing linked) when either is null. */
TimedNode* insertTimedNodeAfter(TimedNode* node, TimedNode* newNode);
/** Deletes every node from `head` to the tail. */
void deleteTimedList(TimedNode* head);
/** The first node reached from `node` by previous links. */
TimedNode* firstTimedNode(TimedNode* node);
/** The last node reached from `node` by next links. */
TimedNode* lastTimedNode(TimedNode* node);
/** Nodes from `node` to the tail. */
int countTimedNodes(const TimedNode* node);
/** Steps from `head` to `node`; the list's length when `node` is not in it. */
int indexOfTimedNode(const TimedNode* head, const TimedNode* node);
/** The node `index` steps after `head` (0: the head); null past the end or for a negative index. */
TimedNode* timedNodeAt(TimedNode* head, int index);
/** The first node whose time is `t` or later. */
TimedNode* firstTimedNodeFrom(TimedNode* head, double t);
/** The first node whose time equals `t` exactly. */
TimedNode* findTimedNode(TimedNode* head, double t);
/** The first node at `from` or later, when its time is below `to`. */
TimedNode* firstTimedNodeInRange(TimedNode* head, double from, double to);
/**
 * A new list of clones of the nodes in from..to (to excluded): the first
 * node at `from` or later, when below `to`, and every later one below `to`.
 * Times copied, partner links null. Null when no node lies in the range.
 */
TimedNode* copyTimedRange(TimedNode* head, double from, double to);
/** Calls `callback(node, argument)` for every node, head first. */
void forEachTimedNode(TimedNode* head, void (*callback)(TimedNode*, void*), void* argument);
/** Adds `delta` to every time; without `allowNegative` a negative result becomes 0. */
void shiftTimedNodes(TimedNode* head, double delta, bool allowNegative);
/** A new list of clones in order, each partner link pointing to the clone of its partner (null for a partner outside the list). */
TimedNode* cloneTimedList(TimedNode* head);
/** Takes `node` out of its list and answers the list's head (null when it was alone); `node`'s own links stay. */
TimedNode* unlinkTimedNode(TimedNode* node);
/** unlinkTimedNode, then deletes `node`. */
TimedNode* removeTimedNode(TimedNode* node);
/**
 * Scrolls a cyclic timeline one step earlier: every time falls by the
 * head's time, at most 1.0, until the head reaches 0; then the head pair
 * (the head and the second node, whose partner it is) wraps to the end, at
 * `period` less its span and at `period`. A list of just that pair stays in
 * order. Acts only on a head without a previous node whose second node's
 * partner is the head; answers the head.
 */
TimedNode* advanceTimedList(TimedNode* head, double period);
/**
 * The mirror of advanceTimedList: every time rises by the last node's
 * distance to `period`, at most 1.0, until the last node reaches `period`;
 * then the last pair comes to the front at 0 and its span. Same condition;
 * answers the head.
 */
TimedNode* rewindTimedList(TimedNode* head, double period);
