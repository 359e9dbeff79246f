#pragma once
// The loop bars of the sequencer's twelve step groups (pitch, lanes,
// velocity, gate and the eight modulation tracks). Each group's own loop bar
// is zone 0 of the current pattern's handler of its zone container; with the
// loop-bar mode 0 every group plays the pitch group's loop instead, with
// mode 1 its own. Each family derives the effective start and end, the
// loop's width, its length (1 when the width is 0), the last index and the
// scaled random position that the group's playback reads.

#include <array>

#include "plugin/values/DerivedNodes.h"

/** The step groups that own a loop bar, in the engine's order. */
enum LoopBarGroup : int {
  kPitchGroup = 0,
  kLanesGroup = 1,  ///< the performance lanes: random, roll, chord, octave, pitch bend
  kVelocityGroup = 2,
  kGateGroup = 3,
  kFirstModulationTrack = 4,  ///< modulation tracks 1 to 8 are groups 4 to 11
  kLoopBarGroupCount = 12,
};

/** Where the loop bars come from: the groups' zone containers. */
class LoopBarSource {
 public:
  /**
   * Points `group`'s loop-bar container at `pattern` (its edit and current
   * index) and reads zone 0 of that handler: the first and the last step
   * (inclusive). False when the group has no loop bar; the outputs are then
   * left alone. Audio thread; reads the tables without the handler's busy flag.
   */
  virtual bool readLoopBar(int group, int pattern, float& firstStep, float& lastStep) = 0;

 protected:
  ~LoopBarSource() = default;
};

/** The derived values of one group's loop bar; until the first read every loop spans the whole pattern. */
struct LoopBarFamily {
  float ownStart = 0.0f;        ///< first step of the group's own loop bar
  float ownEnd = 32.0f;         ///< last step + 1 of the group's own loop bar
  float start = 0.0f;           ///< effective start (own, or the pitch group's)
  float end = 32.0f;            ///< effective end, exclusive
  float width = 32.0f;          ///< end − start
  float length = 32.0f;         ///< width, or 1 when the width is 0: the group repeats one step
  float lastIndex = 31.0f;      ///< length − 1
  float randomMagnitude = 0.0f; ///< the group's last random magnitude, 0..1
  float randomPosition = 0.0f;  ///< randomMagnitude · length
};

/**
 * The twelve loop-bar families and the loop-bar mode. Changes of the
 * pitch group's loop fan out to every group that follows it. Parameter
 * changes may run these on any thread, the loop reset runs in the tick;
 * nothing allocates.
 */
class LoopBars {
 public:
  LoopBars();

  /** Loop-bar mode (parameter 367's value): above 0 each group plays its own loop, else the pitch group's. Recomputes all. */
  void setLoopBarMode(float mode);
  /** The loop-bar mode last set. */
  float loopBarMode() const { return mode_; }

  /** A group's own loop from `start` to `end` (exclusive); the pitch group's change fans out to all. */
  void setOwnLoopBar(int group, float start, float end);

  /** A fresh random magnitude of `group` (0..1): its random position follows. */
  void setRandomMagnitude(int group, float magnitude);

  /** Reads every group's own loop bar of `pattern` from `source` (end = last step + 1), then recomputes all. */
  void readFromSource(LoopBarSource& source, int pattern);

  /** The tick's loop reset: when `loopResetSum` changed to a new value above 0, reads the loop bars of `pattern`. */
  bool refreshOnLoopReset(float loopResetSum, LoopBarSource& source, int pattern);

  /** Writes every family's outputs again, changed or not. */
  void recomputeAll();

  /** The family of `group` (held to 0..11). */
  const LoopBarFamily& family(int group) const;

 private:
  void recompute(int group);

  std::array<LoopBarFamily, kLoopBarGroupCount> families_{};
  float mode_ = 0.0f;
  RiseLatch loopReset_;
};
