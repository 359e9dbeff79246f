// Presets by folder through the plug-in: the file a folder search records,
// stepping to the next and previous file of a bank's folder, the random
// preset of the library, and choosing the preset folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvFileChooser.h"
#include "foundation/LibraryRandom.h"
#include "foundation/PresetFolderLibrary.h"
#include "platform/vst/VstOpcodes.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/ScriptedVstHost.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::bankImage;
using testing_support::editBank;
using testing_support::firstDifference;
using testing_support::ScriptedInteraction;
using testing_support::ScriptedVstHost;
using testing_support::settingText;
using testing_support::TempDir;
using testing_support::writePresetFile;
using testing_support::writeSetting;

class PresetFolders : public testing_support::PluginModelTest {
 protected:
  /** Writes preset files named `names` (with `extension`) into `folder` below the root, each with bank `bank` of a plug-in edited by its own shade and named like the file. */
  void writePresets(const std::string& folder, const std::vector<std::string>& names, int bank = 0,
                    const std::string& extension = "hve") {
    for (const std::string& name : names) {
      auto writer = makePlugin();
      editBank(*writer, bank, 0.01f * static_cast<float>(++written_));
      writer->presetNames[static_cast<std::size_t>(bank)] = name;
      writePresetFile(*writer, root.path() / folder / (name + "." + extension), bank);
    }
  }

  TempDir root;
  ScriptedInteraction interaction;

 private:
  int written_ = 0;
};

TEST_F(PresetFolders, TheSearchRecordsAFileFoundInASubFolderOnly) {
  writePresets("Bass", {"a"});
  writePresets("", {"b"});
  auto plugin = makePlugin();
  plugin->presetFiles = {"before", "before"};

  EXPECT_EQ(plugin->findPresetFolder(root.path().string(), "a.hve", 1), "Bass");
  EXPECT_EQ(plugin->presetFiles[1], (root.path() / "Bass" / "a.hve").string());
  EXPECT_EQ(plugin->presetFiles[0], "before");

  EXPECT_EQ(plugin->findPresetFolder(root.path().string(), "b.hve", 0), root.path().filename().string());
  EXPECT_EQ(plugin->presetFiles[0], "before");
  EXPECT_EQ(plugin->findPresetFolder(root.path().string(), "none.hve", 0), "");
  EXPECT_EQ(plugin->presetFiles[0], "before");
}

TEST_F(PresetFolders, NextAndPreviousStepThroughTheBanksFolderWrappingAtItsEnds) {
  writePresets("Global", {"a", "b", "c"});
  writePresets("Synth", {"a", "b", "c"}, 1, "hvs");
  writeSetting("presetpath0", (root.path() / "Global").c_str());
  writeSetting("presetpath1", (root.path() / "Synth" / "").c_str());  // a trailing separator changes nothing
  auto plugin = makePlugin();
  const struct {
    const char* current;
    int step;
    const char* loaded;
  } cases[] = {
      {"a", 1, "b"}, {"c", 1, "a"},    {"unknown", 1, "a"},  // from the last to the first; an unknown name: the first
      {"b", -1, "a"}, {"a", -1, "c"}, {"unknown", -1, "c"},  // from the first to the last; an unknown name: the last
  };
  for (int bank : {0, 1}) {
    const std::size_t b = static_cast<std::size_t>(bank);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.current) + " by " + std::to_string(c.step) + " in bank " + std::to_string(bank));
      plugin->presetNames[b] = c.current;
      if (c.step > 0) {
        plugin->loadNextPreset(bank);
      } else {
        plugin->loadPreviousPreset(bank);
      }
      EXPECT_EQ(plugin->presetNames[b], c.loaded);
      EXPECT_EQ(fs::path(plugin->presetFiles[b]).filename().string(), std::string(c.loaded) + (bank == 0 ? ".hve" : ".hvs"));
    }
  }
  EXPECT_TRUE(interaction.boxes.empty());
}

TEST_F(PresetFolders, NextAndPreviousDoNothingWithoutAFolderOrFiles) {
  auto plugin = makePlugin();
  plugin->presetNames = {"kept", "kept"};
  plugin->loadNextPreset(0);  // no "presetpath0"
  writeSetting("presetpath1", (root.path() / "missing").c_str());
  plugin->loadPreviousPreset(1);
  fs::create_directories(root.path() / "empty");
  writeSetting("presetpath0", (root.path() / "empty").c_str());
  plugin->loadPreviousPreset(0);
  EXPECT_EQ(plugin->presetNames[0], "kept");
  EXPECT_EQ(plugin->presetNames[1], "kept");
  EXPECT_EQ(plugin->presetFiles[0], "");
}

TEST_F(PresetFolders, TheRandomPresetNeedsAFolderOfTwoOrMore) {
  writePresets("One", {"only"});
  writePresets("Other", {"alone"});
  writeSetting("presetpath0", root.path().c_str());
  auto plugin = makePlugin();
  ASSERT_EQ(plugin->presetLibrary->folderCount(), 2);
  plugin->presetRandom.clock = [] { return 7u; };
  const std::vector<uint32_t> before = bankImage(*plugin, 0);
  plugin->loadRandomPreset();
  EXPECT_EQ(firstDifference(bankImage(*plugin, 0), before), "same");
  EXPECT_EQ(plugin->presetNames[0], "default");
}

