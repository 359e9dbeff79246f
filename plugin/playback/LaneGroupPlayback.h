#pragma once
// One step group's loop and play position: the pitch, performance, velocity
// and gate groups of the sequencer lanes, and the modulation tracks, all
// walk their loop bar by the same rules. Each tick the group latches its
// loop from zone 0 of the current pattern's loop-bar handler when the step
// count moves on to a value above 0, then turns the step count into a
// position in the loop and chooses the step its lanes are read at by its
// playback mode (forward, backward, random, each 2nd, 3rd or 4th step).

#include <cstdint>

#include "foundation/HvZoneHandlerContainer.h"
#include "plugin/model/TransportModelValues.h"
#include "plugin/values/ParameterRecord.h"

/** Steps of a lane row; every loop and play position lies within them. */
inline constexpr int kGroupSteps = 32;

/** What a group reads in a tick. */
struct LaneGroupInputs {
  double stepCount = 0.0;          ///< the sequencer's step position (0 while stopped)
  float pattern = 0.0f;            ///< the current pattern, 0..15
  float loopBarMode = 1.0f;        ///< above 0: the group plays its own loop; else the global position
  float globalPlayPosition = 0.0f; ///< the pitch group's play position
  float globalFrom = 0.0f;         ///< the pitch group's range
  float globalTo = 0.0f;
};

/**
 * A group's playback state. The loop bar (may be null: the loop is then the
 * whole row), the playback-mode record and the position candidates with
 * their generator are the model's; the group reads and steps them.
 * Audio thread only, allocates nothing.
 */
class LaneGroupPlayback {
 public:
  LaneGroupPlayback(HvFloatZoneContainer* loopBar, const ParameterRecord& playbackMode, PlaybackModeSelector& candidates)
      : loopBar_(loopBar), playbackMode_(playbackMode), candidates_(candidates) {}

  LaneGroupPlayback(const LaneGroupPlayback&) = delete;
  LaneGroupPlayback& operator=(const LaneGroupPlayback&) = delete;

  /**
   * One tick: the loop latch, then the position; `playPosition` is the step to
   * read (0..31). A tick whose step count, playback mode, loop-bar mode and
   * global position equal the last evaluated tick's only points the loop bar:
   * the latch and the position would give every field again, bit for bit.
   */
  void evaluate(const LaneGroupInputs& in);

  /** The candidates the playback mode picks from. */
  const PlaybackModeSelector& candidates() const { return candidates_; }

  /** Points the loop bar (its edit and current handler) at `pattern`, as a tick of that pattern does; nothing beyond its handlers. */
  void pointLoopBarAt(int pattern);

  float zoneLow = 0.0f;             ///< zone 0 of the current handler, as read at the last evaluation
  float zoneHigh = 0.0f;
  float loopEnd = 0.0f;             ///< latched, exclusive
  float endTriggerMemory = 0.0f;
  float loopStart = 0.0f;           ///< latched
  float startTriggerMemory = 0.0f;
  float loopWidth = 0.0f;
  float length = 1.0f;              ///< the steps the group cycles through, 1..32
  float lastIndex = 0.0f;
  float randomDraw = 0.0f;          ///< the generator's last draw, −1..1
  float drawPosition = 0.0f;        ///< the position the last draw was made at
  float randomMagnitude = 0.0f;
  float selectedPosition = 0.0f;    ///< the candidate of the playback mode
  float playPosition = 0.0f;        ///< the step the group's lanes are read at
  float rangeFrom = 0.0f;           ///< the step range the lane commands act on
  float rangeTo = 0.0f;

 private:
  /** What the latch and the position follow once the zone is read (the zone acts only at a new step count). */
  struct PositionInputs {
    double stepCount = 0.0;
    float playbackMode = 0.0f;
    float loopBarMode = 0.0f;
    float globalPlayPosition = 0.0f;
    /** Compared as floats: NaN never equals, so a NaN input evaluates at every tick. */
    bool operator==(const PositionInputs&) const = default;
  };

  /** The loop-bar handler of `pattern`, −1 without a loop bar or beyond its handlers. */
  int loopBarHandler(float pattern) const;
  /** Edit and current index := `handler` (one of the loop bar's), each stored only when it changes. */
  void pointLoopBarAtHandler(int handler);
  /** Zone 0 of the current handler, or the whole row for `handler` −1. */
  void readZone(int handler);
  void recompute();
  /** The latch and the position for `inputs`, remembered as the last evaluated. */
  void evaluateAnew(const LaneGroupInputs& in, const PositionInputs& inputs, int handler);
  void latchLoop(const LaneGroupInputs& in);
  void choosePosition(const LaneGroupInputs& in, float playbackMode);

  HvFloatZoneContainer* loopBar_;
  const ParameterRecord& playbackMode_;
  PlaybackModeSelector& candidates_;
  PositionInputs evaluatedInputs_;
  bool evaluatedOnce_ = false;
};

// Twelve groups evaluate every tick, nearly always with the inputs of the
// last: the pointing and the comparison are inline.

inline int LaneGroupPlayback::loopBarHandler(float pattern) const {
  if (loopBar_ == nullptr) return -1;
  const int handler = truncToInt(pattern);
  // A pattern beyond the container's handlers (only a file can give one)
  // loops over the whole row rather than some other pattern's zone.
  return handler >= 0 && handler < loopBar_->getHandlerCount() ? handler : -1;
}

inline void LaneGroupPlayback::pointLoopBarAtHandler(int handler) {
  // Stored only when they change: each store is a full fence on the audio thread.
  if (loopBar_->getEditIndex() != handler) loopBar_->setEditIndex(handler);
  if (loopBar_->getCurrentIndex() != handler) loopBar_->setCurrentIndex(handler);
}

inline void LaneGroupPlayback::evaluate(const LaneGroupInputs& in) {
  const int handler = loopBarHandler(in.pattern);
  if (handler >= 0) pointLoopBarAtHandler(handler);
  const PositionInputs inputs{in.stepCount, playbackMode_.derivedValue(), in.loopBarMode, in.globalPlayPosition};
  // The step count moves on about once in 170 ticks; between its moves the
  // group's fields and its candidates stay as the last evaluation left them.
  if (evaluatedOnce_ && inputs == evaluatedInputs_) return;
  evaluateAnew(in, inputs, handler);
}
