// The sequencer end to end: held notes and parameters in, the MIDI notes of
// the MIDI-out buffer out, driven tick by tick on a fresh instance (44.1 kHz,
// 120 BPM, 1/16, registry defaults, transport stopped, every pattern row at
// the default row, so that pattern 4 plays at root 60). Each tick runs the
// sequencer's tick entry, then hands the due notes on, as the engine block
// does. Step n starts at tick ceil(172.265625 n) after the tick that starts
// the sequencer; offsets are in samples from that tick.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/engine/DispatchDueNotes.h"
#include "plugin/HvUniClient.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "tests/plugin/PluginTestSupport.h"
#include "foundation/HvZone.h"
#include "widgets/lanes/HvListLine.h"

namespace {

struct MidiNote {
  int64_t offset;
  int status;
  int note;
  int velocity;
  bool operator==(const MidiNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MidiNote& n) {
  return out << "{" << n.offset << ", " << std::hex << n.status << std::dec << ", " << n.note << ", " << n.velocity
             << "}";
}

/** The tick at which step `n` starts: ceil(172.265625 n). */
int64_t stepTick(int n) { return static_cast<int64_t>(std::ceil(172.265625 * n)); }

// The eight note-ons of the default pattern 4, offsets and bytes.
constexpr std::array<int64_t, 8> kStepOffsets{0, 5536, 11040, 16544, 22080, 27584, 33088, 38592};
constexpr int64_t kPatternLength = 44128;
constexpr std::array<int, 8> kDefaultNotes{0x3C, 0x3C, 0x3C, 0x41, 0x3C, 0x36, 0x38, 0x39};
constexpr std::array<int, 8> kDefaultVelocities{0x67, 0x42, 0x42, 0x40, 0x38, 0x38, 0x4C, 0x57};

class SequencerWholePath : public testing_support::SequencerPluginTest {
 protected:

  /** Runs `count` ticks; every MIDI event goes into `events` with its offset from tick 0. */
  void run(int count) {
    for (int k = 0; k < count; ++k) {
      plugin->runSequencerTick(0);
      dispatchDueNotes(plugin->noteQueue, *plugin->voiceManager, plugin->midiOut, 32, 0);
      const VstMidiEvent* out = plugin->midiOut.events();
      for (uint32_t i = 0; i < plugin->midiOut.count(); ++i) {
        events.push_back({tick * 32 + out[i].deltaFrames, static_cast<uint8_t>(out[i].midiData[0]),
                          static_cast<uint8_t>(out[i].midiData[1]), static_cast<uint8_t>(out[i].midiData[2])});
      }
      plugin->midiOut.clear();
      ++tick;
    }
  }

  std::vector<MidiNote> noteOns() const {
    std::vector<MidiNote> ons;
    for (const MidiNote& e : events) {
      if (e.status == 0x90 && e.velocity > 0) ons.push_back(e);
    }
    return ons;
  }
  std::vector<int> notesOf(const std::vector<MidiNote>& ons) const {
    std::vector<int> notes;
    for (const MidiNote& e : ons) notes.push_back(e.note);
    return notes;
  }
  std::vector<int64_t> offsetsOf(const std::vector<MidiNote>& ons) const {
    std::vector<int64_t> offsets;
    for (const MidiNote& e : ons) offsets.push_back(e.offset);
    return offsets;
  }
  /** The per-pattern parameter `position` of pattern 4 := `v`. */
  void setInPattern4(int position, float v) { plugin->patternParameters.setValue(4, position, v); }

