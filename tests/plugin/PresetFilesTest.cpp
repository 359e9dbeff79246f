// Preset files: a saved bank loads back whole into another plug-in, what a
// load sets (names, folder, library folder and program), the files a load
// refuses without a change, the dialogs, a save that fails, and the default
// preset every new plug-in starts from.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HvChunk.h"
#include "platform/vst/VstOpcodes.h"
#include "plugin/HvUniClient.h"
#include "tests/foundation/ChunkFileImages.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/ScriptedVstHost.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using chunk_files::emptyStateFile;
using chunk_files::wordsOf;
using testing_support::bankImage;
using testing_support::editBank;
using testing_support::editBothBanks;
using testing_support::firstDifference;
using testing_support::readFile;
using testing_support::ScriptedInteraction;
using testing_support::ScriptedVstHost;
using testing_support::settle;
using testing_support::TempDir;
using testing_support::writeFile;
using testing_support::writePresetFile;
using testing_support::writeSetting;

class PresetFiles : public testing_support::PluginModelTest {
 protected:
  std::string path(const std::string& name) const { return dir.file(name); }

  TempDir dir;
  ScriptedInteraction interaction;
};

std::string bytesOf(const std::vector<uint32_t>& words) {
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

/** A dialog asked with `command` and `title`, opening in `start` and offering the one type `extension`. */
void expectAsked(const win::FileSelectionRequest& asked, int command, const char* title, const std::string& start,
                 const char* extension) {
  EXPECT_EQ(asked.command, command);
  EXPECT_EQ(asked.title, title);
  EXPECT_EQ(asked.initialPath, start);
  ASSERT_EQ(asked.types.size(), 1u);
  EXPECT_EQ(asked.types[0].extension, extension);
}

TEST_F(PresetFiles, ASavedBankLoadsBackWholeIntoANewPlugin) {
  for (int bank : {0, 1}) {
    SCOPED_TRACE(bank);
    const std::size_t b = static_cast<std::size_t>(bank);
    auto source = makePlugin();
    editBank(*source, bank);
    const std::vector<uint32_t> saved = bankImage(*source, bank);
    fs::create_directories(dir.path() / "y");
    const std::string file = path(bank == 0 ? "y/Pad.hve" : "y/Pad.hvs");

    ASSERT_TRUE(source->savePreset(file.c_str(), bank, bank == 0 ? "hve" : "hvs"));
    // The file is the state chunk as written, its length four times its header's total.
    const std::string bytes = readFile(file);
    EXPECT_EQ(firstDifference(wordsOf(bytes), saved), "same");
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(bytes.size(), 4 * wordsOf(bytes)[0]);
    EXPECT_EQ(source->presetNames[b], "Pad");

    auto target = makePlugin();
    settle(*target);
    ASSERT_TRUE(target->assignMidiController(9, {20, 0}));  // bank 0's alone
    target->loadPreset(file.c_str(), bank, nullptr, 0);
    EXPECT_EQ(firstDifference(bankImage(*target, bank), bankImage(*source, bank)), "same");
    EXPECT_EQ(target->presetNames[b], "Pad");
    EXPECT_EQ(target->presetFolderNames[b], "y");
    EXPECT_EQ(target->presetFiles[b], file);
    if (bank == 1) {
      EXPECT_EQ(target->controllerAssignments[9].size(), 1);  // a synthesizer preset leaves the rest
    }
  }
  EXPECT_TRUE(interaction.boxes.empty());
}

TEST_F(PresetFiles, ALoadedBank0PresetSelectsItsLibraryFolderAndProgram) {
  TempDir root;
  for (const char* file : {"x/a.hve", "y/a.hve", "y/Pad.hve"}) {
    fs::create_directories((root.path() / file).parent_path());
    writeFile((root.path() / file).string(), emptyStateFile());
  }
  writeSetting("presetpath0", root.path().c_str());
  std::unique_ptr<HvUniClient> plugin;  // outlives the host, which lets go of it
  ScriptedVstHost host;
  plugin = makePlugin(ScriptedVstHost::callback());
  host.attach(plugin->getAeffect());
  host.clearRecords();

  plugin->loadPreset((root.path() / "y/Pad.hve").c_str(), 0, nullptr, 0);
  EXPECT_EQ(plugin->presetNames[0], "Pad");
  EXPECT_EQ(plugin->presetFolderNames[0], "y");
  EXPECT_EQ(plugin->currentPresetFolder.load(), 1);
  EXPECT_EQ(host.dispatch(effGetProgram), 1);
  EXPECT_EQ(host.callsWith(audioMasterUpdateDisplay).size(), 1u);

  // A folder the library does not hold leaves folder and program.
  writeFile(path("Solo.hve"), emptyStateFile());
  plugin->loadPreset(path("Solo.hve").c_str(), 0, nullptr, 0);
  EXPECT_EQ(plugin->presetNames[0], "Solo");
  EXPECT_EQ(plugin->currentPresetFolder.load(), 1);
  EXPECT_EQ(host.dispatch(effGetProgram), 1);
}

TEST_F(PresetFiles, RefusedFilesChangeNothingAndSayWhatTheyShould) {
  auto writer = makePlugin();
  editBothBanks(*writer);
  const std::vector<uint32_t> good = bankImage(*writer, 0);
  auto changed = [&good](std::size_t at, uint32_t word) {
    std::vector<uint32_t> words = good;
    words[at] = word;
    return bytesOf(words);
  };
  std::vector<uint32_t> cut = good;
  cut.resize(cut.size() - 3);  // its header's total now lies past its end
  const std::vector<uint32_t> noDataId = {9, 4, good[2], good[3], good[4], 5, 1, 4, 0};
  std::vector<uint32_t> recordPastEnd = good;
  recordPastEnd[10] = 100000;  // the first record's length

  const struct {
    const char* name;
    std::string bytes;
    const char* message;  // null: silent
  } cases[] = {
      {"short", good.empty() ? "" : bytesOf(good).substr(0, 19), nullptr},
      {"newer version", changed(1, 5), "preset was written with a newer version of Pelkor"},
      {"other magic", changed(4, 12345), "\t This is no valid Pelkor format!"},
      {"truncated", bytesOf(cut), nullptr},
      {"format 2", changed(6, 2), "wrong plugin version"},
      {"version 4 without data id", bytesOf(noDataId), "This is not a Pelkor file"},
      {"record past the end", bytesOf(recordPastEnd), "\t This is no valid Pelkor format!"},
  };
  auto plugin = makePlugin();
  plugin->presetNames = {"kept", "kept too"};
  const std::vector<uint32_t> before = bankImage(*plugin, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    interaction.boxes.clear();
    writeFile(path("p.hve"), c.bytes);
    plugin->loadPreset(path("p.hve").c_str(), 0, nullptr, 0);
    EXPECT_EQ(firstDifference(bankImage(*plugin, 0), before), "same");
    EXPECT_EQ(plugin->presetNames[0], "kept");
    EXPECT_EQ(plugin->presetFiles[0], "");
    EXPECT_EQ(plugin->presetFolderNames[0], "");
    if (c.message == nullptr) {
      EXPECT_TRUE(interaction.boxes.empty());
    } else {
      ASSERT_EQ(interaction.boxes.size(), 1u);
      EXPECT_EQ(interaction.boxes[0].text, c.message);
    }
  }
  interaction.boxes.clear();
  plugin->loadPreset(path("missing.hve").c_str(), 0, nullptr, 0);
  EXPECT_EQ(firstDifference(bankImage(*plugin, 0), before), "same");
  EXPECT_TRUE(interaction.boxes.empty());
}

TEST_F(PresetFiles, TheLoadDialogAsksInTheBanksFolderAndCancelOrEmptyLoadNothing) {
  auto source = makePlugin();
  editBank(*source, 1);
  writePresetFile(*source, dir.path() / "Strings.hvs", 1);
  writeSetting("presetpath1", dir.path().c_str());

  auto plugin = makePlugin();
  settle(*plugin);
  const std::vector<uint32_t> before = bankImage(*plugin, 1);
  interaction.selectionAnswers = {std::nullopt, std::string("EMPTY"), path("Strings.hvs")};
  plugin->loadPreset(nullptr, 1, "hvs", 0);
  plugin->loadPreset(nullptr, 1, "hvs", 0);
  EXPECT_EQ(firstDifference(bankImage(*plugin, 1), before), "same");
  EXPECT_EQ(plugin->presetNames[1], "default");

  plugin->loadPreset(nullptr, 1, "hvs", 0);
  EXPECT_EQ(plugin->presetNames[1], "Strings");
  source->presetNames[1] = "Strings";
  EXPECT_EQ(firstDifference(bankImage(*plugin, 1), bankImage(*source, 1)), "same");

  ASSERT_EQ(interaction.selections.size(), 3u);
  expectAsked(interaction.selections[0], win::kSelectFileLoad, "Choose a file to load", dir.path().string(), "hvs");
  EXPECT_TRUE(interaction.boxes.empty());
}

TEST_F(PresetFiles, TheSaveDialogStartsInTheSaveFolderAndHoldsTheKeyboard) {
  writeSetting("presetsavepath0", dir.path().c_str());
  auto plugin = makePlugin();
  bool keyboardWhileAsked = false;
  interaction.whileSelecting = [&](const win::FileSelectionRequest&) {
    keyboardWhileAsked = plugin->editorWantsKeyboard();
  };
  interaction.selectionAnswers = {std::nullopt, std::string("EMPTY"), path("Mine.hve")};
  EXPECT_FALSE(plugin->savePreset(nullptr, 0, nullptr));
  EXPECT_FALSE(plugin->savePreset(nullptr, 0, nullptr));
  EXPECT_FALSE(fs::exists(path("EMPTY")));
  EXPECT_EQ(plugin->presetNames[0], "default");

  const std::vector<uint32_t> saved = bankImage(*plugin, 0);
  EXPECT_TRUE(plugin->savePreset(nullptr, 0, nullptr));
  EXPECT_EQ(firstDifference(wordsOf(readFile(path("Mine.hve"))), saved), "same");
  EXPECT_EQ(plugin->presetNames[0], "Mine");
  EXPECT_TRUE(keyboardWhileAsked);
  EXPECT_FALSE(plugin->editorWantsKeyboard());

  ASSERT_EQ(interaction.selections.size(), 3u);
  expectAsked(interaction.selections[0], win::kSelectFileSave, "Choose a file to save", dir.path().string(), "hve");
}

TEST_F(PresetFiles, AFailedSaveSaysSoAndKeepsTheOldFileAndTheNames) {
  auto plugin = makePlugin();
  const std::string missingFolder = path("no/such/folder/x.hve");
  EXPECT_FALSE(plugin->savePreset(missingFolder.c_str(), 0, nullptr));
  ASSERT_EQ(interaction.boxes.size(), 1u);
  EXPECT_EQ(interaction.boxes[0].text, "saving preset to " + missingFolder + " failed");

  writeFile(path("old.hve"), "old content");
  {
    testing_support::FileSizeLimit fullDisk(16);
    ASSERT_TRUE(fullDisk.active());
    EXPECT_FALSE(plugin->savePreset(path("old.hve").c_str(), 0, nullptr));
  }
  EXPECT_EQ(readFile(path("old.hve")), "old content");
  ASSERT_EQ(interaction.boxes.size(), 2u);
  EXPECT_EQ(interaction.boxes[1].text, "saving preset to " + path("old.hve") + " failed");
  EXPECT_EQ(plugin->presetNames[0], "default");
}

TEST_F(PresetFiles, EveryNewPluginStartsFromTheDefaultPresetOfItsPresetFolder) {
  auto source = makePlugin();
  editBothBanks(*source);
  source->presetNames[0] = "default";
  writePresetFile(*source, dir.path() / "default.hve");
  writeSetting("presetpath0", dir.path().c_str());

  auto plugin = makePlugin();
  EXPECT_EQ(firstDifference(bankImage(*plugin, 0), bankImage(*source, 0)), "same");
  EXPECT_EQ(plugin->presetNames, source->presetNames);
  EXPECT_EQ(plugin->presetFiles[0], (dir.path() / "default.hve").string());
  EXPECT_TRUE(interaction.boxes.empty());
}

}  // namespace

