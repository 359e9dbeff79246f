// The settings page's indices through the parameter entry: switches,
// forwards, the first application at set-up, the key settings the key maps
// follow at the next tick, the on-screen keyboard, the random range and the
// MIDI file's length.

#include <gtest/gtest.h>

#include <memory>

#include "plugin/HvUniClient.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

class SettingsCases : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
  }

  void firstApplication() {
    plugin->system.setTickLength(32);
    plugin->system.setTempo(120.0);
    RateAndTempoSetup(plugin->system, plugin->rateFields,
                      {plugin.get(), &plugin->delay, plugin->synthVoices.get(), &plugin->derivedValues})
        .updateRateAndTempo(44100.0f);
  }
  void hold(int slot, float note) {
    plugin->system.heldBuffers[2][slot] = note;
    plugin->system.heldBuffers[4][slot] = 1.0f;
    plugin->derivedValues.recomputeAll();
  }
  void release(int slot) {
    plugin->system.heldBuffers[4][slot] = 0.0f;
    plugin->derivedValues.recomputeAll();
  }
  /** The setting `index` := `v` as the editor sends it; the key maps follow at the next tick. */
  void set(int index, float v) {
    plugin->setParameter(index, v);
    tick();
  }
  void tick() { plugin->runSequencerTick(0); }
  int integerOf(int index) { return plugin->record(index).integerValue(); }
  bool shown(int group) { return editorOf(*plugin).visibleGroups().testFlag(group); }

  std::unique_ptr<HvUniClient> plugin;
};

TEST_F(SettingsCases, ThePageFormsTurnAtAHalfLessAThousandthTheSwitchesAtAHalf) {
  for (int index : {513, 518, 578}) {
    plugin->setParameter(index, 0.4994f);
    EXPECT_EQ(integerOf(index), 0) << index;
    plugin->setParameter(index, 0.4995f);
    EXPECT_EQ(integerOf(index), 1) << index;
  }
  for (int index : {486, 555, 563, 579}) {
    plugin->setParameter(index, 0.4995f);
    EXPECT_EQ(integerOf(index), 0) << index;
    plugin->setParameter(index, 0.5f);
    EXPECT_EQ(integerOf(index), 1) << index;
  }
}

TEST_F(SettingsCases, ANewInstanceOpensOnTheSettingsPageWithTheSynthesizerOn) {
  firstApplication();
  EXPECT_EQ(integerOf(518), 1);
  EXPECT_TRUE(shown(3));
  EXPECT_FALSE(shown(2));
  EXPECT_EQ(integerOf(513), 1);
  EXPECT_EQ(integerOf(578), 0);
  EXPECT_TRUE(shown(10));
  // The random range and the MIDI file's length take their start values.
  EXPECT_EQ(plugin->system.randomLow.load(), 0.22f);
  EXPECT_EQ(plugin->system.randomHigh.load(), 0.68f);
  EXPECT_EQ(plugin->keyboardSettings.midiFileBars.load(), 2.0f);
  EXPECT_EQ(plugin->keyboardSettings.midiFileBarsShown.load(), 2.0f);
}

TEST_F(SettingsCases, AStoredSynthSwitchOfZeroStartsTheSynthesizerOff) {
  testing_support::writeSetting("SynthSwitch", "0.000000");
  plugin = makePlugin();
  firstApplication();
  EXPECT_EQ(integerOf(513), 0);
  EXPECT_EQ(integerOf(518), 1);
}

TEST_F(SettingsCases, FrontSwitchesForwardOnlyAChange) {
  plugin->setParameter(517, 0.5f);
  EXPECT_EQ(integerOf(518), 1);
  plugin->setParameter(518, 0.0f);
  plugin->setParameter(517, 0.5f);  // the same switch again: not forwarded
  EXPECT_EQ(integerOf(518), 0);

  plugin->setParameter(585, 0.5f);
  EXPECT_EQ(integerOf(578), 1);
  EXPECT_EQ(plugin->derivedValues.routing.keyboardMode.load(), 1.0f);
  plugin->setParameter(578, 0.0f);
  plugin->setParameter(585, 0.5f);
  EXPECT_EQ(integerOf(578), 0);

  // The construction's set-up already forwarded 571 once (its last-forwarded
  // value starts at −1, so that first application always forwards).
  plugin->setParameter(571, 0.0f);
  EXPECT_EQ(integerOf(513), 0);
  plugin->record(513).storeDerived(1.0f, 1);
  plugin->setParameter(571, 0.0f);  // unchanged: not forwarded
  EXPECT_EQ(integerOf(513), 1);
}