  std::vector<MidiNote> events;
  int64_t tick = 0;
};

TEST_F(SequencerWholePath, Key40PlaysTheDefaultPatternFour) {
  press(0, 40.0f);
  run(stepTick(16));
  std::vector<MidiNote> expected;
  for (int n = 0; n < 16; ++n) {
    expected.push_back({stepTick(n) * 32, 0x90, kDefaultNotes[n % 8], kDefaultVelocities[n % 8]});
  }
  EXPECT_EQ(noteOns(), expected);
  EXPECT_EQ(noteOns()[8].offset, kPatternLength);
  EXPECT_EQ(plugin->patternParameters.currentPattern.load(), 4);

  // Every note-off 5504 samples after its note-on, and ahead of a note-on of
  // the same note at the same offset.
  for (const MidiNote& on : noteOns()) {
    bool found = false;
    for (size_t i = 0; i < events.size() && !found; ++i) {
      const MidiNote& e = events[i];
      if (e.status != 0x90 || e.velocity != 0 || e.note != on.note || e.offset != on.offset + 5504) continue;
      found = true;
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(events[j].offset == e.offset && events[j].note == e.note && events[j].velocity > 0);
      }
    }
    if (on.offset + 5504 < tick * 32) {
      EXPECT_TRUE(found) << on;
    }
  }
}

TEST_F(SequencerWholePath, AHeldChordTransposesByItsLastKey) {
  press(0, 40.0f);
  press(1, 67.0f);
  press(2, 71.0f);
  run(1379);
  EXPECT_EQ(notesOf(noteOns()), (std::vector<int>{59, 59, 59, 64, 59, 53, 55, 56}));
  EXPECT_EQ(offsetsOf(noteOns()), (std::vector<int64_t>(kStepOffsets.begin(), kStepOffsets.end())));
}

TEST_F(SequencerWholePath, ReleasingTheLastKeyMidStepResendsTheStepTransposed) {
  press(0, 40.0f);
  press(1, 67.0f);
  press(2, 71.0f);
  run(80);
  release(2);
  run(10);
  const std::vector<MidiNote> ons = noteOns();
  ASSERT_EQ(ons.size(), 2u);
  EXPECT_EQ(ons[1], (MidiNote{80 * 32, 0x90, 55, 0x67}));
}

TEST_F(SequencerWholePath, TranspositionKeysAloneStartNothing) {
  press(0, 60.0f);
  press(1, 64.0f);
  press(2, 67.0f);
  run(1379);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequencerWholePath, SwingDelaysTheOddStepsOfItsPattern) {
  setInPattern4(9, 0.5f);
  press(0, 40.0f);
  run(1390);
  EXPECT_EQ(offsetsOf(noteOns()),
            (std::vector<int64_t>{0, 7008, 11040, 18016, 22080, 29056, 33088, 40064, 44128}));
}

TEST_F(SequencerWholePath, FullSwingDelaysTheOddSteps86Ticks) {
  setInPattern4(9, 1.0f);
  press(0, 40.0f);
  run(700);
  const std::vector<int64_t> offsets = offsetsOf(noteOns());
  ASSERT_GE(offsets.size(), 4u);
  EXPECT_EQ(offsets[1], 5536 + 86 * 32);
  EXPECT_EQ(offsets[2], 11040);
  EXPECT_EQ(offsets[3], 16544 + 86 * 32);
}

TEST_F(SequencerWholePath, EachThirdStepPlaysThePitchesAndKeepsTheVelocitiesForward) {
  setInPattern4(1, 0.7f);  // 363: "each 3rd"
  press(0, 40.0f);
  run(1379);
  const std::vector<MidiNote> ons = noteOns();
  EXPECT_EQ(notesOf(ons), (std::vector<int>{60, 65, 56, 60, 60, 57, 60, 54}));
  std::vector<int> velocities;
  for (const MidiNote& e : ons) velocities.push_back(e.velocity);
  EXPECT_EQ(velocities, (std::vector<int>{103, 66, 66, 64, 56, 56, 76, 87}));
}

TEST_F(SequencerWholePath, TheChainPlaysItsSlotsStartedByThePlayButton) {
  HvListLine& slots = plugin->sequencerLanes.patternChainLane;
  for (int slot = 0; slot < 4; ++slot) slots.setStep(slot, slot % 2 == 0 ? 4.0f : 1.0f);
  plugin->setParameter(357, 0.5f);
  plugin->setParameter(353, 0.34f);
  plugin->setParameter(319, 0.5f);
  run(16 * 173);
  const std::vector<MidiNote> ons = noteOns();
  ASSERT_GE(ons.size(), 16u);
  const std::vector<int> notes{60, 60, 60, 65, 60, 60, 60, 60};
  const std::vector<int> velocities{103, 66, 66, 64, 76, 76, 76, 78};
  for (size_t step = 0; step < 16; ++step) {
    EXPECT_EQ(ons[step].note, notes[step % 8]) << step;
    EXPECT_EQ(ons[step].velocity, velocities[step % 8]) << step;
  }
}

TEST_F(SequencerWholePath, ARepeatHoldsTheFirstSlotForEightSteps) {
  HvListLine& slots = plugin->sequencerLanes.patternChainLane;
  for (int slot = 0; slot < 4; ++slot) slots.setStep(slot, slot % 2 == 0 ? 4.0f : 1.0f);
  plugin->sequencerLanes.repeatLane.setStep(0, 1.0f);
  plugin->setParameter(357, 0.5f);
  plugin->setParameter(353, 0.34f);
  plugin->setParameter(319, 0.5f);
  run(8 * 173 - 10);
  EXPECT_EQ(plugin->patternParameters.currentPattern.load(), 4);
  run(20);
  EXPECT_EQ(plugin->patternParameters.currentPattern.load(), 1);
  const std::vector<MidiNote> ons = noteOns();
  ASSERT_GE(ons.size(), 8u);
  const std::vector<int> velocities{103, 66, 66, 64, 56, 56, 76, 87};
  for (size_t step = 0; step < 8; ++step) EXPECT_EQ(ons[step].velocity, velocities[step]) << step;
}

TEST_F(SequencerWholePath, RandomPlaybackDrawsEachGroupsStepFromItsOwnGenerator) {
  setInPattern4(4, 0.4f);  // 499: "random"
  setInPattern4(5, 0.4f);  // 504: "random"
  press(0, 40.0f);
  run(stepTick(1) + 1);
  EXPECT_EQ(plugin->lanePlayback.velocityGroup.playPosition, 0.0f);
  EXPECT_EQ(plugin->lanePlayback.gateGroup.playPosition, 1.0f);
}

TEST_F(SequencerWholePath, ValuesBeyondTheEditorsRangesPlayClamped) {
  SequencerLanes& lanes = plugin->sequencerLanes;
  lanes.pointAtPattern(4.0f);
  lanes.chordLane.setStep(1, 99.0f);
  lanes.octaveLane.setStep(2, -3.0f);
  lanes.randomLane.setStep(3, 40.0f);
  lanes.rollLane.setStep(4, 30.0f);
  lanes.pitchLane.setStep(5, NAN);
  lanes.velocityLane.setStep(6, NAN);
  lanes.gateLane.setStep(7, NAN);
  lanes.pointAtPattern(0.0f);
  HvZone* reversed = lanes.pitchLoopBar.handlerAt(4)->zoneAt(0);
  ASSERT_NE(reversed, nullptr);
  reversed->setRange(20, 5);
  lanes.pitchLoopBar.handlerAt(4)->rebuildKeyTables();
  for (int slot = 0; slot < 4; ++slot) lanes.patternChainLane.setStep(slot, slot == 1 ? 20.0f : 4.0f);
  plugin->setParameter(357, 0.5f);
  plugin->setParameter(319, 0.5f);
  run(stepTick(40));
  EXPECT_FALSE(noteOns().empty());
  for (const MidiNote& on : noteOns()) {
    EXPECT_GE(on.note, 0);
    EXPECT_LE(on.note, 127);
    EXPECT_GE(on.velocity, 1);
    EXPECT_LE(on.velocity, 127);
  }
}

class SequencerWholePathRoll : public SequencerWholePath {
 protected:
  /** Roll `roll` on step 0 of pattern 4, in Major; key 40 held after `idleTicks`; the first step's note-ons. */
  std::vector<MidiNote> firstStepWithRoll(float roll, int idleTicks = 0) {
    setInPattern4(2, 0.0295f);  // scale: Major
    plugin->sequencerLanes.pointAtPattern(4.0f);
    plugin->sequencerLanes.rollLane.setStep(0, roll);
    plugin->sequencerLanes.pointAtPattern(0.0f);
    run(idleTicks);
    const int64_t start = tick * 32;
    press(0, 40.0f);
    run(stepTick(1));
    std::vector<MidiNote> ons;
    for (MidiNote on : noteOns()) {
      on.offset -= start;
      if (on.offset < stepTick(1) * 32) ons.push_back(on);
    }
    return ons;
  }
};

TEST_F(SequencerWholePathRoll, RollSevenPlaysFourRisingHits) {
  const std::vector<MidiNote> expected{
      {0, 0x90, 60, 103}, {1408, 0x90, 62, 72}, {2784, 0x90, 64, 103}, {4160, 0x90, 65, 75}};
  EXPECT_EQ(firstStepWithRoll(7.0f), expected);
  EXPECT_EQ(plugin->lanePlayback.noteLength, 1378u);
}

TEST_F(SequencerWholePathRoll, TheHitsKeepTheirPlacesHoweverLongTheInstanceIdled) {
  const std::vector<MidiNote> ons = firstStepWithRoll(7.0f, 1001);
  EXPECT_EQ(offsetsOf(ons), (std::vector<int64_t>{0, 1408, 2784, 4160}));
}

TEST_F(SequencerWholePathRoll, RollThirteenFalls) {
  EXPECT_EQ(notesOf(firstStepWithRoll(13.0f)), (std::vector<int>{60, 59, 57, 55}));
}

TEST_F(SequencerWholePathRoll, RollFivePlaysOnlyItsThirdHit) {
  EXPECT_EQ(offsetsOf(firstStepWithRoll(5.0f)), (std::vector<int64_t>{2784}));
}

TEST_F(SequencerWholePathRoll, RollTwoShapesThreeHits) {
  const std::vector<MidiNote> ons = firstStepWithRoll(2.0f);
  ASSERT_EQ(ons.size(), 3u);
  EXPECT_EQ(ons[0].velocity, 103);
  EXPECT_NEAR(ons[1].velocity, 103 * 0.766667, 1.0);
  EXPECT_NEAR(ons[2].velocity, 103 * 0.933333, 1.0);
}

}  // namespace
