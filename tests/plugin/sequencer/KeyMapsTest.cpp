#include "plugin/sequencer/KeyMaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/HvSystemInfo.h"
#include "plugin/sequencer/DerivedValueNetwork.h"
#include "plugin/sequencer/TranspositionRouting.h"
#include "tests/support/EngineStandIns.h"

namespace {

using testing_support::EngineCall;
using testing_support::RecordingEngine;

class RecordingPitchLane : public PitchRecordingTarget {
 public:
  float playingPitchStep() const override { return playingStep; }
  void recordPitch(int step, float value) override { writes.push_back({step, value}); }

  struct Write {
    int step;
    float value;
  };
  float playingStep = 5.0f;
  std::vector<Write> writes;
};

// The held-note slots as the input application fills them, and the network
// run after every change.
class KeyMapsTest : public ::testing::Test {
 protected:
  KeyMapsTest() : context(4, nullptr, nullptr), network(context, nullptr), keys(context, network.routing, engine) {
    network.setHooks(&keys);
    keys.setRecordingTarget(&lane);
    network.recomputeAll();
  }

  void press(int slot, float note) {
    context.heldBuffers[2][slot] = note;
    context.heldBuffers[4][slot] = 1.0f;
    network.recomputeAll();
  }
  void release(int slot) {
    context.heldBuffers[4][slot] = 0.0f;
    network.recomputeAll();
  }
  void tick() {
    keys.runKeySync();
    keys.runTriggerGate();
  }
  void setKeyboardMode(float mode) {
    network.routing.keyboardMode = mode;
    network.recomputeAll();
  }

