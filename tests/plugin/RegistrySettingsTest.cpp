#include "plugin/state/SettingNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/RegistryShortcuts.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "plugin/midi/MidiInputQueue.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScratchSettingsFolder.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::settingText;
using testing_support::writeSetting;

int dwordSetting(const char* name) {
  int value = -99;
  return readRegistryDword(name, &value) ? value : -99;
}

std::string settingsFileBytes() {
  std::ifstream file(win::settingsFolder() + "/Pelkor.settings", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

float mirrorOf(HvUniClient& plugin, int tag) { return plugin.descriptorOf(tag)->valuePointer->load(); }

class RegistrySettingsTest : public testing_support::PluginModelTest {};

TEST_F(RegistrySettingsTest, EmptySettingsWithAContentFolderGetEveryDefault) {
  writeSetting("contentpath", "/data/Pelkor/");
  auto plugin = makePlugin();

  EXPECT_EQ(settingText("installpath"), win::programsPath() + "/Halvardsoft/Pelkor/");
  EXPECT_EQ(settingText("presetpath0"), "/data/Pelkor/Global Presets/");
  EXPECT_EQ(settingText("presetsavepath0"), "/data/Pelkor/Global Presets/User/");
  EXPECT_EQ(settingText("presetpath1"), "/data/Pelkor/Synth Presets/");
  EXPECT_EQ(settingText("presetsavepath1"), "/data/Pelkor/Synth Presets/User/");
  EXPECT_EQ(settingText("audiofilepath"), "/data/Pelkor/Samples/Factory");
  EXPECT_EQ(dwordSetting("ignorePrgChange"), 1);
  EXPECT_EQ(dwordSetting("CC Map Recall isolate"), 0);

  EXPECT_EQ(plugin->ignoreProgramChange.load(), 1.0f);
  EXPECT_EQ(plugin->ccMapRecallIsolate.load(), 0.0f);
  EXPECT_EQ(mirrorOf(*plugin, 378), 1.0f) << "\"Ignore\" mirrors setting 0";
  EXPECT_EQ(mirrorOf(*plugin, 379), 0.0f) << "\"LOCK_ASSIGN\" mirrors setting 1";
}

// A pipe in the settings file's place once hung every new instance in its
// first settings read; now the instance starts at once on the defaults a
// new, empty store gives, after one message naming the file.
TEST_F(RegistrySettingsTest, ASettingsFileThatIsAPipeGivesOneMessageAndTheDefaultsAtOnce) {
  std::vector<uint32_t> defaults;
  {
    testing_support::ScratchSettingsFolder empty;
    defaults = testing_support::sessionChunk(*makePlugin());
  }
  testing_support::ScratchSettingsFolder settings;
  const std::string file = win::settingsFolder() + "/Pelkor.settings";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  testing_support::ScriptedInteraction ui;
  const auto start = std::chrono::steady_clock::now();
  auto plugin = makePlugin();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find(file), std::string::npos) << ui.boxes[0].text;
  EXPECT_EQ(testing_support::sessionChunk(*plugin), defaults);
}

TEST_F(RegistrySettingsTest, SamplesFolderFollowsTheContentFolderAsStored) {
  writeSetting("contentpath", "/data/Pelkor");
  auto plugin = makePlugin();
  EXPECT_EQ(settingText("audiofilepath"), "/data/PelkorSamples/Factory");
}

TEST_F(RegistrySettingsTest, WithoutAContentFolderNoFolderIsInvented) {
  auto plugin = makePlugin();
  EXPECT_EQ(settingText("installpath"), win::programsPath() + "/Halvardsoft/Pelkor/");
  for (const char* name : {"presetpath0", "presetsavepath0", "presetpath1", "presetsavepath1", "audiofilepath"}) {
    EXPECT_EQ(settingText(name), "<missing>") << name;
  }
  EXPECT_EQ(dwordSetting("ignorePrgChange"), 1);
  EXPECT_EQ(dwordSetting("CC Map Recall isolate"), 0);
}

TEST_F(RegistrySettingsTest, ExistingValuesAreNeverReplacedAndDecideTheSwitches) {
  writeSetting("contentpath", "/data/Pelkor/");
  writeSetting("installpath", "/opt/pelkor/");
  writeSetting("audiofilepath", "/samples/");
  writeSetting("presetpath0", "/mine/");
  writeSetting("presetpath", "/chosen/");
  ASSERT_TRUE(writeRegistryDword("ignorePrgChange", 0));
  ASSERT_TRUE(writeRegistryDword("CC Map Recall isolate", 1));
  auto plugin = makePlugin();

  EXPECT_EQ(settingText("installpath"), "/opt/pelkor/");
  EXPECT_EQ(settingText("audiofilepath"), "/samples/");
  EXPECT_EQ(settingText("presetpath0"), "/mine/");
  EXPECT_EQ(dwordSetting("ignorePrgChange"), 0);
  EXPECT_EQ(dwordSetting("CC Map Recall isolate"), 1);
  EXPECT_EQ(plugin->ignoreProgramChange.load(), 0.0f);
  EXPECT_EQ(plugin->ccMapRecallIsolate.load(), 1.0f);
  EXPECT_EQ(mirrorOf(*plugin, 378), 0.0f);
  EXPECT_EQ(mirrorOf(*plugin, 379), 1.0f);
}

TEST_F(RegistrySettingsTest, ChosenPresetFolderSeedsAMissingRoot) {
  writeSetting("presetpath", "/chosen/");
  auto plugin = makePlugin();
  EXPECT_EQ(settingText("presetpath0"), "/chosen/");
}

TEST_F(RegistrySettingsTest, OnlySettingsZeroAndOneExist) {
  auto plugin = makePlugin();
  const std::string before = settingsFileBytes();
  for (const int index : {2, -1, 100}) plugin->setGlobalSetting(index, 1, true);
  EXPECT_EQ(settingsFileBytes(), before);
  EXPECT_EQ(plugin->ignoreProgramChange.load(), 1.0f);
  EXPECT_EQ(plugin->ccMapRecallIsolate.load(), 0.0f);
}

TEST_F(RegistrySettingsTest, SwitchingProgramChangesOnStoresItAndLetsThemThrough) {
  auto plugin = makePlugin();
  MidiInputQueue queue;
  testing_support::VstEventList changes;
  changes.midi(0xC0, 5);
  queue.processEvents(changes.events(), plugin->modelEditing, plugin->ignoreProgramChange);
  EXPECT_TRUE(queue.empty()) << "ignored by default";

  plugin->setGlobalSetting(0, 0, true);
  EXPECT_EQ(dwordSetting("ignorePrgChange"), 0);
  EXPECT_EQ(plugin->ignoreProgramChange.load(), 0.0f);
  EXPECT_EQ(mirrorOf(*plugin, 378), 0.0f);
  queue.processEvents(changes.events(), plugin->modelEditing, plugin->ignoreProgramChange);
  EXPECT_EQ(queue.size(), 1);

  plugin->setGlobalSetting(1, 1, false);
  EXPECT_EQ(plugin->ccMapRecallIsolate.load(), 1.0f);
  EXPECT_EQ(dwordSetting("CC Map Recall isolate"), 0) << "not stored";
}

}  // namespace
