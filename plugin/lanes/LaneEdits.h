#pragma once
// What the parameter entry does to the sequencer lanes: the ten per-step
// indices, each writing one step of one lane, and the 34 commands of the four
// lane groups (shift backward and forward, shift up and down, copy, paste,
// clear, random, mutate), each acting on its group's lanes, in a fixed order,
// over the group's step range.

#include <array>
#include <cstdint>

#include "plugin/lanes/SequencerLanes.h"

/** The lane groups that own commands. */
enum class LaneGroup : uint8_t { pitch, velocity, gate, performance };

/** What a lane command does to each lane of its group that supports it. */
enum class LaneOperation : uint8_t {
  shiftBackward,  ///< rotate the range one step towards its start (tables, button and list lines)
  shiftForward,   ///< rotate the range one step towards its end (tables, button and list lines)
  shiftUp,        ///< add one step of value (tables only)
  shiftDown,      ///< subtract one step of value (tables only)
  copy,           ///< the lane copy under the lane key (tables, button and list lines)
  paste,          ///< the lane paste under the lane key (tables, button and list lines)
  clear,          ///< the clear value: tables and list lines the current row, button lines every row
  random,         ///< new random values (tables and list lines)
  mutate,         ///< small random changes (tables: jitter; list lines: varied choices)
};

/** One lane command: its parameter index, group and operation. */
struct LaneCommand {
  int index;
  LaneGroup group;
  LaneOperation operation;
};

/** Number of lane commands. */
inline constexpr int kLaneCommandCount = 34;

/** The lane commands, in index order within each group; the position is the command's pending bit. */
extern const std::array<LaneCommand, kLaneCommandCount> kLaneCommands;

/**
 * Runs `operation` on one lane (a table, button line or list line) over
 * `span` of its current row; the operations its class lacks leave it alone.
 * Same threads as runLaneCommand.
 */
template <typename Lane>
void applyLaneOperation(Lane& lane, LaneOperation operation, StepSpan span);
extern template void applyLaneOperation<HvTableXY>(HvTableXY&, LaneOperation, StepSpan);

/** The position of `index` in `kLaneCommands`, or -1 when it is no lane command. */
int laneCommandPosition(int index);

/** The ten per-step indices, in the order of the lane views' dirty bits. */
inline constexpr std::array<int, 10> kLaneStepIndices{337, 339, 341, 388, 397, 413, 430, 431, 463, 464};
/** The per-step indices of the pitch-lock lane and the pitch lane, which the note display shows. */
inline constexpr int kPitchLockStepIndex = 388;
inline constexpr int kPitchStepIndex = 397;

/**
 * A per-step index's write: step `step` of the lane of `index` (current row)
 * takes the normalised `value`: the tables through their normalised write
 * (clamped, whole degrees on the pitch lane), the button and list lines as a
 * state or choice of `value` held to 0..1 (NaN as 0). A step outside the
 * lane, or an index that is no per-step index, writes nothing; answers
 * whether it wrote. Allocates nothing; any thread.
 */
bool writeLaneStep(SequencerLanes& lanes, int index, int step, float value);

/**
 * Runs `command` on its group's lanes, in the group's order, over the steps
 * of the group's `LaneRange`. User-interface side only: copies and pastes
 * allocate and lock the copy stores, random draws step the shared generator.
 */
void runLaneCommand(SequencerLanes& lanes, const LaneCommand& command);
