// The sequencer's control side inside the plug-in: its settings' follow-ups
// and the tick entry, driven tick by tick on a fresh instance at 44.1 kHz,
// 120 BPM and 1/16.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "widgets/lanes/HvListLine.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

class SequencerTick : public testing_support::SequencerPluginTest {
 protected:
  void ticks(int count) {
    for (int k = 0; k < count; ++k) plugin->runSequencerTick(0);
  }
  int currentPattern() const { return plugin->patternParameters.currentPattern.load(); }
  double position() const { return plugin->sequencer.clock.position; }

};

TEST_F(SequencerTick, StepResolutionSetsTheStepLengthAndTheLastChoiceIsOneThirtySecond) {
  plugin->setParameter(330, 0.7f);
  EXPECT_DOUBLE_EQ(plugin->sequencer.timing.samplesPerStep, 5512.5);
  plugin->setParameter(330, 1.0f);
  EXPECT_EQ(plugin->record(330).integerValue(), 9);
  EXPECT_EQ(plugin->sequencer.timing.stepsPerQuarter, 8.0f);
}

TEST_F(SequencerTick, PlaySwitchGatesTheAdvance) {
  plugin->setParameter(319, 0.0f);
  EXPECT_EQ(plugin->sequencer.timing.clockIncrement, 0.0);
  plugin->setParameter(330, 0.2f);
  EXPECT_EQ(plugin->sequencer.timing.clockIncrement, 0.0);
  plugin->setParameter(319, 0.5f);
  EXPECT_EQ(plugin->sequencer.timing.clockIncrement, plugin->sequencer.timing.stepsPerTick.load());
  EXPECT_EQ(plugin->sequencer.timing.runValue, 1.0f);
}

TEST_F(SequencerTick, TriggerModeChainSpeedAndPatternPick) {
  plugin->setParameter(325, 1.0f);
  EXPECT_EQ(plugin->sequencer.timing.hostLocked, 1.0f);
  plugin->setParameter(325, 0.66f);
  EXPECT_EQ(plugin->sequencer.timing.hostLocked, 0.0f);
  plugin->setParameter(353, 0.5f);
  EXPECT_EQ(plugin->sequencer.timing.slotSteps, 8.0f);
  for (const auto& [v, pattern] : {std::pair{1.0f, 15.0f}, {0.5f, 7.0f}, {1.1f, 15.0f}}) {
    plugin->setParameter(358, v);
    EXPECT_EQ(plugin->sequencer.timing.pickedPattern, pattern) << v;
  }
}

TEST_F(SequencerTick, SwingFollowsItsParameterAndTheResolution) {
  plugin->setParameter(4, 0.5f);
  EXPECT_EQ(std::trunc(plugin->sequencer.timing.swingDelayTicks.load()), 46.0f);
  plugin->setParameter(4, 1.0f);
  EXPECT_EQ(std::trunc(plugin->sequencer.timing.swingDelayTicks.load()), 86.0f);
  plugin->setParameter(330, 0.9f);  // 1 / 32: half the step
  EXPECT_EQ(std::trunc(plugin->sequencer.timing.swingDelayTicks.load()), 43.0f);
}

TEST_F(SequencerTick, TheLoopBarModeSendsTheModulationTrackPageOnce) {
  plugin->setParameter(80, 0.3f);     // track 3
  plugin->setParameter(367, 0.0f);    // global loop bar: page 10
  EXPECT_EQ(plugin->record(46).integerValue(), 10);
  plugin->setParameter(369, 0.5f);    // forwarded: individual loop bars, page 2
  EXPECT_EQ(plugin->record(367).integerValue(), 1);
  EXPECT_EQ(plugin->record(46).integerValue(), 2);
  plugin->setParameter(46, 0.0f);
  plugin->setParameter(369, 0.5f);    // unchanged: nothing forwarded
  EXPECT_EQ(plugin->record(46).integerValue(), 0);
}

TEST_F(SequencerTick, APatternKeyStartsTheSequencerOnItsPattern) {
  ticks(10);
  EXPECT_EQ(plugin->record(319).integerValue(), 0);
  press(0, 40.0f);
  ticks(1);
  EXPECT_EQ(plugin->record(319).integerValue(), 1);
  EXPECT_EQ(currentPattern(), 4);
  EXPECT_EQ(position(), 0.0);
  ticks(172);
  EXPECT_EQ(position(), 0.0);
  ticks(1);
  EXPECT_EQ(position(), 1.0);
  release(0);
  ticks(1);
  EXPECT_EQ(plugin->record(319).integerValue(), 0);
  EXPECT_EQ(position(), 0.0);
  EXPECT_EQ(currentPattern(), 4);
}

TEST_F(SequencerTick, TranspositionKeysAloneStartNothingUnderTheDefaults) {
  press(0, 60.0f);
  press(1, 64.0f);
  press(2, 67.0f);
  ticks(400);
  EXPECT_EQ(plugin->record(319).integerValue(), 0);
  EXPECT_EQ(position(), 0.0);
}

TEST_F(SequencerTick, ThePlayButtonStartsTheSequencerWithoutAKey) {
  plugin->setParameter(319, 0.5f);
  ticks(1);
  EXPECT_EQ(position(), 0.0);
  ticks(173);
  EXPECT_EQ(position(), 1.0);
}

TEST_F(SequencerTick, TriggerModeTwoPlaysFromTheHostsBar) {
  plugin->setParameter(325, 1.0f);
  plugin->system.playState = 1.0f;
  plugin->system.ppqPosition = 16.0;  // bar 5
  plugin->derivedValues.transportChanged();
  ticks(1);
  EXPECT_EQ(plugin->record(319).integerValue(), 1);
  EXPECT_EQ(position(), 64.0);
}

