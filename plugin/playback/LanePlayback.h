#pragma once
// The sequencer lanes' playback in one control tick: each step group finds
// its play position, the random lane draws, the step's pitch becomes a note
// through the scale, the roll, the octave and the chord, the velocity and
// gate groups give the notes their velocity and length, and at each new step
// (or roll hit) the notes go to the note queue; the pitch-bend lane bends.

#include <array>
#include <cstdint>

#include "plugin/playback/LaneGroupPlayback.h"
#include "plugin/playback/PitchBendPlayback.h"
#include "plugin/playback/StepRoll.h"
#include "plugin/playback/StepTrigger.h"
#include "plugin/values/DerivedNodes.h"

class SequencerLanes;

/** The random lane's choices: which value of a step is drawn at random. */
enum RandomLaneChoice : int {
  kRandomNone = 0,
  kRandomPitch = 1,
  kRandomVelocity = 2,
  kRandomMute = 3,
  kRandomGate = 4,
  kRandomOctave = 5,
  kRandomBend = 6,
  kRandomChord = 7,
  kRandomMinorChord = 8,
  kRandomRoll = 9,
  // 10..17: the modulation tracks' overrides
};

/** What the lane playback reads in a tick besides the lanes. */
struct LaneTickInputs {
  double stepCount = 0.0;          ///< the clock's position
  float pattern = 0.0f;            ///< the current pattern
  float loopBarMode = 0.0f;        ///< above 0: the groups play their own loops
  bool clockRestarted = false;     ///< the clock restarted in this tick
  int32_t scale = 0;
  float rootNote = 60.0f;
  float outputShift = -12.0f;      ///< MIDI output octave + transpose, semitones
  float scaleStepTransposition = 12.0f;  ///< T_s (12: none)
  float semitoneTransposition = 12.0f;   ///< T_t (12: none)
  float playButton = 0.0f;
  float runValue = 0.0f;           ///< the play flag the notes sound with
  float triggerGate = 0.0f;
  float keyToken = 1.0f;
  double stepsPerTick = 0.0;
  float msPerStep = 0.0f;
  float samplesPerMs = 0.0f;
  float eighthsPerTick = 0.0f;
  StepRoll::Rates rollRates;
  float gateMultiplier = 1.0f;
  bool masterGateOn = false;
  float masterGate = 0.0f;
  float velocityThreshold = 0.0f;
  float muteAction = 0.0f;
};

/** Where the playback's output goes. */
class LanePlaybackOutput {
 public:
  /** A note-on of `note` (0..127) with `velocity` (1..127) now, its note-off `length` samples later. */
  virtual void scheduleNote(int32_t note, int32_t velocity, uint32_t length) = 0;
  /** A MIDI pitch bend with upper byte `value` (0..127, 64 at rest). */
  virtual void sendPitchBend(int32_t value) = 0;
  /** The synthesizer voices' pitch offset in semitones. */
  virtual void setVoicePitchOffset(float semitones) = 0;

 protected:
  ~LanePlaybackOutput() = default;
};

/** The engine generators and records the playback steps. */
struct LanePlaybackLinks {
  SequencerLanes& lanes;
  const ParameterRecord& pitchMode;        ///< 363
  const ParameterRecord& performanceMode;  ///< 509
  const ParameterRecord& velocityMode;     ///< 499
  const ParameterRecord& gateMode;         ///< 504
  PlaybackModeSelector& pitchCandidates;
  PlaybackModeSelector& performanceCandidates;
  PlaybackModeSelector& velocityCandidates;
  PlaybackModeSelector& gateCandidates;
  ParkMillerRandom& randomLaneRandom;      ///< the random lane's generator
  RandomTargets& randomTargets;            ///< its draws per lane choice
};

/** The playback state. Audio thread only; allocates nothing. */
class LanePlayback final : public BendCurveSource {
 public:
  explicit LanePlayback(const LanePlaybackLinks& links);

  /** One control tick. */
  void tick(const LaneTickInputs& in, LanePlaybackOutput& out);

  float bendCurvePoint(int row, int point) override;

  LaneGroupPlayback pitchGroup;
  LaneGroupPlayback performanceGroup;
  LaneGroupPlayback velocityGroup;
  LaneGroupPlayback gateGroup;

  float mainStep = 0.0f;         ///< the pitch group's play position (the recording writes here)
  float randomChoice = 0.0f;     ///< the random lane's choice at the performance step, 0..17
  float heldRandom = 0.0f;       ///< the random lane's last draw, |r|
  float muteValue = 0.0f;        ///< the mute lane at the velocity step
  float muteActionLatched = 0.0f;///< the mute action, taken at each new performance step
  float degreePosition = 24.0f;  ///< the step's degree position p
  float stepOffset = 0.0f;       ///< the step note's semitones above the root
  float playedOffset = 0.0f;     ///< the same after the roll
  float velocity = 0.0f;         ///< the step's velocity 0..1
  float gate = 0.025f;           ///< the limited gate, in steps
  uint32_t noteLength = 0;       ///< in samples
  std::array<float, kGroupSteps> velocities{};  ///< the velocity lane, taken over at each new velocity step

  StepRoll roll;
  StepTrigger trigger;
  PitchBendPlayback bend;

 private:
  float lineValue(const class HvStepLine& line, float step) const;
  /** Step trunc(`step`) (held to the row) of the lane's playing row. */
  static float currentRowStep(const class HvTableXY& lane, float step);
  float randomValue(int choice) const;

  SequencerLanes& lanes_;
  ParkMillerRandom& randomLaneRandom_;
  RandomTargets& randomTargets_;
  ChangeLatch randomStepSeen_{-1.0f};
  ChangeLatch performanceStepSeen_{kNotYetSeen};
  RiseLatch velocityTakeOver_;
};
