#include "plugin/playback/StepNoteRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "plugin/midi/NoteQueue.h"
#include "plugin/scales/StepChords.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// 44.1 kHz, 120 BPM, 1/16: a step is 125 ms of 44.1 samples.
constexpr float kMsPerStep = 125.0f;
constexpr float kSamplesPerMs = 44.1f;
constexpr double kSamplesPerStep = 5512.5;

TEST(StepOctave, ChoicesShiftByWholeOctavesAndStrayChoicesDoNot) {
  const std::pair<float, float> cases[] = {{0.0f, 0.0f},  {1.0f, 24.0f}, {2.0f, 12.0f}, {3.0f, -12.0f},
                                           {4.0f, -24.0f}, {5.0f, 0.0f},  {9.0f, 0.0f},  {-3.0f, 0.0f},
                                           {kNaN, 0.0f},  {1.7f, 24.0f}};
  for (const auto& [choice, semitones] : cases) EXPECT_EQ(octaveShiftSemitones(choice), semitones) << choice;
}

TEST(StepChord, ChordValueCPlaysRowCMinusOne) {
  struct Case {
    float chord;
    std::array<int32_t, 4> notes;
    int32_t sounding;
  };
  const Case cases[] = {
      {0.0f, {60, 60, 60, 60}, 1},   {19.0f, {60, 64, 67, 72}, 4}, {1.0f, {60, 64, 67, 60}, 4},
      {7.0f, {52, 55, 60, 60}, 4},   {54.0f, {60, 67, 74, 81}, 4}, {99.0f, {60, 67, 74, 81}, 4},  // held to 54
      {-2.0f, {60, 60, 60, 60}, 1},  {kNaN, {60, 60, 60, 60}, 1},
  };
  for (const Case& c : cases) {
    const StepChordNotes chord = stepChordNotes(60.0f, c.chord);
    EXPECT_EQ(chord.notes, c.notes) << c.chord;
    EXPECT_EQ(chord.sounding, c.sounding) << c.chord;
  }
  EXPECT_EQ(stepChordTable.size(), 54u);
  EXPECT_EQ(stepChordTable[48], (StepChordRow{0, 3, 6, 0}));
}

TEST(StepChord, NotesOutsideTheMidiRangeAreHeld) {
  EXPECT_EQ(stepChordNotes(125.0f, 19.0f).notes, (std::array<int32_t, 4>{125, 127, 127, 127}));
  EXPECT_EQ(stepChordNotes(3.0f, 7.0f).notes, (std::array<int32_t, 4>{0, 0, 3, 3}));
  EXPECT_EQ(midiNoteNumber(200.0f), 127);
  EXPECT_EQ(midiNoteNumber(kNaN), 0);
}

TEST(StepChord, ARepeatedNoteSoundsOnceInTheQueue) {
  NoteQueue queue;
  const StepChordNotes chord = stepChordNotes(60.0f, 1.0f);
  for (int i = 0; i < chord.sounding; ++i) queue.insertNote(0, chord.notes[i], 100, 1000, 0);
  std::vector<int> onNotes;
  for (const NoteQueueEntry* e = queue.head(); e != nullptr; e = e->next) {
    if (e->velocity > 0) onNotes.push_back(e->note);
  }
  EXPECT_EQ(onNotes, (std::vector<int>{64, 67, 60}));
}

TEST(StepVelocity, LaneRandomMuteRollAndThreshold) {
  struct Case {
    const char* what;
    StepVelocityInputs in;
    float expected;
  };
  const Case cases[] = {
      {"lane", {0.8f}, 0.8f},
      {"threshold: not above is silent", {.lane = 0.5f, .threshold = 0.5f}, 0.0f},
      {"threshold: above plays", {.lane = 0.51f, .threshold = 0.5f}, 0.51f},
      {"random replaces a velocity", {.lane = 0.3f, .randomVelocity = true, .random = 0.9f}, 0.9f},
      {"random on a silent step", {.lane = 0.0f, .randomVelocity = true, .random = 0.9f}, 0.0f},
      {"mute", {.lane = 0.8f, .mute = 1.0f}, 0.0f},
      {"roll shape", {.lane = 0.8f, .rolling = true, .rollFactor = 0.5f}, 0.4f},
      {"roll shape 0", {.lane = 0.8f, .rolling = true, .rollFactor = 0.0f}, 0.0f},
      {"shape before threshold", {.lane = 0.8f, .rolling = true, .rollFactor = 0.5f, .threshold = 0.5f}, 0.0f},
      {"NaN lane", {.lane = kNaN}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(stepVelocity(c.in), c.expected) << c.what;
}

TEST(StepVelocity, MidiVelocityScalesAndDropsBelowOne) {
  EXPECT_EQ(midiVelocity(103.0f / 127.0f + 1e-6f, 0.0f, 1.0f), 103);
  EXPECT_EQ(midiVelocity(1.0f, 0.0f, 1.0f), 127);
  EXPECT_EQ(midiVelocity(0.007f, 0.0f, 1.0f), 0);  // scales below 1: nothing to schedule
  EXPECT_EQ(midiVelocity(1.0f, 1.0f, 1.0f), 0);    // the mute action
  EXPECT_EQ(midiVelocity(1.0f, 0.0f, 0.0f), 0);    // not playing
  EXPECT_EQ(midiVelocity(2.0f, 0.0f, 1.0f), 127);
  EXPECT_EQ(midiVelocity(kNaN, 0.0f, 1.0f), 0);
}

TEST(StepGate, LengthsInStepsForLaneAndMasterGates) {
  struct Case {
    float lane;
    bool master;
    float masterGate;
    float multiplier;
    bool rolling;
    double steps;
  };
  const Case cases[] = {
      {0.0f, false, 0.0f, 0.25f, false, 0.025},  // the shortest gate
      {1.0f, false, 0.0f, 8.0f, false, 32.0},    // overlapping notes
      {0.5f, false, 0.0f, 0.25f, false, 0.25},   // squared: a quarter step
      {0.5f, false, 0.0f, 1.0f, true, 0.25},     // a roll hit is g of a step
      {0.5f, true, 0.49975f, 1.0f, false, 4 * 0.49975},  // the master gate is not squared
      {kNaN, false, 0.0f, 1.0f, false, 0.1},
      {3.0f, false, 0.0f, 1.0f, false, 4.0},
  };
  for (const Case& c : cases) {
    const float gate = limitedGate(c.lane, c.master, c.masterGate);
    const uint32_t length = noteLengthSamples(gate, kMsPerStep, kSamplesPerMs, c.rolling, c.multiplier);
    EXPECT_NEAR(static_cast<double>(length), c.steps * kSamplesPerStep, 1.0) << c.lane << " x " << c.multiplier;
  }
  EXPECT_EQ(noteLengthSamples(0.25f, kMsPerStep, kSamplesPerMs, true, 1.0f), 1378u);
  EXPECT_EQ(noteLengthSamples(-1.0f, kMsPerStep, kSamplesPerMs, false, 1.0f), 0u);
  EXPECT_EQ(noteLengthSamples(kNaN, kMsPerStep, kSamplesPerMs, false, 1.0f), 0u);
}

}  // namespace