TEST_F(SequencerTick, APatternChangeReappliesItsSettingsEvenWhenEqual) {
  plugin->setParameter(4, 0.5f);  // stored in pattern 0 only
  const float delay = plugin->sequencer.timing.swingDelayTicks;
  EXPECT_GT(delay, 40.0f);
  press(0, 40.0f);
  ticks(1);
  ASSERT_EQ(currentPattern(), 4);
  EXPECT_EQ(plugin->sequencer.timing.swingDelayTicks, 0.0f);  // pattern 4's own swing
  plugin->setParameter(4, 0.5f);
  release(0);
  plugin->sequencer.timing.swingDelayTicks = 999.0f;  // stale: the change must bring it back
  press(0, 36.0f);
  ticks(1);
  ASSERT_EQ(currentPattern(), 0);
  EXPECT_EQ(plugin->sequencer.timing.swingDelayTicks, delay);
}

TEST_F(SequencerTick, TheChainPlaysItsSlotsAndTheLanesFollowThePattern) {
  HvListLine& slots = plugin->sequencerLanes.patternChainLane;
  for (int slot = 0; slot < 4; ++slot) slots.setStep(slot, slot % 2 == 0 ? 4.0f : 1.0f);
  plugin->setParameter(357, 0.5f);   // chain on
  plugin->setParameter(353, 0.34f);  // "4 Steps"
  plugin->setParameter(319, 0.5f);   // play, no key
  std::vector<int> patterns;
  for (int step = 0; step < 16; ++step) {
    ticks(step == 0 ? 1 : 172);
    while (std::trunc(position()) != step) ticks(1);
    patterns.push_back(currentPattern());
    EXPECT_EQ(plugin->sequencerLanes.pitchLane.getCurrentRow(), currentPattern());
  }
  EXPECT_EQ(patterns, (std::vector<int>{4, 4, 4, 4, 1, 1, 1, 1, 4, 4, 4, 4, 1, 1, 1, 1}));

  plugin->sequencerLanes.repeatLane.setStep(0, 1.0f);  // slot 0 twice
  plugin->setParameter(319, 0.0f);
  ticks(1);
  plugin->setParameter(319, 0.5f);
  patterns.clear();
  for (int step = 0; step < 12; ++step) {
    ticks(step == 0 ? 1 : 172);
    while (std::trunc(position()) != step) ticks(1);
    patterns.push_back(currentPattern());
  }
  EXPECT_EQ(patterns, (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1}));
}

TEST_F(SequencerTick, RecordingWritesTheHeldKeyIntoTheCurrentPatternsPitchRow) {
  press(0, 40.0f);
  ticks(1);
  plugin->derivedValues.routing.recording = 1.0f;
  press(1, 79.0f);
  EXPECT_EQ(plugin->sequencerLanes.pitchLane.getStepInRow(0, 4), 7.0f);
}

TEST_F(SequencerTick, TheLockHoldsThePickedPattern) {
  plugin->setParameter(358, 0.5f);  // pattern 7
  press(0, 40.0f);
  ticks(1);
  EXPECT_EQ(currentPattern(), 4);
  std::atomic<float>& lockButton = plugin->patternLockAreaValues.values[MouseAreaValues::kLeftButton];
  lockButton = 1.0f;
  ticks(1);
  EXPECT_EQ(currentPattern(), 7);
  lockButton = 0.0f;
  ticks(1);
  lockButton = 1.0f;
  ticks(1);
  EXPECT_EQ(currentPattern(), 4);
}

TEST_F(SequencerTick, ManualStepCountsLegatoTranspositionKeys) {
  plugin->sequencer.keys.settings.triggerSource = 1.0f;
  plugin->setParameter(15, 0.5f);
  ticks(5);
  std::vector<double> counts;
  press(0, 64.0f);
  ticks(3);
  counts.push_back(position());
  press(1, 65.0f);
  ticks(3);
  counts.push_back(position());
  release(0);
  press(0, 67.0f);
  ticks(3);
  counts.push_back(position());
  release(1);
  press(1, 69.0f);
  ticks(3);
  counts.push_back(position());
  EXPECT_EQ(counts, (std::vector<double>{0, 0, 1, 2}));
}

TEST_F(SequencerTick, ARequestedRecomputeRunsInTheNextTick) {
  plugin->system.heldBuffers[2][0] = 40.0f;
  plugin->system.heldBuffers[4][0] = 1.0f;
  plugin->sequencer.requestRecompute();
  EXPECT_EQ(plugin->sequencer.keys.patternKeySelected, 0.0f);
  ticks(1);
  EXPECT_EQ(plugin->sequencer.keys.patternKeySelected, 4.0f);
  EXPECT_EQ(currentPattern(), 4);
  EXPECT_FALSE(plugin->sequencer.takeRecomputeRequest());
}

TEST_F(SequencerTick, ActionKeysDriveThePerformanceSwitches) {
  press(0, 40.0f);
  press(1, 54.0f);
  EXPECT_EQ(plugin->record(9).integerValue(), 1);
  release(1);
  EXPECT_EQ(plugin->record(9).integerValue(), 0);
}

TEST_F(SequencerTick, TranspositionModeRoutesTheKeyToScaleSteps) {
  press(0, 74.0f);
  EXPECT_EQ(plugin->derivedValues.routing.semitoneTransposition, 14.0f);
  plugin->setParameter(387, 0.5f);
  EXPECT_EQ(plugin->derivedValues.routing.semitoneTransposition, 12.0f);
  EXPECT_EQ(plugin->derivedValues.routing.scaleStepTransposition, 14.0f);
}

}  // namespace
