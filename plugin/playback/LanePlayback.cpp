#include "plugin/playback/LanePlayback.h"

#include <cmath>

#include "plugin/lanes/SequencerLanes.h"
#include "plugin/playback/StepNoteRules.h"
#include "plugin/scales/ScaleLookups.h"

LanePlayback::LanePlayback(const LanePlaybackLinks& links)
    : pitchGroup(&links.lanes.pitchLoopBar, links.pitchMode, links.pitchCandidates),
      performanceGroup(&links.lanes.performanceLoopBar, links.performanceMode, links.performanceCandidates),
      velocityGroup(&links.lanes.velocityLoopBar, links.velocityMode, links.velocityCandidates),
      gateGroup(&links.lanes.gateLoopBar, links.gateMode, links.gateCandidates),
      lanes_(links.lanes),
      randomLaneRandom_(links.randomLaneRandom),
      randomTargets_(links.randomTargets) {}

float LanePlayback::lineValue(const HvStepLine& line, float step) const {
  return laneRead(line.rowValues(line.playRowIndex()), line.getSteps(), step);
}

float LanePlayback::currentRowStep(const HvTableXY& lane, float step) {
  return lane.currentRowValue(clampIndex(step, kGroupSteps));
}

float LanePlayback::randomValue(int choice) const { return randomTargets_.value(choice); }

float LanePlayback::bendCurvePoint(int row, int point) {
  return lanes_.bendShapeTable.getStepInRow(point, row);
}

