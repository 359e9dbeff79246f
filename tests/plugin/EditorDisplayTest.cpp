// The editor's displays of what the engine plays: the note and gate display
// tables as built, the refresh that writes only changed steps into them and
// into the selected track's display, the cursors, the pattern display, the
// keyboard highlights, and which thread may write the tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/engine/AudioThread.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::laneRow;

constexpr float kUnwritten = 99.0f;  // no display writes it
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<float> rowOf(std::vector<float> first, float rest) {
  first.resize(kDisplaySteps, rest);
  return first;
}

/** Every step of the table's current row := kUnwritten, so a test sees which steps a refresh writes. */
void markUnwritten(HvTableXY& table) {
  for (int step = 0; step < kDisplaySteps; ++step) table.currentRowTable()->setRawValue(step, kUnwritten);
}

int unwrittenSteps(HvTableXY& table) {
  int count = 0;
  for (float v : laneRow(table, 0)) count += v == kUnwritten;
  return count;
}

class EditorDisplay : public testing_support::SequencerPluginTest {
 protected:
  HvTableXY& pitchDisplay() { return plugin->trackAndDisplayLanes.pitchDisplayLane; }
  HvTableXY& gateDisplay() { return plugin->trackAndDisplayLanes.gateDisplayLane; }
  HvTableXY& trackDisplay() { return plugin->trackAndDisplayLanes.trackDisplayTable; }
  std::vector<HvTableXY*> displays() { return {&pitchDisplay(), &gateDisplay(), &trackDisplay()}; }

  void setPitch(int step, float degree) { plugin->sequencerLanes.pitchLane.setStepInRow(step, 0, degree); }
  void lock(int step) { plugin->sequencerLanes.pitchLockLane.setStep(step, 1.0f); }
  void setRoot(int note) { plugin->setParameter(0, (static_cast<float>(note - 36) + 0.5f) / 49.0f); }

  void block(int frames = 32) {
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    float* outputs[2] = {left.data(), right.data()};
    plugin->processReplacing(nullptr, outputs, frames);
  }
  void publish(const DisplaySourceValues& v) { plugin->displaySources.publish(v); }
};

TEST_F(EditorDisplay, BeforeAnyRefreshTheTablesShowTheirFirstRowsAndTheRefreshItsStartingValues) {
  EXPECT_EQ(laneRow(pitchDisplay(), 0), rowOf({0, 11, 11, 7, 4, 2, 7, 0}, 5.0f));
  EXPECT_EQ(laneRow(gateDisplay(), 0), rowOf({10, 2, 1, 1, 4, 12, 16, 10}, 10.0f));

  struct Shape {
    HvTableXY* table;
    float max;
    uint32_t flags;
    int copyKey;
    int tag;
  };
  for (const Shape& s : {Shape{&pitchDisplay(), 11.0f, 0x00848380u, 3208, 382},
                         Shape{&gateDisplay(), 40.0f, 0x00808000u, 3257, 428}}) {
    EXPECT_EQ(s.table->getRowCount(), 1);
    EXPECT_EQ(s.table->getRowPosition(), 0.0f);
    EXPECT_EQ(s.table->min, 0.0f);
    EXPECT_EQ(s.table->max, s.max);
    EXPECT_EQ(s.table->getRow(0)->max, s.max);
    EXPECT_EQ(s.table->flags.load(), s.flags);
    EXPECT_EQ(s.table->getRow(0)->flags.load(), s.flags);
    EXPECT_EQ(s.table->getCopyKey(), s.copyKey);
    EXPECT_FALSE(s.table->hasLaneKey());
    EXPECT_EQ(s.table->getId(), 0);  // the global lane commands pass it by
    EXPECT_EQ(plugin->descriptorOf(s.tag)->linkedObject, s.table);
    EXPECT_EQ(plugin->descriptorOf(s.tag)->stateId, -1);  // never stored
  }

  const EditorDisplayArrays& d = plugin->displayArrays;
  for (int j = 0; j < kDisplaySteps; ++j) {
    EXPECT_EQ(d.pitchShown[j], -1.0f);
    EXPECT_EQ(d.gateShown[j], -1.0f);
    EXPECT_EQ(d.pitchBase[j], 48.0f);
    EXPECT_EQ(d.stepOffsets[j], 12.0f);
    EXPECT_EQ(d.shiftedPitches[j], 0.0f);
    EXPECT_EQ(d.gateCurve[j], 0.0f);
  }
  for (float v : d.slotHighlightValues) EXPECT_EQ(v, 2401.0f);
}

