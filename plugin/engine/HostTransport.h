#pragma once
// How the engine follows the host's transport at the start of each block:
// the play state, the beat position (kept in step with the host, taken over
// on a jump), the position increment per sample, the loop point to jump back
// from inside the block, and the host tempo the block's ticks compare with
// the stored one.

#include "foundation/HvSystemInfo.h"
#include "platform/vst/VstTimeInfo.h"

class HvSystemInfo;

/** What one block takes from the host's time information. */
struct BlockTransport {
  /** False while the block has no usable tempo (no time information, or 500 BPM and above): no tempo step. */
  bool tempoKnown = false;
  /** The host tempo raised to 45 BPM: what each tick compares with the stored tempo. */
  double comparedTempo = 0.0;
  /** The host tempo as given: what a tempo step stores (the context applies its own limits). */
  double hostTempo = 0.0;
  /** Beats the engine's position advances per sample (0 while stopped or without time information). */
  double increment = 0.0;
  /** True when the host's loop ends inside this block: the position returns to `cycleStart` at `wrapPoint`. */
  bool wraps = false;
  float wrapPoint = 0.0f;
  double cycleStart = 0.0;
  /** True when the play state changed: the transport-change node runs once, before the first sample. */
  bool playStateChanged = false;
};

/** Beats past the loop end within which a block is taken as the host's late report of the loop jump. */
inline constexpr double kNearLoopEndBeats = 0.15;
/** A difference in position above this many beats makes the engine take over the host's position. */
inline constexpr double kResyncBeats = 0.5;
/** Host tempos below this one play at this one (the context's own floor). */
inline constexpr double kLowestFollowedTempo = HvSystemInfo::kLowestTempo;
/** From this tempo on the host's tempo is not followed (the context takes none). */
inline constexpr double kHighestFollowedTempo = HvSystemInfo::kTempoCeiling;

/**
 * Reads `time` for a block of `frames` samples and updates the engine's
 * position fields and play state in `context`. Null time information, or a
 * non-finite tempo or position, counts as none: nothing changes and the
 * increment is 0. A loop with non-finite bounds is no loop. Audio thread.
 */
BlockTransport followHostTransport(const VstTimeInfo* time, int frames, HvSystemInfo& context);
