// The two preset menus: their folders' presets by sub-folder, a choice that
// loads, the commands, the category's extension, a missing folder setting.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/editor/window/WindowSectionRig.h"
#include "host/AdapterIdentity.h"
#include "tests/support/EmptySettings.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchSettingsFolder.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"
#include "widgets/controls/HvOptionMenu.h"
#include "widgets/controls/HvOptionMenuEntryInfo.h"

namespace editor_tests {
namespace {

std::string entryText(const HvOptionMenu* menu, long index) {
  char text[64] = "";
  return menu->getEntry(index, text, sizeof text) ? text : "<none>";
}

class PresetMenuSection : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::startWithEmptySettings();
    std::filesystem::create_directories(folder.file("Bass"));
    testing_support::writeSetting("presetpath0", folder.path().c_str());
    testing_support::writeSetting("presetpath1", folder.path().c_str());
    w = std::make_unique<WindowSectionRig>();
    // Presets of distinct synthesizer levels, then the menus list them again.
    save("Bass/a.hve", 0.2f, 0);
    save("Bass/b.hve", 0.4f, 0);
    save("c.hve", 0.6f, 0);
    save("Bass/s.hvs", 0.8f, 1);
    w->editor().refreshPresetMenus(0, "hve");
    w->editor().refreshPresetMenus(1, "hvs");
    w->client().setParameter(17, 0.0f);
  }
  void save(const char* name, float level, int bank) {
    w->client().setParameter(17, level);
    ASSERT_TRUE(w->client().savePreset(folder.file(name).c_str(), bank, bank == 0 ? "hve" : "hvs"));
  }
  HvOptionMenu* bass(HvOptionMenu* menu) { return menu->entryAt(3)->subMenu; }

  testing_support::ScratchSettingsFolder settings;
  testing_support::TempDir folder;
  testing_support::ScriptedInteraction ui;
  std::unique_ptr<WindowSectionRig> w;
};

TEST_F(PresetMenuSection, TheMenuListsItsFolderBySubFolderAndAChoiceLoads) {
  auto* menu = w->as<HvOptionMenu>(466);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(w->editor().controls().presetMenus[0], menu);
  ASSERT_EQ(menu->getNbEntries(), 4);
  EXPECT_EQ(entryText(menu, 0), "Save Preset");
  EXPECT_EQ(entryText(menu, 1), "Load Preset");
  EXPECT_EQ(entryText(menu, 2), "--Presets--");
  EXPECT_EQ(entryText(menu, 3), "Bass");
  HvOptionMenu* sub = bass(menu);
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->getNbEntries(), 2) << "no synthesizer preset, no file of the folder itself";
  EXPECT_EQ(entryText(sub, 0), "a");
  EXPECT_EQ(entryText(sub, 1), "b");

  sub->setValue(1.0f);
  menu->valueChanged(sub);
  EXPECT_EQ(w->client().getParameter(17), 0.4f);
  EXPECT_EQ(w->client().presetNames[0].get(), "b");
  w->rig().idle();
  EXPECT_EQ(w->editor().presetNameCopy(0), "b") << "what the closed menu shows";
  EXPECT_EQ(ui.selections.size(), 0u) << "no dialog for a chosen file";
}

TEST_F(PresetMenuSection, ThePickedPresetIsWhatTheSavedSessionPlays) {
  auto* menu = w->as<HvOptionMenu>(466);
  HvOptionMenu* sub = bass(menu);
  sub->setValue(1.0f);
  menu->valueChanged(sub);
  ASSERT_EQ(w->client().presetNames[0].get(), "b");
  ASSERT_EQ(w->rig().hosted().saveChunkToFile(kSessionChunkId, folder.file("session.bin")), "");
  const auto render = [&](const std::vector<std::string>& state, const std::string& name) {
    std::vector<std::string> arguments{"render", "--quiet", "--seconds", "1", "--notes", "E1", "--wav", name + ".wav",
                                       "--midi", name + ".mid"};
    arguments.insert(arguments.end(), state.begin(), state.end());
    const testing_support::ProgramRun run = testing_support::runProgram(PELKOR_HOST_PROGRAM, folder, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
  };
  render({"--session-in", "session.bin"}, "session");
  render({"--preset", folder.file("Bass/b.hve")}, "preset");
  render({}, "plain");
  const std::string session = testing_support::readFile(folder.file("session.wav"));
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(session, testing_support::readFile(folder.file("preset.wav")));
  EXPECT_NE(session, testing_support::readFile(folder.file("plain.wav"))) << "the preset's level is not the default's";
  EXPECT_EQ(testing_support::readFile(folder.file("session.mid")), testing_support::readFile(folder.file("preset.mid")));
}

TEST_F(PresetMenuSection, SaveListsTheNewFileAndACancelledLoadChangesNothing) {
  auto* menu = w->as<HvOptionMenu>(466);
  ui.selectionAnswers.push_back(folder.file("Bass/new.hve"));
  menu->setValue(0.0f);
  w->editor().valueChanged(menu);
  ASSERT_EQ(bass(menu)->getNbEntries(), 3);
  EXPECT_EQ(entryText(bass(menu), 2), "new");

  w->client().setParameter(17, 0.9f);
  menu->setValue(1.0f);
  w->editor().valueChanged(menu);
  EXPECT_EQ(ui.selections.size(), 2u);
  EXPECT_EQ(w->client().getParameter(17), 0.9f);
}

TEST_F(PresetMenuSection, SynthesizerPresetsAreOnlyInTheirMenuOnTheirPage) {
  auto* synth = w->as<HvOptionMenu>(515);
  ASSERT_NE(synth, nullptr);
  EXPECT_EQ(w->editor().controls().presetMenus[1], synth);
  ASSERT_EQ(synth->getNbEntries(), 4);
  ASSERT_EQ(bass(synth)->getNbEntries(), 1);
  EXPECT_EQ(entryText(bass(synth), 0), "s");
  EXPECT_EQ(synth->getGroupNumber(), 2);
  EXPECT_FALSE(synth->isVisibleOnPage()) << "the first window shows the settings page";
  EXPECT_TRUE(w->control(466)->isVisibleOnPage());
}

TEST_F(PresetMenuSection, TheNextArrowLoadsTheFollowingPresetOnItsRelease) {
  auto* menu = w->as<HvOptionMenu>(466);
  HvOptionMenu* sub = bass(menu);
  sub->setValue(0.0f);
  menu->valueChanged(sub);
  ASSERT_EQ(w->client().presetNames[0].get(), "a");
  w->rig().idle();  // the menu shows "a"
  w->rig().press(515, 30);
  EXPECT_EQ(w->client().presetNames[0].get(), "a") << "not on the press";
  w->rig().release(515, 30);
  EXPECT_EQ(w->client().presetNames[0].get(), "b");
  EXPECT_EQ(w->client().getParameter(17), 0.4f);
}

TEST(PresetMenuWithoutFolder, KeepsItsCommandEntriesOnly) {
  testing_support::ScratchSettingsFolder settings;
  testing_support::startWithEmptySettings();
  WindowSectionRig w;
  ASSERT_EQ(testing_support::settingText("presetpath0"), "<missing>");
  auto* menu = w.as<HvOptionMenu>(466);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getNbEntries(), 3);
  EXPECT_EQ(entryText(menu, 2), "--Presets--");
}

}  // namespace
}  // namespace editor_tests
