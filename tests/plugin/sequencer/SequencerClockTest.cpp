#include "plugin/sequencer/SequencerClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "plugin/sequencer/EngineRateFields.h"
#include "plugin/sequencer/SequencerTiming.h"
#include "plugin/values/DerivedNodes.h"

namespace {

// A clock at 44.1 kHz, 120 BPM, 1/16 and a 32-sample tick, with the play
// switch following the trigger drive as the parameter entry does it.
class ClockRig {
 public:
  ClockRig() : context(4, nullptr, nullptr), rates(context) {
    context.setTickLength(32);
    context.setTempo(120.0);
    RateAndTempoSetup(context, rates, {}).updateRateAndTempo(44100.0f);
    timing.setStepResolution(7, context, rates);
    timing.updateStepAdvance(0.0f);
  }

  void setSwing(float amount) { timing.setSwing(amount, rates); }

  void tick() {
    if (clock.runTriggerDrive(in.triggerMode, in.triggerGate, playDrive)) {
      in.playButton = static_cast<float>(std::min(truncToInt(2.0f * clock.triggerValue), 1));
      timing.updateStepAdvance(in.playButton);
    }
    in.stepsPerQuarter = timing.stepsPerQuarter;
    in.stepsPerTick = timing.stepsPerTick;
    in.clockIncrement = timing.clockIncrement;
    in.swingAmount = timing.swingAmount;
    in.swingDelayTicks = timing.swingDelayTicks;
    in.restartRandom = &random;
    clock.advance(in, rates.performanceLines);
    ++ticks;
  }

  /** Ticks until the whole-step position differs from `step`; answers the tick count at the change. */
  int ticksUntilStepLeaves(int step, int limit = 2000) {
    for (int k = 0; k < limit; ++k) {
      tick();
      if (truncToInt(clock.position) != step) return ticks;
    }
    return -1;
  }

  /** The whole-step positions at each change, starting with the current one. */
  std::vector<int> stepsOver(int count) {
    std::vector<int> steps{truncToInt(clock.position)};
    while (static_cast<int>(steps.size()) < count) {
      const int next = ticksUntilStepLeaves(steps.back());
      if (next < 0) break;
      steps.push_back(truncToInt(clock.position));
    }
    return steps;
  }

  HvSystemInfo context;
  EngineRateFields rates;
  SequencerTiming timing;
  SequencerClock clock;
  ClockInputs in;
  ParkMillerRandom random{30191};
  float playDrive = 0.0f;
  int ticks = 0;
};

TEST(SequencerClockTest, AGateStartsTheOwnClockAndStepNStartsAtTheCeilingOfItsTicks) {
  ClockRig rig;
  rig.tick();
  EXPECT_EQ(rig.clock.position, 0.0);
  rig.in.triggerGate = 1.0f;
  rig.ticks = 0;
  rig.tick();  // the starting tick is tick 0
  rig.ticks = 0;
  EXPECT_EQ(rig.clock.triggerValue, 0.95f);
  EXPECT_EQ(rig.in.playButton, 1.0f);
  EXPECT_EQ(rig.clock.position, 0.0);
  for (int n = 1; n <= 40; ++n) {
    const int start = rig.ticksUntilStepLeaves(n - 1);
    EXPECT_EQ(start, static_cast<int>(std::ceil(172.265625 * n))) << "step " << n;
    EXPECT_EQ(truncToInt(rig.clock.position), n);
  }
}

TEST(SequencerClockTest, ReleasingTheGateStopsAtStepZeroAndANewGateRestartsTheClock) {
  ClockRig rig;
  rig.in.triggerGate = 1.0f;
  rig.stepsOver(4);
  rig.in.triggerGate = 0.0f;
  rig.tick();
  EXPECT_EQ(rig.in.playButton, 0.0f);
  EXPECT_EQ(rig.clock.position, 0.0);
  rig.in.triggerGate = 1.0f;
  rig.tick();
  EXPECT_EQ(rig.clock.stepPhase, 0.0);
  EXPECT_TRUE(rig.clock.restarted);
  rig.tick();
  EXPECT_FALSE(rig.clock.restarted);
}

TEST(SequencerClockTest, TriggerModeOneTogglesAtEachGateRise) {
  ClockRig rig;
  rig.in.triggerMode = 1.0f;
  rig.in.triggerGate = 1.0f;
  rig.tick();
  EXPECT_EQ(rig.in.playButton, 1.0f);
  rig.in.triggerGate = 0.0f;
  rig.tick();
  EXPECT_EQ(rig.in.playButton, 1.0f);
  rig.in.triggerGate = 1.0f;
  rig.tick();
  EXPECT_EQ(rig.in.playButton, 0.0f);
}

TEST(SequencerClockTest, TriggerModeTwoCountsFromTheHostsPosition) {
  ClockRig rig;
  rig.in.triggerMode = 2.0f;
  rig.in.hostPlaying = true;
  rig.in.ppqPosition = 16.0;  // bar 5
  rig.playDrive = 0.9f;
  rig.tick();
  EXPECT_EQ(rig.in.playButton, 1.0f);
  EXPECT_EQ(rig.clock.position, 64.0);
  rig.in.ppqPosition = 16.25;
  rig.tick();
  EXPECT_EQ(rig.clock.position, 65.0);
}

TEST(SequencerClockTest, SwingDelaysOnlyTheOddSteps) {
  struct Case {
    float swing;
    int delayTicks;
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.5f, 46}, Case{1.0f, 86}}) {
    ClockRig rig;
    rig.setSwing(c.swing);
    EXPECT_EQ(truncToInt(rig.timing.swingDelayTicks), c.delayTicks);
    rig.in.triggerGate = 1.0f;
    rig.tick();
    rig.ticks = 0;
    for (int n = 1; n <= 8; ++n) {
      const int even = static_cast<int>(std::ceil(172.265625 * n));
      EXPECT_EQ(rig.ticksUntilStepLeaves(n - 1), n % 2 == 1 ? even + c.delayTicks : even)
          << "swing " << c.swing << " step " << n;
    }
  }
}

