#pragma once
// The pitch-bend lane's playback: a step whose bend value is above 0 starts
// a bend along one of the bend curves, spanning the step's gate; the bend is
// sent eight times per quarter note as a MIDI pitch bend (64 at rest) and
// given to the synthesizer voices as a pitch offset in semitones.

#include <cstdint>

#include "plugin/values/DerivedNodes.h"

/** Bend curves the lane can select (rows of the bend-shape table). */
inline constexpr int kBendCurveCount = 30;

/** Reads point `point` (0..31) of bend curve `row` (0..29), −1..1. */
class BendCurveSource {
 public:
  virtual float bendCurvePoint(int row, int point) = 0;

 protected:
  ~BendCurveSource() = default;
};

/** What the bend reads in a tick. */
struct PitchBendInputs {
  bool newStep = false;        ///< the performance group moved to a new step in this tick
  float bendValue = 0.0f;      ///< the step's bend value (the random one for random-lane choice 6)
  bool randomBend = false;     ///< the random lane says pitch bend: every new step starts a bend
  float gate = 1.0f;           ///< the step's limited gate in steps (0.025..1)
  double stepsPerTick = 0.0;   ///< the step increment
  float eighthsPerTick = 0.0f; ///< the update counter's advance
};

/** The bend state. Audio thread only; allocates nothing. */
class PitchBendPlayback {
 public:
  static constexpr float kRest = 64.0f;
  static constexpr float kCurvePoints = 32.0f;

  /**
   * One tick. True when the MIDI bend's integer part changed: the caller
   * then sends `midiBend` as a pitch-bend event at the tick's offset.
   * `voiceOffset` follows at every update.
   */
  bool run(const PitchBendInputs& in, BendCurveSource& curves);

  /** The bend-curve row of bend value `v`: max(0, trunc(v) − 1), at most 29 (NaN as 0). */
  static int curveRowOf(float v);

  float token = 1.0f;           ///< flips between 1 and 0.5 at each bend start
  int curveRow = 0;             ///< the selected curve
  double increment = 0.0;       ///< curve points per tick: 32 / gate · steps per tick
  double position = 0.0;        ///< the curve point reached, 0 at rest
  bool bending = false;         ///< a bend runs
  float curve = 0.0f;           ///< the curve's value at the position (0 at rest)
  float bendValue = kRest;      ///< 64 + 64 · curve, at most 127
  Accumulator<float> updateCounter{AccumulatorWrap::kToZero, 1.0f};  ///< eighths, wraps at 8
  float midiBend = kRest;       ///< the last bend taken for MIDI
  float voiceOffset = 0.0f;     ///< 2 · curve in semitones (0 at rest)

 private:
  ChangeLatch updateSeen_;
  ChangeLatch midiSeen_{kRest};
};
