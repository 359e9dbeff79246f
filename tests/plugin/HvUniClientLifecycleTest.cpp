// What construction leaves and teardown does: the pattern rows, the rate
// set-up at the end of construction, the record lookups, the preset-path
// setting, suspend, and the order in which the per-user values are written
// and the editor object goes.

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <string>
#include <vector>

#include "foundation/WaveformTables.h"
#include "platform/vst/VstOpcodes.h"
#include "plugin/HvUniClient.h"
#include "plugin/model/PatternParameters.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::PluginModelTest;
using testing_support::settingText;
using testing_support::writeSetting;

using PluginLifecycle = PluginModelTest;

TEST_F(PluginLifecycle, PatternRowsStartAsTheDefaultRowAndTheCurrentRowAsTheRecords) {
  auto plugin = makePlugin();
  EXPECT_EQ(plugin->patternParameters.currentPattern.load(), 0);
  bool someDefaultIsNotZero = false;
  bool someRecordDiffersFromItsDefault = false;
  for (int position = 0; position < kPatternParameterCount; ++position) {
    const int tag = kPatternParameterTags[position];
    const ControlDescriptor* descriptor = HvUniClient::findEntryByTag(plugin->controlList, tag);
    const float expected = descriptor != nullptr ? descriptor->defaultValue : 0.0f;
    someDefaultIsNotZero |= expected != 0.0f;
    for (int pattern = 1; pattern < kPatternCount; ++pattern) {
      EXPECT_EQ(plugin->patternParameters.value(pattern, position), expected) << pattern << ", " << position;
    }
    if (tag < 0) continue;
    EXPECT_EQ(plugin->patternParameters.value(0, position), plugin->record(tag).normalisedValue()) << "slot " << position;
    someRecordDiffersFromItsDefault |= plugin->record(tag).normalisedValue() != expected;
  }
  EXPECT_TRUE(someDefaultIsNotZero);  // otherwise the rows would prove nothing
  // Track 1 starts off although a preset's reset switches it on.
  EXPECT_TRUE(someRecordDiffersFromItsDefault);
  EXPECT_EQ(plugin->record(38).normalisedValue(), 0.0f);
}

TEST_F(PluginLifecycle, TheGateTimeMultiplierStartsAtTheFactorOne) {
  auto plugin = makePlugin();
  EXPECT_EQ(plugin->getParameter(36), 0.5f);
  EXPECT_EQ(plugin->stepSettings.gateMultiplier.load(), 1.0f);
}

TEST_F(PluginLifecycle, TheSynthesizerHoldsTheStoredWaveformTablesAndGains) {
  auto plugin = makePlugin();
  for (int i = 0; i < kWaveformCount; ++i) {
    EXPECT_EQ(plugin->synthWaveforms.tables[static_cast<std::size_t>(i)], waveformTable(i)) << i;
    EXPECT_EQ(plugin->synthWaveforms.slopes[static_cast<std::size_t>(i)], waveformSlopeTable(i)) << i;
  }
  EXPECT_FLOAT_EQ(plugin->synthWaveforms.gains[0], 0.4505014f);
  EXPECT_FLOAT_EQ(plugin->synthWaveforms.gains[3], 0.4632677f);
}

TEST_F(PluginLifecycle, ANewPluginHasRunTheRateSetUpAtTheDefaultRate) {
  auto plugin = makePlugin();
  EXPECT_EQ(plugin->rateFields.ticksPerSecond, 44100.0 / 32.0);
  EXPECT_EQ(plugin->rateFields.twoTicks, 64.0f);
  EXPECT_EQ(plugin->rateFields.filterRadiansPerSample, 6.283185f / 44100.0f);
}

TEST_F(PluginLifecycle, ANewSampleRateRunsTheRateSetUpAgain) {
  auto plugin = makePlugin();
  plugin->setSampleRate(96000.0f);
  EXPECT_EQ(plugin->rateFields.ticksPerSecond, 96000.0 / 32.0);
  EXPECT_EQ(plugin->rateFields.filterRadiansPerSample, 6.283185f / 96000.0f);
  EXPECT_EQ(plugin->processRequest.load(), 0);
}

