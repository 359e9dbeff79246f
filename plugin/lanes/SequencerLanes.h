#pragma once
// The sequencer's lanes as the plug-in owns them: the step lanes of the pitch,
// velocity, gate and performance groups, the pattern chain, the loop bar of
// each group, the roll's velocity table and the pitch-bend curves, built in
// the plug-in's construction order, then configured once with their ranges,
// keys, default patterns and loop zones. Each group keeps the step range
// (`LaneRange`) its lane commands act on.
//
// Threads: the lanes are built and configured on the constructing thread;
// afterwards the engine reads them and points them at the current pattern on
// the audio thread, while the editor and the lane commands edit them in place
// on the user-interface side (see the lane classes for the rules).

#include <array>
#include <atomic>

#include "foundation/HvZoneHandlerContainer.h"
#include "plugin/lanes/LaneShape.h"
#include "widgets/lanes/HvBtnLine.h"
#include "widgets/lanes/HvListLine.h"
#include "widgets/lanes/HvTableXY.h"

class HvSystemInfo;

/** A half-open step range from..to-1 as the lane commands take it. */
struct StepSpan {
  int from = 0;
  int to = kLaneSteps;
};

/**
 * The step range a lane group's commands act on: `from` the loop start and
 * `to` the loop end + 1, latched by the engine from the group's loop bar.
 * Both are written and read from any thread (relaxed atomics).
 */
struct LaneRange {
  std::atomic<float> from{0.0f};
  std::atomic<float> to{0.0f};

  /** Stores both ends as given. */
  void set(float first, float end) {
    from.store(first, std::memory_order_relaxed);
    to.store(end, std::memory_order_relaxed);
  }
  /**
   * The steps to act on: both ends truncated and held to 0..32 (NaN as 0); a
   * `to` of 0 (nothing latched yet) is the whole row; a start beyond the end
   * gives an empty range at the end.
   */
  StepSpan steps() const;
};

/**
 * A lane table's shape: `minimum`..`maximum` and `flagWord` on the table and
 * its first row (setRowCount copies them to the others), its clear value and
 * both keys.
 */
void configureLaneTable(HvTableXY& table, float minimum, float maximum, float clearValue, int laneKey, int copyKey,
                        uint32_t flagWord);

/**
 * Writes `values` raw into steps `column`..`column`+7 of row `row` of `table`:
 * no busy test, no range or neighbour rule (step 0 keeps the row's mirror
 * value in step). Steps outside the row and rows outside the table are left
 * alone. Constructing thread.
 */
void fillRowSteps(HvTableXY& table, int row, int column, const std::array<float, 8>& values);

/**
 * The lanes built before the synthesizer, in construction order (each
 * registers with the context as it is built, so this is also their order in
 * the context's lane list). The members are the lanes themselves; the plug-in
 * links each to its control descriptor.
 */
class SequencerLanes {
 public:
  /** Builds every lane with its construction shape (one row per table); `configure` gives them their contents. */
  explicit SequencerLanes(HvSystemInfo* system);

  SequencerLanes(const SequencerLanes&) = delete;
  SequencerLanes& operator=(const SequencerLanes&) = delete;

  /**
   * The one-time configuration of the model build: maxima and bounds, clear
   * values, ids, lane and copy keys, zero chances, flag words, 16 rows
   * (30 for the bend curves), the default patterns, the initial loop zones
   * and the bend curves, in the model's order; then every lane points at
   * pattern 0. Constructing thread, once.
   */
  void configure();

  /**
   * Points every pattern lane at `pattern` (held to 0..15, NaN as 0): the
   * tables' row position, the lines' edit and play rows. (The loop bars
   * follow the pattern where they are read.) Allocates nothing; any thread.
   */
  void pointAtPattern(float pattern);
  /** Forgets the rows the step lines' records carried (before a state read). */
  void forgetRecordedRows();
  /** The current row the step lines' records of the last state read carried, −1 when none was read. */
  int recordedRow() const;

  // --- The lanes, in construction order ---------------------------------------------------
  HvListLine repeatLane;                     ///< repeat count per chain slot (8 x 1)
  HvFloatZoneContainer patternLoopBar;       ///< the pattern chain's loop bar (8 handlers)
  HvListLine patternChainLane;               ///< the pattern of each chain slot (8 x 1)
  HvFloatZoneContainer pitchLoopBar;         ///< pitch group
  HvFloatZoneContainer performanceLoopBar;   ///< performance group
  HvListLine randomLane;                     ///< random choices 0..16
  HvTableXY pitchLane;                       ///< scale degrees -12..12
  HvBtnLine pitchLockLane;                   ///< lock on or off
  HvListLine rollLane;                       ///< roll choices 0..17
  HvTableXY rollVelocityTable;               ///< the roll's velocity shapes (4 columns; configured with the roll)
  HvFloatZoneContainer velocityLoopBar;      ///< velocity group
  HvFloatZoneContainer gateLoopBar;          ///< gate group
  HvBtnLine muteLane;                        ///< mute on or off
  HvTableXY velocityLane;                    ///< 0..1
  HvTableXY gateLane;                        ///< 0..1
  HvListLine chordLane;                      ///< chord choices 0..53
  HvListLine octaveLane;                     ///< octave choices 0..3
  HvListLine pitchBendLane;                  ///< bend-curve choices 0..19
  HvTableXY bendShapeTable;                  ///< 30 pitch-bend curves of 32 points, -1..1 (engine only)

  // --- The step ranges of the four lane groups --------------------------------------------
  LaneRange pitchRange;
  LaneRange velocityRange;
  LaneRange gateRange;
  LaneRange performanceRange;

 private:
  void fillGatePatterns();
  void fillBendShapes();
};