TEST_F(SettingsCases, TheOnScreenKeyboardGivesEachKeyItsRoles) {
  firstApplication();
  plugin->setParameter(551, 62.0f);
  const KeyRoles& split = plugin->keyboardSettings.splitRoles;
  EXPECT_EQ(split.transposition.load(), 2.0f);
  EXPECT_EQ(split.functionKey.load(), -1.0f);  // 62 − 52 = 10
  EXPECT_EQ(split.patternKey.load(), -1.0f);   // 62 − 36 = 26
  EXPECT_EQ(plugin->keyboardSettings.fullRoles.transposition.load(), 26.0f);
  tick();  // the key maps follow at the next tick
  EXPECT_EQ(plugin->sequencer.keys.maps[0].transposeInUse, 2.0f);
  EXPECT_EQ(plugin->sequencer.keys.maps[1].transposeInUse, 26.0f);

  plugin->setParameter(551, 41.0f);
  EXPECT_EQ(split.patternKey.load(), 5.0f);
  EXPECT_EQ(split.transposition.load(), -1.0f);
  plugin->setParameter(551, 55.0f);
  EXPECT_EQ(split.functionKey.load(), 3.0f);

  // The fully assigned keyboard's top key stands for key 84 while held.
  plugin->keyboardAreaValues.values[MouseAreaValues::kLeftButton] = 1.0f;
  plugin->setParameter(548, 0.3f);
  EXPECT_EQ(split.key.load(), 84.0f);
  EXPECT_EQ(split.transposition.load(), 24.0f);
  EXPECT_EQ(plugin->keyboardAreaValues.values[MouseAreaValues::kX], 0.3f);
  plugin->keyboardAreaValues.values[MouseAreaValues::kLeftButton] = 0.0f;
  plugin->setParameter(551, -1.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.maps[0].transposeInUse, -1.0f);
}

TEST_F(SettingsCases, TheInputOctaveShiftMovesTheHeldNotesAtTheNextTick) {
  firstApplication();
  plugin->setParameter(487, 1.0f);
  EXPECT_EQ(plugin->record(487).derivedValue(), 24.0f);
  EXPECT_EQ(integerOf(487), 24);
  EXPECT_EQ(plugin->keyboardSettings.octaveValues[1].load(), 4.0f);
  EXPECT_EQ(plugin->keyboardSettings.octaveLabel.load(), 5.0f);
  plugin->setParameter(487, 0.75f);  // +12
  EXPECT_EQ(plugin->sequencer.keys.settings.inputOctave.load(), 12.0f);
  hold(0, 50.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.maps[0].transposeInUse, 2.0f);
  plugin->setParameter(487, 0.0f);  // −24
  EXPECT_EQ(plugin->record(487).derivedValue(), -24.0f);
  EXPECT_EQ(plugin->keyboardSettings.octaveValues[0].load(), 0.0f);
}

TEST_F(SettingsCases, RecordingClosesBothTriggerGates) {
  firstApplication();
  plugin->setParameter(486, 0.5f);  // transposition keys open the gate
  hold(0, 64.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.maps[0].gate, 1.0f);
  EXPECT_EQ(plugin->sequencer.keys.maps[1].gate, 1.0f);
  plugin->setParameter(555, 0.5f);
  EXPECT_EQ(plugin->derivedValues.routing.recording.load(), 1.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.maps[0].gate, 0.0f);
  EXPECT_EQ(plugin->sequencer.keys.maps[1].gate, 0.0f);
  plugin->setParameter(555, 0.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.triggerGate, 1.0f);
}

