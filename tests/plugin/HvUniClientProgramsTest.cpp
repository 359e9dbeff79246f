// The host's programs over the preset library: stepping past a folder's
// ends, the current program, and program names cut to the host's buffer.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/PresetFolderLibrary.h"
#include "platform/vst/VstOpcodes.h"
#include "plugin/HvUniClient.h"
#include "tests/foundation/ChunkFileImages.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/PresetFileRig.h"
#include "tests/support/ScriptedVstHost.h"
#include "tests/support/TempDir.h"

namespace {

using chunk_files::emptyStateFile;
using testing_support::TempDir;
using testing_support::writeSetting;

class PluginPrograms : public testing_support::PluginModelTest {
 protected:
  void addPreset(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(root.path() / folder);
    testing_support::writeFile((root.path() / folder / (name + ".hve")).string(), emptyStateFile());
  }

  /** A plug-in over the preset root, attached to the host; it outlives the host. */
  HvUniClient* attachedPlugin() {
    writeSetting("presetpath0", root.path().c_str());
    attached_ = makePlugin(testing_support::ScriptedVstHost::callback());
    host.attach(attached_->getAeffect());
    return attached_.get();
  }

  /** The same over the folders "A" (two presets) and "B" (one). */
  HvUniClient* pluginOverTwoFolders() {
    addPreset("A", "a1");
    addPreset("A", "a2");
    addPreset("B", "b1");
    return attachedPlugin();
  }

  int program() { return static_cast<int>(host.dispatch(effGetProgram)); }
  void setProgram(int program) { host.dispatch(effSetProgram, 0, program); }

  TempDir root;
  std::unique_ptr<HvUniClient> attached_;
  testing_support::ScriptedVstHost host;
};

TEST_F(PluginPrograms, ConstructionScansThePresetRootInNameOrder) {
  auto plugin = pluginOverTwoFolders();
  ASSERT_NE(plugin->presetLibrary, nullptr);
  ASSERT_EQ(plugin->presetLibrary->folderCount(), 2);
  EXPECT_EQ(plugin->presetLibrary->folderAt(0)->name, "A");
  EXPECT_EQ(plugin->currentPresetFolder.load(), 0);
  EXPECT_EQ(plugin->presetCountInCurrentFolder(), 2);
  EXPECT_EQ(program(), 0);
  EXPECT_EQ(host.programName().text, "default");
}

TEST_F(PluginPrograms, SteppingPastAFoldersEndsMovesAcrossFolders) {
  auto plugin = pluginOverTwoFolders();
  const struct {
    int select;
    int folder;
    int program;
    const char* name;
  } steps[] = {
      {1, 0, 1, "a2"},   // within folder 0
      {2, 1, 0, "b1"},   // past its end: the next folder's first preset
      {1, 0, 0, "a1"},   // past the last folder's end: folder 0, preset 0
      {-1, 1, 0, "b1"},  // back past folder 0's start: the last preset of the last folder
      {-1, 0, 1, "a2"},  // back past a later folder's start: the last preset of the one before
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.select);
    setProgram(step.select);
    EXPECT_EQ(plugin->currentPresetFolder.load(), step.folder);
    EXPECT_EQ(program(), step.program);
    EXPECT_EQ(plugin->presetNames[0], step.name);
  }
  EXPECT_EQ(plugin->presetCountInCurrentFolder(), 2);
}

TEST_F(PluginPrograms, SelectingAProgramLoadsItsPresetAndNamesItsFolder) {
  for (const char* name : {"a1", "a2"}) {
    auto writer = makePlugin();
    writer->setParameter(0, name[1] == '1' ? 0.25f : 0.5f);  // the root key
    writer->presetNames[0] = name;
    testing_support::writePresetFile(*writer, root.path() / "A" / (std::string(name) + ".hve"));
  }
  HvUniClient* plugin = attachedPlugin();

  setProgram(1);
  EXPECT_EQ(plugin->storedValue(0), 0.5f);
  EXPECT_EQ(plugin->presetNames[0], "a2");
  EXPECT_EQ(plugin->presetFolderNames[0], "A");
  EXPECT_EQ(plugin->presetFiles[0], (root.path() / "A" / "a2.hve").string());

  // The library holds its presets in memory; the folder search looks on disk.
  std::filesystem::remove(root.path() / "A" / "a1.hve");
  setProgram(0);
  EXPECT_EQ(plugin->storedValue(0), 0.25f);
  EXPECT_EQ(plugin->presetNames[0], "a1");
  EXPECT_EQ(plugin->presetFolderNames[0], ":-(");
}

TEST_F(PluginPrograms, SelectingTheCurrentProgramDoesNothing) {
  auto plugin = pluginOverTwoFolders();
  setProgram(1);
  plugin->presetNames[0] = "kept";
  setProgram(1);
  EXPECT_EQ(plugin->presetNames[0], "kept");
  EXPECT_EQ(plugin->currentPresetFolder.load(), 0);
}

TEST_F(PluginPrograms, ProgramNamesComeFromTheCurrentFolderExceptForProgramZero) {
  auto plugin = pluginOverTwoFolders();
  plugin->presetNames[0] = "current";
  EXPECT_EQ(host.programName().text, "current");  // program 0 names the current preset
  EXPECT_EQ(host.programNameIndexed(0, 1).text, "a2");
  EXPECT_EQ(host.programNameIndexed(0, 0).text, "a1");
  EXPECT_EQ(host.programNameIndexed(0, -1).text, "current");
  const auto absent = host.programNameIndexed(0, 7);
  EXPECT_EQ(absent.text, "empty");
  EXPECT_EQ(absent.answer, 1);
  setProgram(1);
  EXPECT_EQ(host.programName().text, "a2");
}

TEST_F(PluginPrograms, LongNamesReachTheHostCutToItsBuffer) {
  const std::string longFile(200, 'f');
  addPreset("A", longFile);
  HvUniClient* plugin = attachedPlugin();

  const auto indexed = host.programNameIndexed(0, 0);
  EXPECT_EQ(indexed.text, longFile.substr(0, 64));
  EXPECT_TRUE(indexed.guardsIntact);

  plugin->presetNames[0] = std::string(300, 'n');
  const auto current = host.programName();
  EXPECT_EQ(current.text, std::string(64, 'n'));
  EXPECT_TRUE(current.terminated);
  EXPECT_TRUE(current.guardsIntact);
}

TEST_F(PluginPrograms, WithoutPresetsSelectionStaysInFolderZeroAndLoadsNothing) {
  HvUniClient* plugin = attachedPlugin();  // an empty root
  ASSERT_NE(plugin->presetLibrary, nullptr);
  EXPECT_EQ(plugin->presetLibrary->folderCount(), 0);
  for (int select : {5, -1, 3}) {
    setProgram(select);
    EXPECT_EQ(plugin->currentPresetFolder.load(), 0) << select;
    EXPECT_EQ(program(), 0) << select;
    EXPECT_EQ(plugin->presetNames[0], "default") << select;
  }
  EXPECT_EQ(plugin->presetCountInCurrentFolder(), 0);
  EXPECT_EQ(host.programName().text, "default");
}

}  // namespace
