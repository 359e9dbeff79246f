#include "plugin/sequencer/SequencerClock.h"

#include <cmath>

bool SequencerClock::runTriggerDrive(float triggerMode, float triggerGate, float playDrive) {
  const float toggled = triggerToggle_.run(triggerGate);
  const int mode = clampIndex(triggerMode, 3);
  triggerValue = mode == 0 ? kTriggerGateDrive * triggerGate : mode == 1 ? toggled : playDrive;
  return triggerSeen_.changed(triggerValue);
}

double SequencerClock::swing(PerformanceLine& line, double step, const ClockInputs& in) {
  const float delayed = line.process(static_cast<float>(step), in.swingDelayTicks);
  const bool odd = unsignedModulo(step, 2.0) == 1.0f;
  return in.swingAmount > 0.0f && odd ? static_cast<double>(delayed) : step;
}

void SequencerClock::advance(const ClockInputs& in, std::array<PerformanceLine, 4>& lines) {
  // 2. The engine's own clock; a new start of the trigger restarts it.
  stepPhase += in.clockIncrement;
  if (stepPhase >= kPhaseWrap) stepPhase -= kPhaseWrap;
  triggerSum = triggerValue + in.playButton;
  restarted = triggerSumRise_.rose(triggerSum);
  if (restarted) stepPhase = 0.0;

  // 3. The base step: the host's song position in trigger mode 2 while it plays.
  const bool hostLocked = in.hostPlaying && clampIndex(in.triggerMode, 3) == 2;
  baseStep = truncToInt(hostLocked ? static_cast<double>(in.stepsPerQuarter) * in.ppqPosition : stepPhase);
  oddStep = unsignedModulo(baseStep, 2.0);

  // 4. Swing.
  swungStep = swing(lines[0], baseStep, in);

  // 5. Half speed, from where it was engaged.
  if (halfSpeedSeen_.changed(in.halfSpeed)) halfSpeedAnchor = static_cast<float>(swungStep);
  halfStep = in.halfSpeed == 0.0f ? swungStep : halfSpeedAnchor + (swungStep - halfSpeedAnchor) * 0.5;

  // 6. Retrigger: while held the sequence restarts from 0 at the current speed.
  if (halfStepSeen_.changed(static_cast<float>(halfStep))) {
    retriggerLatch = in.retrigger;
    retriggerIncrement = retriggerLatch * in.stepsPerTick;
  }
  retriggerPhase.run(retriggerIncrement, kPhaseWrap, retriggerLatch);
  const double retriggered = swing(lines[1], truncToInt(retriggerPhase.value), in);
  retriggerStep = retriggerLatch == 0.0f ? halfStep : retriggered;

  // 7. Slowdown: the sequence goes on from where it was, ever slower.
  if (retriggerStepSeen_.changed(static_cast<float>(retriggerStep))) {
    slowdownLatch = in.slowdown;
    slowdownBase = static_cast<float>(slowdownLatch * in.stepsPerTick);
  }
  // A new rate acts at once, not only from the next step.
  slowdownAccel = slowdownBase * in.slowdownRate;
  slowdownDecel += slowdownAccel;
  if (slowdownDecel >= static_cast<float>(kPhaseWrap)) slowdownDecel = 0.0f;
  slowdownPhase.advance(slowdownBase / (slowdownDecel + 1.0f), static_cast<float>(kPhaseWrap));
  if (slowdownRise_.rose(slowdownLatch)) {
    slowdownDecel = 0.0f;
    slowdownPhase.value = 0.0f;
    slowdownAnchor = static_cast<float>(retriggerStep);
  }
  const double slowed = swing(lines[2], truncToInt(slowdownPhase.value), in);
  slowStep = slowdownLatch == 0.0f ? retriggerStep : slowdownAnchor + slowed;

  // 8. Manual step.
  runManualStep(in);
  manualOrSlowStep = in.manualStep == 0.0f ? slowStep : manualCounter;

  // 9. Looper.
  if (manualOrSlowSeen_.changed(static_cast<float>(manualOrSlowStep))) looperLatch = in.looper;
  if (looperLatchSeen_.changed(looperLatch)) looperAnchor = static_cast<float>(manualOrSlowStep);
  looperPhase.run(in.stepsPerTick, in.looperLength, looperLatch);
  const double looped = swing(lines[3], truncToInt(looperPhase.value), in);
  position = (looperLatch == 0.0f ? manualOrSlowStep : looperAnchor + looped) * in.playButton;
  positionOdd = unsignedModulo(in.manualStep == 0.0f ? baseStep : manualOrSlowStep, 2.0);

  loopResetSum = (in.transposeInUse + 1.0) + position;
}

void SequencerClock::runManualStep(const ClockInputs& in) {
  // One count per new key of map 0.
  if (manualKeySeen_.changed(in.transposeInUse)) {
    if (in.transposeInUse >= 0.0f) manualCounter += 1.0f;
    if (manualCounter >= static_cast<float>(kPhaseWrap)) manualCounter = 0.0f;
  }
  // A new key samples the restart token before this tick's gate rise renews
  // it, so the count restarts at the first key after a gate rise or a
  // retrigger press.
  if (restartSample_.rose(in.transposeInUse + 1.0f)) restartValue = restartToken;
  if (restartRise_.rose(restartValue)) manualCounter = 0.0f;
  if (gateRise_.rose(in.triggerGate)) {
    gateBase_ = gateBase_ == 4.0f ? 3.0f : 4.0f;
    if (in.restartRandom != nullptr) gateRandom_ = in.restartRandom->next();
  }
  restartToken = std::fabs(gateRandom_ + gateBase_) + in.retriggerMagnitude;
}
