#include "plugin/playback/StepNoteRules.h"

#include "plugin/scales/StepChords.h"
#include "plugin/values/DerivedNodes.h"

float octaveShiftSemitones(float octaveChoice) {
  const int32_t choice = truncToInt(octaveChoice);
  if (choice < 0 || choice >= static_cast<int32_t>(kOctaveShifts.size())) return 0.0f;
  return 12.0f * kOctaveShifts[static_cast<size_t>(choice)];
}

int32_t midiNoteNumber(float note) { return clampIndex(note, 128); }

StepChordNotes stepChordNotes(float note, float chordValue) {
  StepChordNotes chord;
  const StepChordRow* row = stepChordOf(chordValue);
  for (size_t i = 0; i < chord.notes.size(); ++i) {
    chord.notes[i] = midiNoteNumber(row != nullptr ? note + (*row)[i] : note);
  }
  chord.sounding = row != nullptr ? 4 : 1;
  return chord;
}

float stepVelocity(const StepVelocityInputs& in) {
  float velocity = in.lane;
  if (in.randomVelocity && velocity > 0.0f) velocity = in.random;
  velocity *= 1.0f - in.mute;
  if (in.rolling) velocity *= in.rollFactor;
  return velocity > in.threshold ? velocity : 0.0f;  // NaN too
}

int32_t midiVelocity(float velocity, float muteAction, float playFlag) {
  return clampIndex(velocity * 127.0f * (1.0f - muteAction) * playFlag, 128);
}

float limitedGate(float laneGate, bool masterGateOn, float masterGate) {
  const float gate = masterGateOn ? masterGate : laneGate * laneGate;
  return clampValue(gate, kShortestGate, 1.0f);
}

uint32_t noteLengthSamples(float gate, float msPerStep, float samplesPerMs, bool rolling, float gateMultiplier) {
  double length = static_cast<double>(gate) * msPerStep * samplesPerMs;
  if (!rolling) length *= 4.0 * gateMultiplier;
  if (!(length > 0.0)) return 0;
  return length >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}