namespace {

// A name typed without the bank's extension is saved with it, so the
// folder's listing finds it; one typed with it, in any case, is kept.
TEST_F(PresetFiles, ASavedNameGetsItsBanksExtensionOnce) {
  auto plugin = makePlugin();
  const struct {
    int bank;
    const char* extension;
    const char* typed;
    const char* saved;
    const char* name;
  } cases[] = {
      {0, nullptr, "Typed", "Typed.hve", "Typed"},
      {0, nullptr, "Kept.hve", "Kept.hve", "Kept"},
      {0, nullptr, "Upper.HVE", "Upper.HVE", "Upper"},
      {1, "hvs", "Bass", "Bass.hvs", "Bass"},
      {1, "hvs", "Bass.hve", "Bass.hve.hvs", "Bass.hve"},
  };
  for (const auto& c : cases) {
    interaction.selectionAnswers = {path(c.typed)};
    const std::vector<uint32_t> image = bankImage(*plugin, c.bank);
    ASSERT_TRUE(plugin->savePreset(nullptr, c.bank, c.extension)) << c.typed;
    EXPECT_EQ(firstDifference(wordsOf(readFile(path(c.saved))), image), "same") << c.saved;
    EXPECT_EQ(plugin->presetNames[static_cast<std::size_t>(c.bank)], c.name);
  }
  EXPECT_FALSE(fs::exists(path("Typed")));
  EXPECT_FALSE(fs::exists(path("Kept.hve.hve")));

  // Read back from the folder's listing: the typed name is there under its extension.
  writeSetting("presetpath0", dir.path().c_str());
  plugin->presetNames[0] = "Kept";
  plugin->loadNextPreset(0);
  EXPECT_EQ(plugin->presetNames[0], "Typed");
  EXPECT_TRUE(interaction.boxes.empty());
}

}  // namespace