  HvSystemInfo context;
  RecordingEngine engine;
  DerivedValueNetwork network;
  KeyMaps keys;
  RecordingPitchLane lane;
};

TEST_F(KeyMapsTest, TheLaterFilledSlotTransposesAndReleasingItLeavesTheOther) {
  press(0, 64.0f);
  EXPECT_EQ(keys.transposeKey, 4.0f);
  press(1, 67.0f);
  EXPECT_EQ(keys.transposeKey, 7.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 7.0f);  // neutral key 72: 12
  release(1);
  EXPECT_EQ(keys.transposeKey, 4.0f);
  release(0);
  EXPECT_EQ(keys.transposeKey, -1.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 12.0f);
}

TEST_F(KeyMapsTest, AHeldChordTransposesByItsLastKeyAndFallsBackOnRelease) {
  press(0, 40.0f);
  press(1, 67.0f);
  press(2, 71.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 11.0f);  // -1
  release(2);
  EXPECT_EQ(network.routing.semitoneTransposition, 7.0f);   // -5
}

TEST_F(KeyMapsTest, KeyboardModeOneWidensTheTranspositionRange) {
  press(0, 90.0f);
  EXPECT_EQ(keys.transposeKey, -1.0f);
  setKeyboardMode(1.0f);
  EXPECT_EQ(keys.transposeKey, 30.0f);
  EXPECT_EQ(network.routing.keyValue, 18.0f);  // +6 against the neutral key 84
}

TEST_F(KeyMapsTest, APatternKeySelectsItsPatternAndGatesUntilReleased) {
  press(0, 40.0f);
  tick();
  EXPECT_EQ(keys.patternKeySelected, 4.0f);
  EXPECT_EQ(keys.triggerGate, 1.0f);
  release(0);
  tick();
  EXPECT_EQ(keys.patternKeySelected, 4.0f);
  EXPECT_EQ(keys.triggerGate, 0.0f);
}

TEST_F(KeyMapsTest, TranspositionKeysGateOnlyWithTriggerSourceOne) {
  press(0, 60.0f);
  press(1, 64.0f);
  press(2, 67.0f);
  tick();
  EXPECT_EQ(keys.triggerGate, 0.0f);
  keys.settings.triggerSource = 1.0f;
  tick();
  EXPECT_EQ(keys.triggerGate, 1.0f);
}

TEST_F(KeyMapsTest, KeySyncHoldsANewKeyUntilTheNextGridPointWhilePlaying) {
  keys.settings.keySyncOn = 1.0f;
  keys.settings.keySyncGrid = 1.0f;  // "1 / 4"
  context.playState = 1.0f;
  network.transportChanged();
  context.ppqPositionFloat = 0.3f;
  tick();
  press(0, 64.0f);
  tick();
  EXPECT_EQ(keys.transposeKey, -1.0f);
  context.ppqPositionFloat = 0.99f;
  tick();
  EXPECT_EQ(keys.transposeKey, -1.0f);
  context.ppqPositionFloat = 1.0f;
  tick();
  EXPECT_EQ(keys.transposeKey, 4.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 4.0f);

  // Stopped, the live value acts at once.
  context.playState = 0.0f;
  network.transportChanged();
  press(1, 67.0f);
  EXPECT_EQ(keys.transposeKey, 7.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 7.0f);
  // Playing again, the latched value is back before the next tick.
  context.playState = 1.0f;
  network.transportChanged();
  EXPECT_EQ(keys.transposeKey, 4.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 4.0f);
}

TEST_F(KeyMapsTest, ActionKeysHoldTheirActionsAlsoThroughTheInputOctave) {
  press(0, 54.0f);
  ASSERT_EQ(engine.callsOf(EngineCall::kSetParameter).size(), 1u);
  EXPECT_EQ(engine.calls.back().index, 9);
  EXPECT_EQ(engine.calls.back().value, 1.0f);
  release(0);
  EXPECT_EQ(engine.calls.back().index, 9);
  EXPECT_EQ(engine.calls.back().value, 0.0f);

  engine.calls.clear();
  keys.settings.inputOctave = 12.0f;
  press(0, 42.0f);
  ASSERT_EQ(engine.callsOf(EngineCall::kSetParameter).size(), 1u);
  EXPECT_EQ(engine.calls.back().index, 9);
  EXPECT_EQ(engine.calls.back().value, 1.0f);
  EXPECT_EQ(keys.patternKeySelected, 0.0f);  // 42 + 12 is no pattern key
}

TEST_F(KeyMapsTest, ChangedActionSumsAreSetInTheirFixedOrder) {
  keys.setOnScreenKey(59.0f);  // mute
  context.heldBuffers[2][0] = 52.0f;
  context.heldBuffers[2][1] = 55.0f;
  context.heldBuffers[2][2] = 57.0f;
  context.heldBuffers[2][3] = 58.0f;
  for (int slot = 0; slot < 4; ++slot) context.heldBuffers[4][slot] = 1.0f;
  network.recomputeAll();
  std::vector<int> order;
  for (const EngineCall& call : engine.callsOf(EngineCall::kSetParameter)) order.push_back(call.index);
  EXPECT_EQ(order, (std::vector<int>{5, 14, 11, 16, 15}));
  network.recomputeAll();  // unchanged sums set nothing
  EXPECT_EQ(engine.callsOf(EngineCall::kSetParameter).size(), 5u);
}

TEST_F(KeyMapsTest, TheOnScreenKeyboardOverridesTheHeldKeys) {
  press(0, 64.0f);
  keys.setOnScreenKey(69.0f);
  network.recomputeAll();
  EXPECT_EQ(keys.transposeKey, 9.0f);
  keys.setOnScreenKey(3.0f);  // a pattern number itself
  network.recomputeAll();
  EXPECT_EQ(keys.transposeKey, 4.0f);
  EXPECT_EQ(keys.patternKeySelected, 3.0f);
  keys.setOnScreenKey(-1.0f);
  network.recomputeAll();
  EXPECT_EQ(keys.patternKeySelected, 3.0f);
}

TEST_F(KeyMapsTest, EachNewTranspositionKeyFlipsTheKeyToken) {
  const float start = keys.keyToken.value;
  press(0, 64.0f);
  EXPECT_NE(keys.keyToken.value, start);
  press(1, 67.0f);
  EXPECT_EQ(keys.keyToken.value, start);
  press(2, 40.0f);  // not a transposition key
  EXPECT_EQ(keys.keyToken.value, start);
}

TEST_F(KeyMapsTest, RecordingWritesTheKeyAtThePlayingStepOncePerKey) {
  network.routing.recording = 1.0f;
  press(0, 79.0f);
  press(1, 96.0f);  // outside the range, and a key is still held anyway
  release(0);
  release(1);
  setKeyboardMode(1.0f);
  press(0, 79.0f);
  release(0);
  press(0, 100.0f);
  ASSERT_EQ(lane.writes.size(), 3u);
  EXPECT_EQ(lane.writes[0].value, 7.0f);
  EXPECT_EQ(lane.writes[0].step, 5);
  EXPECT_EQ(lane.writes[1].value, -5.0f);
  EXPECT_EQ(lane.writes[2].value, 12.0f);
  EXPECT_EQ(network.routing.semitoneTransposition, 12.0f);  // recording does not transpose
}

TEST_F(KeyMapsTest, StepRecordingAdvancesItsOwnPositionOneTickAfterEachKey) {
  keys.settings.stepRecording = 1.0f;
  network.routing.recording = 1.0f;
  for (int k = 0; k < 34; ++k) {
    press(0, 72.0f);
    release(0);
    tick();
  }
  ASSERT_EQ(lane.writes.size(), 34u);
  EXPECT_EQ(lane.writes[0].step, 0);
  EXPECT_EQ(lane.writes[1].step, 1);
  EXPECT_EQ(lane.writes[31].step, 31);
  EXPECT_EQ(lane.writes[32].step, 0);  // wraps after 32
  EXPECT_EQ(lane.writes[0].value, 0.0f);
}

}  // namespace
