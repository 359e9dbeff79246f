#include "plugin/sequencer/DerivedValueNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/HvSystemInfo.h"

namespace {

// Records the order in which the network reaches the key families.
class RecordingKeyHooks : public KeyNetworkHooks {
 public:
  explicit RecordingKeyHooks(TranspositionRouting& routing) : routing_(routing) {}

  void evaluateKeyMap(int map) override { log.push_back("evaluate " + std::to_string(map)); }
  void latchKeyMap(int map) override { log.push_back("latch " + std::to_string(map)); }
  void updateActionKeyPresence(int map) override { log.push_back("presence " + std::to_string(map)); }
  void applyActionKeySums() override { log.push_back("action sums"); }
  void selectKeySelectedPattern() override {
    log.push_back("pattern");
    routing_.transposeKey = keyToSelect;
  }
  void updateKeyResetToken() override { log.push_back("token"); }
  void writeRecording(float recordingValue) override {
    log.push_back("record");
    recorded = recordingValue;
    routedBeforeRecording = routing_.semitoneTransposition;
  }
  void updatePlaySelections(int map) override { log.push_back("play " + std::to_string(map)); }

  std::vector<std::string> log;
  float keyToSelect = -1.0f;
  float recorded = 0.0f;
  float routedBeforeRecording = 0.0f;

 private:
  TranspositionRouting& routing_;
};

class DerivedValueNetworkTest : public ::testing::Test {
 protected:
  HvSystemInfo context{4, nullptr, nullptr};
  DerivedValueNetwork network{context, nullptr};
  RecordingKeyHooks hooks{network.routing};
};

TEST_F(DerivedValueNetworkTest, RecomputeAllRunsTheFamiliesInOrder) {
  network.setHooks(&hooks);
  hooks.keyToSelect = 14.0f;  // key 74
  network.recomputeAll();
  const std::vector<std::string> expected = {"evaluate 0", "latch 0", "presence 0", "evaluate 1", "latch 1",
                                             "presence 1", "action sums", "pattern", "token", "record"};
  EXPECT_EQ(hooks.log, expected);
  EXPECT_EQ(hooks.recorded, 2.0f);                // 14 − 12, from the key the selection gave
  EXPECT_EQ(hooks.routedBeforeRecording, 12.0f);  // the routing runs last
  EXPECT_EQ(network.routing.semitoneTransposition, 14.0f);
}

TEST_F(DerivedValueNetworkTest, TransportChangedSetsTheTriggerDriveAndRoutes) {
  network.setHooks(&hooks);
  network.routing.transposeKey = 2.0f;
  context.playState = 1.0f;
  network.transportChanged();
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"play 0", "play 1"}));
  EXPECT_FLOAT_EQ(network.playTriggerDrive, 0.9f);
  EXPECT_EQ(network.routing.semitoneTransposition, 2.0f);
  context.playState = 0.0f;
  network.transportChanged();
  EXPECT_EQ(network.playTriggerDrive, 0.0f);
}

TEST_F(DerivedValueNetworkTest, RunsWithoutHooks) {
  network.routing.transposeKey = 5.0f;
  network.recomputeAll();
  EXPECT_EQ(network.routing.semitoneTransposition, 5.0f);
  EXPECT_EQ(network.routing.recordingValue, -7.0f);
  network.transportChanged();
  EXPECT_EQ(network.playTriggerDrive, 0.0f);
}

TEST(TranspositionRouting, RoutesTheKeyByModes) {
  struct Case {
    float transposeKey, keyboardMode, recording, transpositionMode;
    float semitones, scaleSteps, recordingValue;
  };
  const Case cases[] = {
      {14, 0, 0, 0, 14, 12, 2},      // key 74, semitones
      {14, 0, 0, 1, 12, 14, 2},      // key 74, scale steps
      {0, 0, 0, 0, 0, 12, -12},      // key 60 transposes down an octave
      {12, 0, 0, 0, 12, 12, 0},      // key 72 is neutral
      {24, 0, 0, 0, 24, 12, 12},     // key 84 up an octave
      {24, 1, 0, 0, 12, 12, 0},      // fully assigned keyboard: key 84 is neutral
      {0, 1, 0, 0, -12, 12, -12},    // ... and key 60 goes down by 24
      {19, 0, 0, 0, 19, 12, 7},      // key 79 records 7
      {19, 1, 0, 0, 7, 12, -5},      // ... and −5 in the other keyboard mode
      {40, 1, 0, 0, 28, 12, 12},     // key 100 records 12, limited from 16
      {14, 0, 1, 0, 12, 12, 2},      // recording: no transposition
      {-1, 0, 0, 0, 12, 12, -12},    // no key held
      {-1, 1, 0, 1, 12, 12, -12},
  };
  for (const Case& c : cases) {
    TranspositionRouting routing;
    routing.transposeKey = c.transposeKey;
    routing.keyboardMode = c.keyboardMode;
    routing.recording = c.recording;
    routing.transpositionMode = c.transpositionMode;
    routing.route();
    routing.computeRecordingValue();
    SCOPED_TRACE(testing::Message() << "key " << c.transposeKey << " keyboard " << c.keyboardMode << " recording "
                                    << c.recording << " mode " << c.transpositionMode);
    EXPECT_EQ(routing.semitoneTransposition, c.semitones);
    EXPECT_EQ(routing.scaleStepTransposition, c.scaleSteps);
    EXPECT_EQ(routing.recordingValue, c.recordingValue);
  }
}

}  // namespace
