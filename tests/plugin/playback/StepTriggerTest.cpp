#include "plugin/playback/StepTrigger.h"

#include <gtest/gtest.h>

namespace {

StepTriggerInputs playing(float step, float velocity = 0.8f) {
  StepTriggerInputs in;
  in.playButton = 1.0f;
  in.triggerGate = 1.0f;
  in.gateStep = step;
  in.velocityStep = step;
  in.laneVelocity = velocity;
  in.playFlag = 1.0f;
  return in;
}

TEST(StepTrigger, FiresOnceAtEachNewStepAndEachNewKey) {
  StepTrigger trigger;
  EXPECT_TRUE(trigger.run(playing(0.0f)));
  EXPECT_FALSE(trigger.run(playing(0.0f)));
  EXPECT_TRUE(trigger.run(playing(1.0f)));
  StepTriggerInputs newKey = playing(1.0f);
  newKey.keyToken = 0.98f;
  EXPECT_TRUE(trigger.run(newKey));
  EXPECT_FALSE(trigger.run(newKey));
}

TEST(StepTrigger, SilentStepsStoppedPlayAndRollHits) {
  StepTrigger trigger;
  trigger.run(playing(0.0f));
  EXPECT_TRUE(trigger.run(playing(1.0f, 0.0f)));  // a silent step changes the value to 0 ...
  EXPECT_EQ(trigger.triggerValue, 0.0f);          // ... and schedules nothing audible
  StepTriggerInputs stopped = playing(2.0f);
  stopped.playButton = 0.0f;
  stopped.playFlag = 0.0f;
  trigger.run(stopped);
  EXPECT_FALSE(trigger.run(stopped));

  StepTrigger roll;
  const float shapes[] = {1.0f, 1.0f, 0.7f, 0.7f, 1.0f, 0.733333f};
  const bool fires[] = {true, false, true, false, true, true};
  for (int i = 0; i < 6; ++i) {
    StepTriggerInputs hit = playing(0.0f);
    hit.rolling = true;
    hit.rollShape = shapes[i];
    EXPECT_EQ(roll.run(hit), fires[i]) << i;
  }
}

TEST(StepTrigger, ThePlayLatchTakesThePlaySwitchAtEachRise) {
  StepTrigger trigger;
  StepTriggerInputs idle = playing(0.0f);
  idle.playButton = 0.0f;
  idle.triggerGate = 0.0f;
  trigger.run(idle);
  EXPECT_EQ(trigger.playLatch, 0.0f);
  trigger.run(playing(0.0f));
  EXPECT_EQ(trigger.playLatch, 1.0f);
  EXPECT_FLOAT_EQ(trigger.triggerValue, 1.0f + 1.0f + 0.0f + 1.0f + 0.0f + 1.0f);
}

}  // namespace
