#pragma once
// When a step's notes are scheduled: the play latch and the trigger value,
// a sum of the values that change at every new step of the velocity and
// gate groups and at every new transposition key. While a roll plays the
// hit's velocity shape stands in for it, so every hit whose shape differs
// from the previous hit's triggers anew.

#include "plugin/values/DerivedNodes.h"

/** What the trigger reads in a tick. */
struct StepTriggerInputs {
  float keyToken = 1.0f;      ///< the key token (1.0 / 0.98), flipped by each new transposition key
  float playButton = 0.0f;    ///< the play switch, 0 or 1
  float gateStep = 0.0f;      ///< the gate group's play position
  float triggerGate = 0.0f;   ///< the selected key map's trigger gate
  float velocityStep = 0.0f;  ///< the velocity group's play position
  float laneVelocity = 0.0f;  ///< the velocity lane at the velocity step
  bool rolling = false;       ///< a roll plays on the step
  float rollShape = 0.0f;     ///< the current hit's velocity shape
  float playFlag = 0.0f;      ///< the run value: the notes sound only while it is above 0
};

/** The trigger state. Audio thread only; allocates nothing. */
class StepTrigger {
 public:
  /** One tick; true when the step's notes are to be scheduled now. */
  bool run(const StepTriggerInputs& in);

  float playLatch = 0.0f;     ///< the play switch, taken at each rise of the play-latch sum
  float triggerValue = 0.0f;  ///< the trigger sum times the play latch (0 on a silent step), or the roll shape

 private:
  RiseLatch playLatchSum_;
  ChangeLatch fired_;
};
