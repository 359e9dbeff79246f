// The lanes' playback tick by tick on the default lanes: the step notes of
// the default pattern, the transpositions, scale, octave and chords, the
// roll, the velocity and gate groups' own modes, the pitch bend, and lane
// values that only a file holds.

#include "plugin/playback/LanePlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/HvSystemInfo.h"
#include "plugin/lanes/SequencerLanes.h"
#include "plugin/playback/StepRoll.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kMajor = 1;
constexpr int kMajorPentatonic = 11;
// 44.1 kHz, 120 BPM, 1/16: 5512.5 samples per step, 172.265625 ticks.
constexpr double kStepsPerTick = 32.0 / 5512.5;

struct Note {
  int tick;
  int note;
  int velocity;
  uint32_t length;
  bool operator==(const Note&) const = default;
};

struct RecordingOutput : LanePlaybackOutput {
  void scheduleNote(int32_t note, int32_t velocity, uint32_t length) override {
    notes.push_back({tick, note, velocity, length});
  }
  void sendPitchBend(int32_t value) override { bends.push_back({tick, value}); }
  void setVoicePitchOffset(float semitones) override { voiceOffset = semitones; }

  int tick = 0;
  std::vector<Note> notes;
  std::vector<std::pair<int, int>> bends;
  float voiceOffset = 0.0f;
};

class LanePlaybackFixture : public testing::Test {
 protected:
  LanePlaybackFixture() {
    lanes.configure();
    configureRollVelocityTable(lanes.rollVelocityTable);
    pitchCandidates.init(18007);
    performanceCandidates.init(11337);
    velocityCandidates.init(12287);
    gateCandidates.init(27753);
    targets.init();
    in.pattern = 4.0f;
    in.playButton = 1.0f;
    in.runValue = 1.0f;
    in.triggerGate = 1.0f;
    in.stepsPerTick = kStepsPerTick;
    in.msPerStep = 125.0f;
    in.samplesPerMs = 44.1f;
    in.eighthsPerTick = static_cast<float>(8.0 / 689.0625);
    in.rollRates = {static_cast<float>(3.0 * kStepsPerTick), static_cast<float>(4.0 * kStepsPerTick)};
  }

  // Runs `ticks` ticks from a clock restart: step n starts at tick ⌈172.265625 n⌉.
  void play(int ticks) {
    for (int t = 0; t < ticks; ++t, ++tick_) {
      in.stepCount = std::floor(static_cast<double>(tick_) * 32.0 / 5512.5);
      in.clockRestarted = tick_ == 0;
      out.tick = tick_;
      playback->tick(in, out);
    }
  }
  std::vector<int> notesPlayed() const {
    std::vector<int> result;
    for (const Note& n : out.notes) result.push_back(n.note);
    return result;
  }
  void setPitch(int step, float degrees) { lanes.pitchLane.getRow(4)->setRawValue(step, degrees); }
  void setVelocity(int step, float v) { lanes.velocityLane.getRow(4)->setRawValue(step, v); }
  void setGate(int step, float v) { lanes.gateLane.getRow(4)->setRawValue(step, v); }
  // A fresh playback state, played from tick 0 again.
  void restart() {
    playback = std::make_unique<LanePlayback>(links);
    out.notes.clear();
    out.bends.clear();
    tick_ = 0;
  }
  static void setLine(HvStepLine& line, int step, float v) {
    line.currentRow.store(4);
    line.setStep(step, v);
  }

  HvSystemInfo system{4, nullptr, nullptr};
  SequencerLanes lanes{&system};
  ParameterRecord pitchMode, performanceMode, velocityMode, gateMode;
  PlaybackModeSelector pitchCandidates, performanceCandidates, velocityCandidates, gateCandidates;
  ParkMillerRandom random{15457};
  RandomTargets targets;
  LanePlaybackLinks links{lanes, pitchMode, performanceMode, velocityMode, gateMode, pitchCandidates,
                          performanceCandidates, velocityCandidates, gateCandidates, random, targets};
  std::unique_ptr<LanePlayback> playback = std::make_unique<LanePlayback>(links);
  LaneTickInputs in;
  RecordingOutput out;
  int tick_ = 0;
};

TEST_F(LanePlaybackFixture, DefaultPatternPlaysItsNotesAtEachStepStart) {
  play(1380);  // eight steps and the ninth's start
  const std::vector<Note> expected = {
      {0, 60, 103, 5512},    {173, 60, 66, 5512},  {345, 60, 66, 5512},  {517, 65, 64, 5512},
      {690, 60, 56, 5512},   {862, 54, 56, 5512},  {1034, 56, 76, 5512}, {1206, 57, 87, 5512},
      {1379, 60, 103, 5512},
  };
  EXPECT_EQ(out.notes, expected);
  EXPECT_TRUE(out.bends.empty());
}

