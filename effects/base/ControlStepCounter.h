#pragma once
// The control step that some effects run inside process instead of in
// smoothParameters: a frame counter that starts full, is counted up before
// each frame and, on reaching the context's step count, starts again from 0
// and runs the step before that frame (so the first frame runs one). Audio
// thread.

#include <cstdint>

/** The in-process control-step counter. */
struct ControlStepCounter {
  /** Starts full, at `stepCount` frames: the first frame runs a step. */
  explicit ControlStepCounter(int32_t stepCount) : counter(stepCount) {}

  /** Counts the next frame; true when a control step runs before it. A step count below 1 counts as 1. */
  bool countFrame(int32_t stepCount) {
    if (++counter >= stepCount) {
      counter = 0;
      return true;
    }
    return false;
  }

  int32_t counter;  ///< frames since the last step
};
