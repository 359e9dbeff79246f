#pragma once
// How a step's lane values become its MIDI notes: the octave shift, the
// chord's four notes, the velocity with its mute, roll shape and threshold,
// and the gate as a note length. Pure functions of their inputs: no state,
// no allocation; the control tick calls them on the audio thread.

#include <array>
#include <cstdint>

/** The octave lane's shifts, in octaves, by choice 0..4. */
inline constexpr std::array<float, 5> kOctaveShifts{0.0f, 2.0f, 1.0f, -1.0f, -2.0f};

/** The octave lane's choice in semitones; a choice of 5 or more, below 0 or NaN counts as 0 (no shift). */
float octaveShiftSemitones(float octaveChoice);

/** A note number for MIDI: `note` truncated and held to 0..127 (NaN as 0). */
int32_t midiNoteNumber(float note);

/** The four notes of a step and which of them sound. */
struct StepChordNotes {
  std::array<int32_t, 4> notes{};  ///< each held to 0..127
  int32_t sounding = 1;            ///< notes 0..sounding − 1 carry the velocity: 1 without a chord, else 4
};

/** `note` plus each interval of chord `chordValue` (see stepChordOf); without a chord the note alone. */
StepChordNotes stepChordNotes(float note, float chordValue);

/** What a step's velocity is made of (all 0..1 unless said). */
struct StepVelocityInputs {
  float lane = 0.0f;          ///< the velocity lane at the velocity step
  bool randomVelocity = false;///< the random lane says velocity for this step
  float random = 0.0f;        ///< the random velocity, used in place of a lane velocity above 0
  float mute = 0.0f;          ///< the mute lane at the velocity step (or the random mute), 0 or 1
  bool rolling = false;       ///< a roll plays on the step
  float rollFactor = 0.0f;    ///< the current hit's velocity shape
  float threshold = 0.0f;     ///< the velocity gate's threshold (0 while the gate action is off)
};

/**
 * The step's velocity 0..1: the lane's (or the random one, but a step of
 * velocity 0 stays silent), times 1 − mute, times the roll shape while
 * rolling; a velocity not above the threshold is 0.
 */
float stepVelocity(const StepVelocityInputs& in);

/** The MIDI velocity: trunc(v · 127 · (1 − mute action) · play flag), held to 0..127 (NaN as 0). */
int32_t midiVelocity(float velocity, float muteAction, float playFlag);

/** Gates shorter than this fraction of a step are lengthened to it; longer than a step are shortened to one. */
inline constexpr float kShortestGate = 0.025f;

/**
 * The step's gate in steps: the gate lane's value squared, or the master
 * gate as it is while the gate-time action is on, held to 0.025..1 (NaN as
 * 0.025).
 */
float limitedGate(float laneGate, bool masterGateOn, float masterGate);

/**
 * A note's length in samples for gate `gate` (steps): gate · ms per step ·
 * samples per ms, times 4 · the gate multiplier unless a roll plays (every
 * hit of a roll is `gate` of a step long). Truncated; 0 for a negative or
 * NaN result.
 */
uint32_t noteLengthSamples(float gate, float msPerStep, float samplesPerMs, bool rolling, float gateMultiplier);