TEST_F(LanePlaybackFixture, StepNotesFollowScaleKeysAndOutputShifts) {
  struct Case {
    const char* what;
    int scale;
    float pitch;
    float semitone, scaleStep;
    float shift;
    int note;
  };
  const Case cases[] = {
      {"Major, pitch 2, no key", kMajor, 2.0f, 12.0f, 12.0f, -12.0f, 64},
      {"key 74 in semitones", kMajor, 2.0f, 14.0f, 12.0f, -12.0f, 66},
      {"key 74 in scale steps", kMajor, 2.0f, 12.0f, 14.0f, -12.0f, 67},
      {"key 60: an octave down", kMajor, 2.0f, 0.0f, 12.0f, -12.0f, 52},
      {"key 84: an octave up", kMajor, 2.0f, 24.0f, 12.0f, -12.0f, 76},
      {"-12 in Major Pentatonic", kMajorPentatonic, -12.0f, 12.0f, 12.0f, -12.0f, 31},
      {"above 127", kMajor, 12.0f, 24.0f, 24.0f, 12.0f, 127},
      {"degree transposition beyond the table", kMajor, 12.0f, 12.0f, 40.0f, -36.0f, 105},
  };
  for (const Case& c : cases) {
    restart();
    setPitch(0, c.pitch);
    in.scale = c.scale;
    in.semitoneTransposition = c.semitone;
    in.scaleStepTransposition = c.scaleStep;
    in.outputShift = c.shift;
    play(1);
    ASSERT_EQ(out.notes.size(), 1u) << c.what;
    EXPECT_EQ(out.notes[0].note, c.note) << c.what;
  }
}

TEST_F(LanePlaybackFixture, ALockedStepIgnoresTheKeys) {
  setLine(lanes.pitchLockLane, 0, 1.0f);
  in.semitoneTransposition = 20.0f;
  in.scaleStepTransposition = 20.0f;
  play(1);
  EXPECT_EQ(notesPlayed(), (std::vector<int>{60}));
}

TEST_F(LanePlaybackFixture, ChordsAndOctaves) {
  setLine(lanes.chordLane, 0, 19.0f);
  setLine(lanes.chordLane, 1, 1.0f);
  setLine(lanes.octaveLane, 2, 1.0f);
  setLine(lanes.chordLane, 3, 99.0f);  // beyond the editor's range: the last chord
  setLine(lanes.octaveLane, 4, -3.0f);
  play(700);
  EXPECT_EQ(notesPlayed(), (std::vector<int>{60, 64, 67, 72, 60, 64, 67, 60, 84, 65, 72, 79, 86, 60}));
  EXPECT_EQ(out.notes[0].velocity, 103);
  EXPECT_EQ(out.notes[3].velocity, 103);  // every chord note sounds
}

TEST_F(LanePlaybackFixture, RisingRollInMajor) {
  in.scale = kMajor;
  setLine(lanes.rollLane, 0, 7.0f);
  play(172);
  const std::vector<Note> expected = {
      {0, 60, 103, 1378}, {44, 62, 72, 1378}, {87, 64, 103, 1378}, {130, 65, 75, 1378}};
  EXPECT_EQ(out.notes, expected);
}

TEST_F(LanePlaybackFixture, FallingAndOneHitRolls) {
  in.scale = kMajor;
  setLine(lanes.rollLane, 0, 13.0f);
  setLine(lanes.rollLane, 1, 5.0f);
  play(345);
  ASSERT_EQ(out.notes.size(), 5u);
  EXPECT_EQ(notesPlayed(), (std::vector<int>{60, 59, 57, 55, 60}));
  EXPECT_EQ(out.notes[4].tick, 173 + 87);  // roll 5: only its third hit
  EXPECT_EQ(out.notes[4].velocity, static_cast<int>(0.523077f * 0.933333f * 127.0f));
}

TEST_F(LanePlaybackFixture, RollHitsFallOnTheStepHoweverLongTheInstanceIdled) {
  in.scale = kMajor;
  setLine(lanes.rollLane, 0, 7.0f);
  in.playButton = 0.0f;
  in.runValue = 0.0f;
  for (int t = 0; t < 517; ++t) {
    in.stepCount = 0.0;
    playback->tick(in, out);
  }
  EXPECT_TRUE(out.notes.empty());
  in.playButton = 1.0f;
  in.runValue = 1.0f;
  play(172);
  ASSERT_EQ(out.notes.size(), 4u);
  EXPECT_EQ(out.notes[1].tick, 44);
  EXPECT_EQ(out.notes[3].tick, 130);
}

