#include "plugin/playback/StepTrigger.h"

bool StepTrigger::run(const StepTriggerInputs& in) {
  const float playedVelocityStep = in.playButton * in.velocityStep;
  if (playLatchSum_.rose(in.triggerGate + playedVelocityStep + in.playButton)) playLatch = in.playButton;

  if (in.rolling) {
    triggerValue = in.rollShape;
  } else if (in.laneVelocity > 0.0f) {
    triggerValue = (in.keyToken + in.playButton + in.gateStep + in.triggerGate + playedVelocityStep + in.playButton) *
                   playLatch;
  } else {
    triggerValue = 0.0f;
  }
  return fired_.changed(triggerValue * in.playFlag);
}