TEST_F(EditorDisplay, TheFirstRefreshWritesEveryStepAndARefreshWithNothingChangedWritesNothing) {
  plugin->sequencerLanes.gateLane.setStepInRow(9, 0, 0.0f);        // a 0 is written too
  plugin->trackAndDisplayLanes.tracks[0].stepTable.setStepInRow(4, 0, 0.25f);
  for (HvTableXY* table : displays()) markUnwritten(*table);
  plugin->updateDisplayArrays();
  for (HvTableXY* table : displays()) EXPECT_EQ(unwrittenSteps(*table), 0);

  // The gate display is 40 × the squared gate.
  const std::vector<float> gates = laneRow(plugin->sequencerLanes.gateLane, 0);
  for (int j = 0; j < kDisplaySteps; ++j) {
    EXPECT_FLOAT_EQ(gateDisplay().getStepInRow(j, 0), 40.0f * gates[j] * gates[j]) << j;
  }
  EXPECT_EQ(gateDisplay().getStepInRow(9, 0), 0.0f);
  EXPECT_EQ(trackDisplay().getStepInRow(4, 0), 31.75f);
  EXPECT_EQ(trackDisplay().getStepInRow(5, 0), 0.0f);

  for (HvTableXY* table : displays()) markUnwritten(*table);
  plugin->updateDisplayArrays();
  for (HvTableXY* table : displays()) EXPECT_EQ(unwrittenSteps(*table), kDisplaySteps);
}

TEST_F(EditorDisplay, TheSelectedTracksChangedValueIsTheOnlyStepWritten) {
  plugin->setParameter(80, 0.25f);  // track 3
  HvTableXY& track3 = plugin->trackAndDisplayLanes.tracks[2].stepTable;
  track3.setStepInRow(5, 0, 0.50f);
  plugin->updateDisplayArrays();
  EXPECT_EQ(trackDisplay().getStepInRow(5, 0), 63.5f);

  markUnwritten(trackDisplay());
  track3.setStepInRow(5, 0, 0.51f);
  plugin->updateDisplayArrays();
  EXPECT_FLOAT_EQ(trackDisplay().getStepInRow(5, 0), 64.77f);
  EXPECT_EQ(unwrittenSteps(trackDisplay()), kDisplaySteps - 1);

  // Another track's edit is not shown; selecting it shows its row.
  plugin->trackAndDisplayLanes.tracks[6].stepTable.setStepInRow(5, 0, 1.0f);
  plugin->updateDisplayArrays();
  EXPECT_FLOAT_EQ(trackDisplay().getStepInRow(5, 0), 64.77f);
  plugin->setParameter(80, 0.8f);  // track 7
  plugin->updateDisplayArrays();
  EXPECT_EQ(trackDisplay().getStepInRow(5, 0), 127.0f);
}

TEST_F(EditorDisplay, ALockedStepShowsItsDegreeThroughTheScaleAroundTheRoot) {
  plugin->setParameter(1, 0.0f);  // "Chromatic "
  lock(3);
  lock(4);
  setPitch(4, 7.0f);
  struct Case {
    int root;
    float degree3;
    int class3;
    int class4;
  };
  for (const Case& c : {Case{60, 0.0f, 0, 7}, Case{62, 0.0f, 2, 9}, Case{62, -5.0f, 9, 9}}) {
    setRoot(c.root);
    setPitch(3, c.degree3);
    plugin->updateDisplayArrays();
    EXPECT_EQ(pitchDisplay().getStepInRow(3, 0), static_cast<float>(c.class3)) << c.root;
    EXPECT_EQ(pitchDisplay().getStepInRow(4, 0), static_cast<float>(c.class4)) << c.root;
  }

  // "Major": degree 7 is an octave up, degree 2 the third.
  plugin->setParameter(1, 1.5f / 34.0f);
  setRoot(60);
  setPitch(3, 2.0f);
  plugin->updateDisplayArrays();
  EXPECT_EQ(pitchDisplay().getStepInRow(3, 0), 4.0f);
  EXPECT_EQ(pitchDisplay().getStepInRow(4, 0), 0.0f);
  EXPECT_FALSE(plugin->stepSettings.pitchDisplayStale.load());
}

TEST_F(EditorDisplay, AHeldTranspositionKeyMovesOnlyTheUnlockedSteps) {
  plugin->setParameter(1, 0.0f);
  setRoot(60);
  setPitch(0, 0.0f);
  setPitch(1, 0.0f);
  lock(1);
  press(0, 74.0f);  // two semitones up in keyboard mode 0
  block();          // the tick publishes the key's transposition
  plugin->updateDisplayArrays();
  EXPECT_EQ(pitchDisplay().getStepInRow(0, 0), 2.0f);
  EXPECT_EQ(pitchDisplay().getStepInRow(1, 0), 0.0f);

  plugin->setParameter(387, 1.0f);  // the key transposes by scale steps instead
  plugin->setParameter(1, 1.5f / 34.0f);  // "Major": two degrees up is the third
  block();
  plugin->updateDisplayArrays();
  EXPECT_EQ(pitchDisplay().getStepInRow(0, 0), 4.0f);
  EXPECT_EQ(pitchDisplay().getStepInRow(1, 0), 0.0f);
}