TEST_F(LanePlaybackFixture, VelocityThresholdMuteAndRandomVelocity) {
  setVelocity(0, 0.5f);
  setVelocity(1, 0.51f);
  setVelocity(2, 0.0f);
  setLine(lanes.randomLane, 2, 2.0f);  // random velocity on a silent step
  setLine(lanes.muteLane, 3, 1.0f);
  setLine(lanes.randomLane, 4, 2.0f);  // random velocity on a playing step
  in.velocityThreshold = 0.5f;
  play(700);
  ASSERT_EQ(out.notes.size(), 2u);
  EXPECT_EQ(out.notes[0].tick, 173);
  EXPECT_EQ(out.notes[0].velocity, 64);
  EXPECT_EQ(out.notes[1].tick, 690);
  EXPECT_EQ(out.notes[1].velocity, static_cast<int>(targets.value(2) * 127.0f));
}

TEST_F(LanePlaybackFixture, TheMuteActionIsTakenAtEachNewStep) {
  play(100);
  in.muteAction = 1.0f;
  play(100);  // step 1 starts at tick 173: muted
  in.muteAction = 0.0f;
  play(200);  // released mid-step 1: step 2 plays again
  ASSERT_EQ(out.notes.size(), 2u);
  EXPECT_EQ(out.notes[1].tick, 345);
}

TEST_F(LanePlaybackFixture, GateLengthsFollowLaneMasterGateAndMultiplier) {
  setGate(0, 0.0f);
  in.gateMultiplier = 0.25f;
  play(1);
  EXPECT_EQ(out.notes.back().length, static_cast<uint32_t>(0.025 * 5512.5 * 4 * 0.25));
  in.masterGateOn = true;
  in.masterGate = 1.0f;
  in.gateMultiplier = 8.0f;
  play(173);
  EXPECT_NEAR(out.notes.back().length, 32 * 5512.5, 1.0);
}

TEST_F(LanePlaybackFixture, RandomPlaybackOfTheVelocityAndGateGroups) {
  in.loopBarMode = 1.0f;
  velocityMode.storeDerived(2.0f, 2);
  gateMode.storeDerived(2.0f, 2);
  play(174);  // step count 1
  EXPECT_EQ(playback->velocityGroup.playPosition, 0.0f);
  EXPECT_EQ(playback->gateGroup.playPosition, 1.0f);
  EXPECT_EQ(playback->mainStep, 1.0f);
  EXPECT_EQ(out.notes.back().velocity, 103);  // the velocity of loop step 0
}

TEST_F(LanePlaybackFixture, EachThirdStepOfThePitchGroupOnly) {
  in.loopBarMode = 1.0f;  // individual loops: the velocity group keeps its own order
  pitchMode.storeDerived(4.0f, 4);
  play(1380);
  EXPECT_EQ(notesPlayed(), (std::vector<int>{60, 65, 56, 60, 60, 57, 60, 54, 60}));
  std::vector<int> velocities;
  for (const Note& n : out.notes) velocities.push_back(n.velocity);
  EXPECT_EQ(velocities, (std::vector<int>{103, 66, 66, 64, 56, 56, 76, 87, 103}));
}

TEST_F(LanePlaybackFixture, APitchBendStartsAtItsStepAndReturnsToRest) {
  setLine(lanes.pitchBendLane, 1, 2.0f);  // curve row 1
  play(700);
  ASSERT_FALSE(out.bends.empty());
  for (const auto& [tick, value] : out.bends) {
    EXPECT_GE(tick, 173);
    EXPECT_LE(value, 127);
  }
  EXPECT_EQ(out.bends.back().second, 64);
  EXPECT_EQ(out.voiceOffset, 0.0f);
}

TEST_F(LanePlaybackFixture, FileValuesBeyondTheEditorsRangesPlayClamped) {
  for (int step = 0; step < 8; ++step) {
    setLine(lanes.rollLane, step, step % 2 ? 30.0f : kNaN);
    setLine(lanes.chordLane, step, step % 3 ? 99.0f : -5.0f);
    setLine(lanes.octaveLane, step, step % 2 ? -3.0f : kNaN);
    setLine(lanes.randomLane, step, step % 2 ? 40.0f : static_cast<float>(step));
    setLine(lanes.pitchBendLane, step, step % 2 ? 99.0f : kNaN);
    setPitch(step, step % 2 ? kNaN : 200.0f);
  }
  lanes.pitchLoopBar.handlerAt(4)->lowKeys[0].store(20.0f);
  lanes.pitchLoopBar.handlerAt(4)->highKeys[0].store(3.5f);
  in.pattern = 20.0f;
  play(200);
  in.pattern = kNaN;
  play(200);
  in.pattern = 4.0f;
  play(2000);
  for (const Note& n : out.notes) {
    EXPECT_GE(n.note, 0);
    EXPECT_LE(n.note, 127);
    EXPECT_GE(n.velocity, 1);
  }
  for (const auto& [tick, value] : out.bends) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 127);
  }
}

}  // namespace
