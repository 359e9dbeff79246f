#pragma once
// The step walk every lane class pastes with: destination steps begin..end-1
// (the whole lane when the paste's start equals its end) take source steps
// from a stored clone, starting at the clone's copyFrom and wrapping back to
// it at the clone's copyTo, so a short copied range repeats through a longer
// paste. Both ends are kept inside the two lanes, whatever sizes they have.

#include "foundation/HvInitInterface.h"

/** One paste's destination range and its cycling source index. Plain value; any thread. */
class PasteWalk {
 public:
  /**
   * Paste range from..to into a lane of `laneLength` steps, reading a clone
   * whose range is clone.getCopyFrom()..getCopyTo() and which holds
   * `cloneLength` steps. The destination is clamped to 0..laneLength; the
   * source wraps at min(cloneLength, copyTo, or laneLength for a whole-lane
   * copy); an empty source gives an empty walk.
   */
  PasteWalk(int from, int to, int laneLength, const HvInitInterface& clone, int cloneLength);

  /** First destination step. */
  int begin() const { return begin_; }
  /** End (exclusive) of the destination steps. */
  int end() const { return end_; }
  /** The source step for the current destination step. */
  int source() const { return source_; }
  /** Moves to the next source step, wrapping at the end of the clone's range. */
  void advance() {
    if (++source_ >= wrap_) source_ = start_;
  }

 private:
  int begin_ = 0;
  int end_ = 0;
  int start_ = 0;
  int wrap_ = 0;
  int source_ = 0;
};
