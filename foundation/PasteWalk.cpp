#include "foundation/PasteWalk.h"

#include <algorithm>

PasteWalk::PasteWalk(int from, int to, int laneLength, const HvInitInterface& clone, int cloneLength) {
  laneLength = std::max(laneLength, 0);
  cloneLength = std::max(cloneLength, 0);
  if (from == to) {
    from = 0;
    to = laneLength;
  }
  begin_ = std::clamp(from, 0, laneLength);
  end_ = std::clamp(to, begin_, laneLength);

  const bool wholeClone = clone.getCopyFrom() == clone.getCopyTo();
  start_ = wholeClone ? 0 : clone.getCopyFrom();
  wrap_ = std::min(wholeClone ? laneLength : clone.getCopyTo(), cloneLength);
  if (wrap_ <= 0) {
    end_ = begin_;  // nothing to read from
    wrap_ = 1;
    start_ = 0;
  } else if (start_ < 0 || start_ >= wrap_) {
    start_ = 0;
  }
  source_ = start_;
}