void LanePlayback::tick(const LaneTickInputs& in, LanePlaybackOutput& out) {
  lanes_.pointAtPattern(in.pattern);

  // The step groups: the pitch group always walks its own loop, which is
  // every group's loop in global loop-bar mode.
  LaneGroupInputs group{in.stepCount, in.pattern, 1.0f, 0.0f, 0.0f, 0.0f};
  pitchGroup.evaluate(group);
  mainStep = pitchGroup.playPosition;
  group = {in.stepCount, in.pattern, in.loopBarMode, mainStep, pitchGroup.rangeFrom, pitchGroup.rangeTo};
  performanceGroup.evaluate(group);
  velocityGroup.evaluate(group);
  gateGroup.evaluate(group);
  lanes_.pitchRange.set(pitchGroup.rangeFrom, pitchGroup.rangeTo);
  lanes_.performanceRange.set(performanceGroup.rangeFrom, performanceGroup.rangeTo);
  lanes_.velocityRange.set(velocityGroup.rangeFrom, velocityGroup.rangeTo);
  lanes_.gateRange.set(gateGroup.rangeFrom, gateGroup.rangeTo);
  const float laneStep = performanceGroup.playPosition;
  const float velocityStep = velocityGroup.playPosition;
  const float gateStep = gateGroup.playPosition;
  const bool newLaneStep = performanceStepSeen_.changed(laneStep);

  // The random lane: a fresh draw whenever its step (while it chooses
  // something) changes, written every tick into the slot it names.
  randomChoice = static_cast<float>(clampIndex(lineValue(lanes_.randomLane, laneStep), RandomTargets::kCount));
  const int choice = static_cast<int>(randomChoice);
  if (randomStepSeen_.changed(choice > 0 ? laneStep : -1.0f)) heldRandom = std::fabs(randomLaneRandom_.next());
  randomTargets_.store(randomChoice, heldRandom);

  // The step note: degree position, scale offset and base note.
  const float pitch = choice == kRandomPitch ? static_cast<float>(truncToInt(24.0f * randomValue(1) - 12.0f))
                                             : currentRowStep(lanes_.pitchLane, mainStep);
  const bool locked = lineValue(lanes_.pitchLockLane, mainStep) > 0.0f;
  degreePosition = scaleDegreePosition(pitch, locked, in.scaleStepTransposition);
  stepOffset = scaleStepOffset(in.scale, degreePosition);
  const float baseNote = stepBaseNote(in.rootNote, locked, in.semitoneTransposition) + in.outputShift;

  // The roll, then octave and chord.
  const float rollValue = choice == kRandomRoll ? static_cast<float>(truncToInt(17.0f * randomValue(9)))
                                                : lineValue(lanes_.rollLane, laneStep);
  roll.run(rollValue, laneStep, in.rollRates, in.clockRestarted, lanes_.rollVelocityTable);
  playedOffset = roll.playedOffset(in.scale, degreePosition, stepOffset);
  const float octave = choice == kRandomOctave
                           ? 12.0f * static_cast<float>(truncToInt(4.0f * randomValue(5) - 2.0f))
                           : octaveShiftSemitones(lineValue(lanes_.octaveLane, laneStep));
  float chord = lineValue(lanes_.chordLane, laneStep);
  if (choice == kRandomChord) chord = static_cast<float>(truncToInt(23.0f * randomValue(7)));
  if (choice == kRandomMinorChord) chord = 24.0f + static_cast<float>(truncToInt(23.0f * randomValue(8)));
  const StepChordNotes notes = stepChordNotes(baseNote + playedOffset + octave, chord);

  // Velocity: the lane's values are taken over at each new velocity step
  // while playing, so that an edit counts from the next step.
  if (velocityTakeOver_.rose(in.playButton * (velocityStep + 1.0f))) {
    lanes_.velocityLane.copyCurrentRowValues(velocities.data());
  }
  const float laneVelocity = laneRead(velocities.data(), kGroupSteps, velocityStep);
  muteValue = lineValue(lanes_.muteLane, velocityStep);
  if (newLaneStep) muteActionLatched = in.muteAction;
  StepVelocityInputs velocityIn;
  velocityIn.lane = laneVelocity;
  velocityIn.randomVelocity = choice == kRandomVelocity;
  velocityIn.random = randomValue(2);
  velocityIn.mute = choice == kRandomMute ? (randomValue(3) > 0.5f ? 1.0f : 0.0f) : muteValue;
  velocityIn.rolling = roll.rolling();
  velocityIn.rollFactor = roll.velocityFactor;
  velocityIn.threshold = in.velocityThreshold;
  velocity = stepVelocity(velocityIn);
  const int32_t midiVelocityValue = midiVelocity(velocity, muteActionLatched, in.runValue);

  // Gate and length.
  gate = limitedGate(currentRowStep(lanes_.gateLane, gateStep), in.masterGateOn, in.masterGate);
  const float lengthGate = choice == kRandomGate ? randomValue(4) : gate;
  noteLength = noteLengthSamples(lengthGate, in.msPerStep, in.samplesPerMs, roll.rolling(), in.gateMultiplier);

  StepTriggerInputs triggerIn;
  triggerIn.keyToken = in.keyToken;
  triggerIn.playButton = in.playButton;
  triggerIn.gateStep = gateStep;
  triggerIn.triggerGate = in.triggerGate;
  triggerIn.velocityStep = velocityStep;
  triggerIn.laneVelocity = laneVelocity;
  triggerIn.rolling = roll.rolling();
  triggerIn.rollShape = roll.velocityFactor;
  triggerIn.playFlag = in.runValue;
  // A velocity that scales below 1 schedules nothing.
  if (trigger.run(triggerIn) && midiVelocityValue >= 1) {
    for (int i = 0; i < notes.sounding; ++i) {
      out.scheduleNote(notes.notes[static_cast<size_t>(i)], midiVelocityValue, noteLength);
    }
  }

  // Pitch bend.
  PitchBendInputs bendIn;
  bendIn.newStep = newLaneStep;
  bendIn.randomBend = choice == kRandomBend;
  bendIn.bendValue = bendIn.randomBend ? static_cast<float>(truncToInt(19.0f * randomValue(6)))
                                       : lineValue(lanes_.pitchBendLane, laneStep);
  bendIn.gate = gate;
  bendIn.stepsPerTick = in.stepsPerTick;
  bendIn.eighthsPerTick = in.eighthsPerTick;
  if (bend.run(bendIn, *this)) out.sendPitchBend(truncToInt(bend.midiBend));
  out.setVoicePitchOffset(bend.voiceOffset);
}