TEST_F(EditorDisplay, CursorsStandAtStepTimesEighteenAndSlotTimesEighteenPointOneTwoFive) {
  DisplaySourceValues v;
  for (int k = 0; k < kModulationTrackCount; ++k) v.trackSteps[static_cast<size_t>(k)] = static_cast<float>(3 * k + 1);
  v.pitchStep = 5.0f;
  v.velocityStep = 31.0f;
  v.gateStep = 2.0f;
  v.performanceStep = 17.0f;
  v.slotIndex = 3.0f;
  publish(v);
  plugin->updateDisplayArrays();
  const EditorDisplayArrays& d = plugin->displayArrays;
  for (int k = 0; k < kModulationTrackCount; ++k) {
    const auto i = static_cast<size_t>(k);
    EXPECT_EQ(plugin->modulationTracks.positionFractions[i], v.trackSteps[i] / 32.0f) << k;
    EXPECT_EQ(plugin->modulationTracks.positionPixels[i], v.trackSteps[i] * 18.0f) << k;
  }
  const std::pair<DisplayCursor, float> cursors[] = {
      {d.pitchCursor, 5.0f}, {d.velocityCursor, 31.0f}, {d.gateCursor, 2.0f}, {d.performanceCursor, 17.0f}};
  for (const auto& [cursor, step] : cursors) {
    EXPECT_EQ(cursor.fraction, step / 32.0f) << step;
    EXPECT_EQ(cursor.x, step * 18.0f) << step;
  }
  EXPECT_EQ(d.slotCursor.fraction, 0.375f);
  EXPECT_EQ(d.slotCursor.x, 3.0f * 18.125f);
}

TEST_F(EditorDisplay, TheEngineBlockPublishesWhereThePatternPlays) {
  press(0, 40.0f);  // pattern key 4 starts the sequencer
  for (int k = 0; k < 180 * 3; ++k) block();  // three steps at 1/16, 120 BPM
  plugin->updateDisplayArrays();
  const EditorDisplayArrays& d = plugin->displayArrays;
  const float step = plugin->lanePlayback.mainStep;
  EXPECT_GT(step, 0.0f);
  EXPECT_EQ(d.pitchCursor.x, step * 18.0f);
  EXPECT_EQ(d.patternShown, 4.0f);
  EXPECT_EQ(d.patternLockOffset, 0.0f);
  EXPECT_EQ(d.keyboardShown[4], 4.0f * 49.0f + 2401.0f);  // the held pattern key
}

TEST_F(EditorDisplay, ThePatternDisplayIsRaisedBySixteenWhileTheLockHolds) {
  DisplaySourceValues v;
  v.pattern = 9.0f;
  publish(v);
  plugin->updateDisplayArrays();
  EXPECT_EQ(plugin->displayArrays.patternShown, 9.0f);
  v.patternLocked = 1.0f;
  publish(v);
  plugin->updateDisplayArrays();
  EXPECT_EQ(plugin->displayArrays.patternLockOffset, 16.0f);
  EXPECT_EQ(plugin->displayArrays.patternShown, 25.0f);
}

TEST_F(EditorDisplay, KeyboardHighlightsAddToTheBaseValuesOfTheRateSetUp) {
  const EditorDisplayArrays& d = plugin->displayArrays;
  const auto expectHighlights = [&](const std::array<float, 49>& shown, std::vector<int> lit) {
    for (int k = 0; k < 49; ++k) {
      const bool on = std::find(lit.begin(), lit.end(), k) != lit.end();
      EXPECT_EQ(shown[static_cast<size_t>(k)], 49.0f * static_cast<float>(k) + (on ? 2401.0f : 0.0f)) << k;
    }
  };

  plugin->updateDisplayArrays();  // nothing held: the base values only
  expectHighlights(d.keyboardShown, {});
  expectHighlights(d.transposeKeyboardShown, {});

  press(0, 54.0f);  // the looper's action key: position 16 + 2
  press(1, 40.0f);  // pattern 4
  press(2, 64.0f);  // transposition 4: position 24 + 4 on display 1, 4 on display 2
  press(3, 59.0f);  // the mute action key: 16 + 7
  block();
  plugin->updateDisplayArrays();
  expectHighlights(d.keyboardShown, {18, 23, 4, 28});
  expectHighlights(d.transposeKeyboardShown, {4});

  // The on-screen keyboard's action key takes slot 0's place.
  plugin->sequencer.keys.setOnScreenKey(57.0f);
  plugin->sequencer.requestRecompute();
  block();
  plugin->updateDisplayArrays();
  expectHighlights(d.keyboardShown, {21, 23, 4, 28});
}

