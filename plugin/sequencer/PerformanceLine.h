#pragma once
// A control delay line of the performance actions: a ring of one second of
// samples into which the sequencer writes a step position every control
// tick and from which it reads the position written a given number of ticks
// earlier (the swing of the clock and of the retrigger, slowdown and looper
// positions).

#include "foundation/SampleBuffer.h"

class RegisteredBufferList;

/**
 * One line: its buffer (tracked and aligned), write index and length. The
 * rate set-up sizes it; the delay-line node runs on the audio thread and
 * allocates nothing.
 */
class PerformanceLine {
 public:
  /** An empty line; `init` gives it its buffer. */
  PerformanceLine() = default;

  /** A tracked, aligned buffer of `size` zeroed floats registered with `owner` (may be null); length `size`. */
  void init(int size, RegisteredBufferList* owner);

  /**
   * The rate set-up's step: `samples` floats in use, growing the buffer
   * (zeroed) only when they exceed its capacity; the length becomes
   * `samples` and the write index returns to 0 when it is not below it.
   */
  void setLength(int samples);

  /**
   * The delay-line node: writes `in` at the write index, answers the value
   * written trunc(`delayRuns`) runs earlier (0 = `in` itself; held to the line,
   * NaN as 0; wrapped by adding the length), then advances and wraps the
   * write index. An empty line answers `in`.
   */
  float process(float in, float delayRuns);

  SampleBuffer buffer;  ///< the ring's samples
  int writeIndex = 0;   ///< next sample written, 0..length − 1
  int length = 0;       ///< samples in use
  float delay = 0.0f;   ///< the delay of the last run, in runs
  float readValue = 0.0f;  ///< the value the last run read
};