TEST_F(PresetFolders, TheRandomPresetDrawsAFolderThenAPresetFromAGeneratorSeededOnce) {
  writePresets("A", {"a1", "a2", "a3"});
  writePresets("B", {"b1"});  // too few to be drawn
  writePresets("C", {"c1", "c2"});
  writeSetting("presetpath0", root.path().c_str());
  auto plugin = makePlugin();
  const PresetFolderLibrary& library = *plugin->presetLibrary;
  ASSERT_EQ(library.folderCount(), 3);
  plugin->presetRandom.clock = [] { return 12345u; };

  // The same draws from the same seed: folder among {A, C}, then a preset of it, call after call.
  librarySrand(12345u);
  std::vector<std::string> expected;
  for (int call = 0; call < 6; ++call) {
    const int candidates[] = {0, 2};
    const int folder = candidates[libraryRand() % 2];
    expected.push_back(library.presetAt(folder, libraryRand() % library.folderAt(folder)->presetCount())->name);
  }
  EXPECT_NE(std::count(expected.begin(), expected.end(), expected[0]), 6);  // a fresh seed per call would repeat
  librarySrand(1u);  // whatever ran before, the first random load seeds afresh
  for (int call = 0; call < 6; ++call) {
    SCOPED_TRACE(call);
    plugin->loadRandomPreset();
    // The names come from the preset's own chunk.
    EXPECT_EQ(plugin->presetNames[0], expected[static_cast<std::size_t>(call)]);
  }
  // The library's presets keep their cursors: the audio thread's program changes read those.
  for (int folder = 0; folder < 3; ++folder) {
    for (int i = 0; i < library.folderAt(folder)->presetCount(); ++i) EXPECT_EQ(library.presetAt(folder, i)->cursor(), 0);
  }
}

TEST_F(PresetFolders, ChoosingThePresetFolderStoresItAndRescansTheLibrary) {
  writePresets("Lib/First", {"f1", "f2", "f3"});
  writePresets("Lib/Second", {"s1"});
  std::unique_ptr<HvUniClient> plugin;  // outlives the host, which lets go of it
  ScriptedVstHost host;
  plugin = makePlugin(ScriptedVstHost::callback());
  host.attach(plugin->getAeffect());
  ASSERT_EQ(plugin->presetLibrary->folderCount(), 0);
  const std::string chosen = (root.path() / "Lib").string();

  char out[HvFileChooser::kPathBytes] = "untouched";
  interaction.selectionAnswers = {std::nullopt, std::string("EMPTY")};
  EXPECT_FALSE(plugin->choosePresetFolder(out, 0));
  EXPECT_FALSE(plugin->choosePresetFolder(out, 0));
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(settingText("presetpath0"), "<missing>");
  EXPECT_EQ(settingText("presetpath"), "<missing>");

  host.clearRecords();
  interaction.selectionAnswers = {chosen};
  EXPECT_TRUE(plugin->choosePresetFolder(out, 0));
  EXPECT_EQ(std::string(out), chosen);
  EXPECT_EQ(settingText("presetpath0"), chosen);
  EXPECT_EQ(settingText("presetpath"), chosen);
  ASSERT_EQ(plugin->presetLibrary->folderCount(), 2);
  EXPECT_EQ(plugin->presetLibrary->folderAt(0)->name, "First");
  EXPECT_EQ(plugin->getNumPrograms(), 3);  // the presets of the current folder
  EXPECT_EQ(plugin->getAeffect()->numPrograms, 3);
  EXPECT_EQ(host.callsWith(audioMasterUpdateDisplay).size(), 1u);

  ASSERT_EQ(interaction.selections.size(), 3u);
  EXPECT_EQ(interaction.selections[0].command, win::kSelectDirectory);
  EXPECT_EQ(interaction.selections[0].title, "Choose Preset Directory");
  EXPECT_EQ(interaction.selections[0].initialPath, "EMPTY");
}

TEST_F(PresetFolders, ChoosingTheSynthesizerFolderStoresItAlone) {
  writePresets("Lib/First", {"f1", "f2"});
  writeSetting("presetpath0", (root.path() / "Lib").c_str());
  auto plugin = makePlugin();
  const std::string chosen = (root.path() / "Synth").string();
  interaction.selectionAnswers = {chosen};
  EXPECT_TRUE(plugin->choosePresetFolder(nullptr, 1));
  EXPECT_EQ(settingText("presetpath1"), chosen);
  EXPECT_EQ(settingText("presetpath"), "<missing>");
  EXPECT_EQ(plugin->presetLibrary->folderCount(), 1);  // not rescanned
  EXPECT_EQ(plugin->getNumPrograms(), 128);
}

}  // namespace
