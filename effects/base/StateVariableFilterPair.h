#pragma once
// A left and a right state-variable filter run side by side over a block:
// their states are taken into two-lane values when the block starts and put
// back when it ends, each step the same double arithmetic as
// StateVariableFilter::tick. Audio thread; nothing allocates.

#include "effects/base/ChannelPairs.h"
#include "effects/base/StateVariableFilter.h"

/**
 * Both channels' filters for one block. Where the two cannot share the
 * two-lane step (either frequency coefficient exactly 0, or one answering its
 * low state and the other its high state) each tick runs the two filters one
 * after the other instead, with the same results. Set no coefficient while
 * a pair is open.
 */
class StateVariableFilterPair {
 public:
  /** Takes the states of `left` and `right` for the block. */
  StateVariableFilterPair(StateVariableFilter& left, StateVariableFilter& right)
      : left_(left),
        right_(right),
        sideBySide_(left.f != 0.0 && right.f != 0.0 && (left.output == &left.high) == (right.output == &right.high)),
        answersHigh_(left.output == &left.high),
        low_{left.low, right.low},
        high_{left.high, right.high},
        band_{left.band, right.band},
        f_{left.f, right.f},
        damping_{left.damping, right.damping} {}

  /** Puts the states back into the two filters. */
  ~StateVariableFilterPair() {
    if (!sideBySide_) return;
    left_.low = low_[0];
    right_.low = low_[1];
    left_.high = high_[0];
    right_.high = high_[1];
    left_.band = band_[0];
    right_.band = band_[1];
  }

  StateVariableFilterPair(const StateVariableFilterPair&) = delete;
  StateVariableFilterPair& operator=(const StateVariableFilterPair&) = delete;

  /** One step of each filter on the lanes of `in` (float values, widened); answers both outputs rounded to float. */
  DoublePair tick(DoublePair in) {
    if (!sideBySide_) {
      return DoublePair{static_cast<double>(left_.tick(static_cast<float>(in[0]))),
                        static_cast<double>(right_.tick(static_cast<float>(in[1])))};
    }
    const DoublePair offset = bothLanes(StateVariableFilter::kStateOffset);
    high_ = in - damping_ * band_ - low_ + offset;
    band_ = f_ * high_ + offset + band_;
    low_ = band_ * f_ - offset + low_;
    return roundedToFloats(answersHigh_ ? high_ : low_);
  }

 private:
  StateVariableFilter& left_;
  StateVariableFilter& right_;
  const bool sideBySide_;
  const bool answersHigh_;
  DoublePair low_;
  DoublePair high_;
  DoublePair band_;
  const DoublePair f_;
  const DoublePair damping_;
};