TEST(SequencerClockTest, HalfSpeedFromStepSixHalvesTheRate) {
  ClockRig rig;
  rig.in.triggerGate = 1.0f;
  rig.stepsOver(7);  // up to step 6
  ASSERT_EQ(truncToInt(rig.clock.position), 6);
  rig.in.halfSpeed = 1.0f;
  std::vector<int> steps;
  for (int base = 6; base <= 10; ++base) {
    while (truncToInt(rig.clock.baseStep) != base) rig.tick();
    steps.push_back(truncToInt(rig.clock.position));
    rig.tick();
  }
  EXPECT_EQ(steps, (std::vector<int>{6, 6, 7, 7, 8}));
}

TEST(SequencerClockTest, TheLooperRepeatsItsStepsUntilReleasedThenFollowsTheClock) {
  ClockRig rig;
  rig.in.triggerGate = 1.0f;
  rig.in.looperLength = 4.0f;
  rig.stepsOver(9);  // up to step 8
  rig.in.looper = 1.0f;
  EXPECT_EQ(rig.stepsOver(10), (std::vector<int>{8, 9, 10, 11, 12, 9, 10, 11, 12, 9}));
  rig.in.looper = 0.0f;
  rig.stepsOver(2);
  EXPECT_EQ(truncToInt(rig.clock.position), truncToInt(rig.clock.baseStep));
  EXPECT_GT(rig.clock.position, 15.0);
}

TEST(SequencerClockTest, RetriggerRestartsFromStepZeroAtTheCurrentSpeed) {
  ClockRig rig;
  rig.in.triggerGate = 1.0f;
  rig.stepsOver(6);
  rig.in.retrigger = 1.0f;
  const std::vector<int> steps = rig.stepsOver(4);
  EXPECT_EQ(steps, (std::vector<int>{5, 0, 1, 2}));
}

TEST(SequencerClockTest, SlowdownGoesOnFromWhereItWasEverSlower) {
  ClockRig rig;
  rig.in.triggerGate = 1.0f;
  rig.in.slowdownRate = 0.3f * (0.295f * 0.5f + 0.005f) + 0.005f;
  rig.stepsOver(4);
  rig.in.slowdown = 1.0f;
  int previous = rig.ticks;
  int lastLength = 0;
  int step = truncToInt(rig.clock.position);
  for (int k = 0; k < 4; ++k) {
    ASSERT_GT(rig.ticksUntilStepLeaves(step, 100000), 0);
    const int next = truncToInt(rig.clock.position);
    EXPECT_EQ(next, step + 1);
    if (k > 0) {
      EXPECT_GT(rig.ticks - previous, lastLength);
    }
    lastLength = rig.ticks - previous;
    previous = rig.ticks;
    step = next;
  }
}

TEST(SequencerClockTest, ManualStepCountsLegatoKeysAndRestartsAfterAGateRise) {
  ClockRig rig;
  rig.in.manualStep = 1.0f;
  std::vector<int> counts;
  // Trigger source 1: each held transposition key gates the sequencer.
  for (float key : {4.0f, 5.0f, 7.0f, 9.0f}) {
    rig.in.transposeInUse = key;
    rig.in.triggerGate = 1.0f;
    rig.tick();
    counts.push_back(truncToInt(rig.clock.position));
    rig.tick();
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 2}));
}

TEST(SequencerClockTest, TheEngineClockWrapsAt32000) {
  ClockRig rig;
  rig.in.triggerGate = 1.0f;
  rig.tick();
  rig.clock.stepPhase = 31999.999;
  rig.tick();
  EXPECT_LT(rig.clock.stepPhase, 1.0);
  EXPECT_GE(rig.clock.stepPhase, 0.0);
}

}  // namespace