TEST_F(SettingsCases, KeySyncKeyboardModeRandomRangeAndFileLength) {
  struct Sync {
    float v;
    float grid;
    float on;
  };
  for (const Sync& c : {Sync{0.0f, 1.0f, 0.0f}, Sync{1 * (1 / 6.0f + 0.00001f), 4.0f, 1.0f},
                        Sync{3 * (1 / 6.0f + 0.00001f), 1.0f, 1.0f}, Sync{1.0f, 0.25f, 1.0f}}) {
    plugin->setParameter(493, c.v);
    EXPECT_EQ(plugin->sequencer.keys.settings.keySyncGrid.load(), c.grid) << c.v;
    EXPECT_EQ(plugin->sequencer.keys.settings.keySyncOn.load(), c.on) << c.v;
  }

  plugin->setParameter(578, 0.5f);
  EXPECT_TRUE(shown(11));
  EXPECT_FALSE(shown(10));
  EXPECT_EQ(plugin->derivedValues.routing.keyboardMode.load(), 1.0f);

  plugin->setParameter(572, 0.1f);
  plugin->setParameter(575, 0.9f);
  EXPECT_EQ(plugin->system.randomLow.load(), 0.1f);
  EXPECT_EQ(plugin->system.randomHigh.load(), 0.9f);

  plugin->setParameter(581, 1.0f);
  EXPECT_EQ(integerOf(581), 13);
  EXPECT_EQ(plugin->keyboardSettings.midiFileBars.load(), 64.0f);
  plugin->setParameter(581, 8.0f / 14.0f + 0.001f);
  EXPECT_EQ(plugin->keyboardSettings.midiFileBars.load(), 12.0f);
}

// The held-note rules with their settings sent through the parameter entry.

TEST_F(SettingsCases, KeyboardModeOneTakesKey90AsPlusSix) {
  firstApplication();
  hold(0, 90.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.transposeKey, -1.0f);  // above the split keyboard's keys
  set(578, 0.5f);
  EXPECT_EQ(plugin->sequencer.keys.transposeKey, 30.0f);
  EXPECT_EQ(plugin->derivedValues.routing.keyValue, 18.0f);  // +6 against the neutral key 84
}

TEST_F(SettingsCases, KeySyncOneQuarterTakesANewKeyAtTheNextBeat) {
  firstApplication();
  set(493, 3 * (1 / 6.0f + 0.00001f));  // "1 / 4"
  plugin->system.playState = 1.0f;
  plugin->derivedValues.transportChanged();
  plugin->system.ppqPositionFloat = 0.3f;
  tick();
  hold(0, 64.0f);
  tick();
  EXPECT_EQ(plugin->sequencer.keys.transposeKey, -1.0f);
  plugin->system.ppqPositionFloat = 0.99f;
  tick();
  EXPECT_EQ(plugin->sequencer.keys.transposeKey, -1.0f);
  plugin->system.ppqPositionFloat = 1.0f;
  tick();
  EXPECT_EQ(plugin->sequencer.keys.transposeKey, 4.0f);
}

TEST_F(SettingsCases, TheInputOctaveMakesKey42TheLoopersKey) {
  firstApplication();
  set(487, 0.75f);  // +12
  hold(0, 42.0f);
  EXPECT_EQ(plugin->record(9).normalisedValue(), 1.0f);
  release(0);
  EXPECT_EQ(plugin->record(9).normalisedValue(), 0.0f);
  set(487, 0.5f);
  hold(0, 42.0f);
  EXPECT_EQ(plugin->record(9).normalisedValue(), 0.0f);
}

TEST_F(SettingsCases, RecordingWritesTheKeyByTheKeyboardMode) {
  firstApplication();
  set(555, 0.5f);
  const struct {
    float mode;
    float key;
    float recorded;
  } cases[] = {{0.0f, 79.0f, 7.0f}, {0.5f, 79.0f, -5.0f}, {0.5f, 100.0f, 12.0f}};
  for (const auto& c : cases) {
    set(578, c.mode);
    hold(0, c.key);
    release(0);
    EXPECT_EQ(plugin->sequencerLanes.pitchLane.getStepInRow(0, 0), c.recorded) << c.key << " in mode " << c.mode;
  }
}

}  // namespace