TEST_F(EditorDisplay, KeyValuesBeyondTheKeyRangesStayOnTheKeyboard) {
  DisplaySourceValues v;
  v.slotActions = {40.0f, kNaN, -7.0f, 1e9f};
  v.patternInUse = 300.0f;
  v.transposeInUse = kNaN;
  v.fullTransposeInUse = 1e30f;
  publish(v);
  plugin->updateDisplayArrays();
  const EditorDisplayArrays& d = plugin->displayArrays;
  EXPECT_EQ(d.keyHighlights[48], 2401.0f);  // every key beyond the range lands on the last position
  EXPECT_EQ(d.transposeHighlights[48], 2401.0f);
  for (float h : d.keyHighlights) EXPECT_TRUE(h == 0.0f || h == 2401.0f);
}

TEST_F(EditorDisplay, AnEditOfThePitchLaneShowsAtOnceButNeverFromTheAudioThread) {
  plugin->setParameter(1, 0.0f);
  setRoot(60);
  plugin->updateDisplayArrays();
  plugin->editStep.store(6);
  plugin->setParameter(388, 1.0f);           // lock step 6
  plugin->setParameter(397, 19.0f / 24.0f);  // degree 7
  EXPECT_EQ(pitchDisplay().getStepInRow(6, 0), 7.0f);

  const std::vector<float> shown = laneRow(pitchDisplay(), 0);
  {
    const AudioThreadScope audioThread;  // a learned controller's edit
    plugin->setParameter(397, 16.0f / 24.0f);  // degree 4
    plugin->updateDisplayArrays();
    EXPECT_TRUE(plugin->stepSettings.pitchDisplayStale.load());
  }
  EXPECT_EQ(plugin->sequencerLanes.pitchLane.getStepInRow(6, 0), 4.0f);
  EXPECT_EQ(laneRow(pitchDisplay(), 0), shown);
  plugin->updateDisplayArrays();
  EXPECT_EQ(pitchDisplay().getStepInRow(6, 0), 4.0f);
  EXPECT_FALSE(plugin->stepSettings.pitchDisplayStale.load());
}

TEST_F(EditorDisplay, NoDisplayTableIsWrittenWhileTheEnginePlays) {
  plugin->updateDisplayArrays();
  for (HvTableXY* table : displays()) markUnwritten(*table);
  press(0, 40.0f);
  plugin->setParameter(38, 1.0f);  // track 1 on
  for (int k = 0; k < 180 * 4; ++k) block();
  plugin->setParameter(1, 0.5f);  // the scale's case only marks the note display
  for (HvTableXY* table : displays()) EXPECT_EQ(unwrittenSteps(*table), kDisplaySteps);
}

TEST_F(EditorDisplay, TheGlobalLaneCommandsLeaveTheDisplayTablesAlone) {
  plugin->updateDisplayArrays();
  std::vector<std::vector<float>> before;
  for (HvTableXY* table : displays()) before.push_back(laneRow(*table, 0));
  for (int index : {538, 539, 544, 536, 537}) {
    plugin->setParameter(index, 0.5f);
    plugin->setParameter(index, 0.0f);
  }
  for (size_t t = 0; t < before.size(); ++t) EXPECT_EQ(laneRow(*displays()[t], 0), before[t]) << t;
}

TEST_F(EditorDisplay, TheEditorsIdlePassShowsAPitchCommandTheAudioThreadLeftInTheSamePass) {
  plugin->setParameter(1, 0.0f);
  setRoot(60);
  for (HvTableXY* table : displays()) markUnwritten(*table);
  editorOf(*plugin).idle();
  for (HvTableXY* table : displays()) EXPECT_EQ(unwrittenSteps(*table), 0);

  const std::vector<float> pitches = laneRow(plugin->sequencerLanes.pitchLane, 0);
  {
    const AudioThreadScope audioThread;  // a learned controller's pitch "shift up"
    plugin->setParameter(391, 0.5f);
    plugin->setParameter(391, 0.0f);
  }
  EXPECT_EQ(laneRow(plugin->sequencerLanes.pitchLane, 0), pitches);
  editorOf(*plugin).idle();
  EXPECT_NE(laneRow(plugin->sequencerLanes.pitchLane, 0), pitches);
  // The pass that ran the command also showed it: a further refresh writes nothing.
  markUnwritten(pitchDisplay());
  plugin->updateDisplayArrays();
  EXPECT_EQ(unwrittenSteps(pitchDisplay()), kDisplaySteps);
}

}  // namespace