TEST_F(PluginLifecycle, LookupsFindTheFirstMatchAndNullForUnknownKeys) {
  auto plugin = makePlugin();
  const ControlDescriptor* rootKey = HvUniClient::findEntryByTag(plugin->controlList, 0);
  ASSERT_NE(rootKey, nullptr);
  EXPECT_EQ(rootKey->name, "Root_Key");
  EXPECT_EQ(HvUniClient::findEntryById(plugin->controlList, 59), rootKey);
  EXPECT_EQ(HvUniClient::findEntryByTag(plugin->controlList, 47), nullptr);
  EXPECT_EQ(HvUniClient::findEntryByTag(plugin->controlList, -5), nullptr);
  EXPECT_EQ(HvUniClient::findEntryById(plugin->controlList, 117), nullptr);
  EXPECT_EQ(HvUniClient::findEntryById({}, 59), nullptr);

  ControlDescriptor first(5, 7, 1, nullptr, nullptr, "first", 1, 0.0f);
  ControlDescriptor second(5, 7, 1, nullptr, nullptr, "second", 1, 0.0f);
  const std::vector<ControlDescriptor*> twice{&first, &second};
  EXPECT_EQ(HvUniClient::findEntryById(twice, 5), &first);
  EXPECT_EQ(HvUniClient::findEntryByTag(twice, 7), &first);
}

TEST_F(PluginLifecycle, ThePresetPathSettingIsReadWhenItFitsAndLeftAloneOtherwise) {
  auto plugin = makePlugin();
  std::array<char, HvUniClient::kPresetPathBytes> out;
  out.fill('#');
  out.back() = '\0';
  EXPECT_FALSE(plugin->readPresetPathSetting(out.data(), 3));
  EXPECT_EQ(out[0], '#');

  writeSetting("presetpath3", "/presets/");
  EXPECT_TRUE(plugin->readPresetPathSetting(out.data(), 3));
  EXPECT_STREQ(out.data(), "/presets/");

  const std::string longest(HvUniClient::kPresetPathBytes - 1, 'p');
  writeSetting("presetpath3", longest.c_str());
  EXPECT_TRUE(plugin->readPresetPathSetting(out.data(), 3));
  EXPECT_EQ(std::string(out.data()), longest);

  out.fill('#');
  out.back() = '\0';
  writeSetting("presetpath3", (longest + "p").c_str());
  EXPECT_FALSE(plugin->readPresetPathSetting(out.data(), 3));
  EXPECT_EQ(out[0], '#');
}

TEST_F(PluginLifecycle, SuspendZeroesEveryRegisteredBufferOverItsLength) {
  auto plugin = makePlugin();
  std::array<float, 8> buffer;
  buffer.fill(1.0f);
  plugin->bufferList.add(buffer.data(), 6 * sizeof(float));
  testing_support::ScriptedVstHost host;
  host.attach(plugin->getAeffect());
  host.dispatch(effMainsChanged, 0, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(buffer[i], 0.0f) << i;
  EXPECT_EQ(buffer[6], 1.0f);
  EXPECT_EQ(buffer[7], 1.0f);
  plugin->bufferList.remove(buffer.data());
}

// An editor object that, when it is deleted, notes what the settings held then.
struct TeardownProbe {
  static inline int deletions = 0;
  static inline std::string settingAtDeletion;
};

class ProbeEditor : public PluginEditor {
 public:
  using PluginEditor::PluginEditor;
  ~ProbeEditor() override {
    ++TeardownProbe::deletions;
    TeardownProbe::settingAtDeletion = settingText("All_Mods_Off");
  }
};

PluginEditor* makeProbeEditor(AudioEffect* effect) { return new (std::nothrow) ProbeEditor(effect); }

TEST_F(PluginLifecycle, TeardownWritesThePerUserValuesBeforeTheEditorGoesOnce) {
  const PluginEditorFactory recording = setPluginEditorFactory(&makeProbeEditor);
  TeardownProbe::deletions = 0;
  auto plugin = makePlugin();
  setPluginEditorFactory(recording);
  plugin->setParameter(37, 0.25f);  // "All_Mods_Off" is kept in the settings
  EXPECT_EQ(settingText("All_Mods_Off"), "<missing>");
  plugin.reset();
  EXPECT_EQ(TeardownProbe::deletions, 1);
  EXPECT_EQ(TeardownProbe::settingAtDeletion, "0.250000");
}

TEST_F(PluginLifecycle, WithoutAnEditorObjectTheEditorCallsDoNothing) {
  const PluginEditorFactory recording = setPluginEditorFactory([](AudioEffect*) -> PluginEditor* { return nullptr; });
  auto plugin = makePlugin();
  setPluginEditorFactory(recording);
  EXPECT_EQ(plugin->editorObject(), nullptr);
  EXPECT_EQ(plugin->getAeffect()->flags & effFlagsHasEditor, 0);
  EXPECT_EQ(plugin->keyboardHook(), nullptr);
  EXPECT_FALSE(plugin->editorWantsKeyboard());
  plugin->showAboutScreen();
  plugin->openManual();
  EXPECT_EQ(plugin->canDo("hasAboutScreen"), 0);
}

}  // namespace
