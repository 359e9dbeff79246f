// The window's whole paths through screenshot's input options, beside
// ScreenshotInputTest: a controller learned through the MIDI-learn menu and
// sent with --midi-in, and the preset menu's load and save dialogs with and
// without --answer, and a per-pattern value set for the screenshot saved and
// loaded back through them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// A right click on the root key opens the MIDI-learn menu at the click; its two rows.
const std::vector<std::string> kLearnRootKey = {"--click", "35,102,r", "--click", "55,115"};
const std::vector<std::string> kClearRootKey = {"--click", "35,102,r", "--click", "55,129"};
// The preset menu in the top bar, and its first two rows.
const std::vector<std::string> kSavePreset = {"--click", "410,30", "--click", "420,55"};
const std::vector<std::string> kLoadPreset = {"--click", "410,30", "--click", "420,69"};

std::vector<std::string> screenshot(std::vector<std::string> events) {
  events.insert(events.begin(), {"screenshot", "--png", "a.png", "--values-out", "values.txt"});
  return events;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stored value of `index` that --values-out listed, as written.
std::string valueOf(const TempDir& folder, int index) {
  const std::string prefix = std::to_string(index) + "\t";
  for (const std::string& line : linesOf(readFile(folder.file("values.txt")))) {
    if (line.rfind(prefix, 0) == 0) return line.substr(line.rfind('\t') + 1);
  }
  return "none";
}

// Per-user settings in `store` whose preset folder is `folder`'s P (made here);
// the environment assignment that points the host at them.
std::string presetFolderSettings(const TempDir& folder, const TempDir& store) {
  std::filesystem::create_directories(folder.file("P"));
  writeFile(store.file("Pelkor.settings"), "sz \"presetpath0\" \"" + folder.file("P") + "/\"\n");
  return "PELKOR_CONFIG_DIR=" + shellQuoted(store.path().string());
}

TEST(WindowInput, ALearnedControllerDrivesTheRootKeyUntilItIsCleared) {
  TempDir folder;
  HostRun run = runHost(folder, screenshot(kLearnRootKey + std::vector<std::string>{"--midi-in", "B0 10 7F"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(valueOf(folder, 0), "1");

  run = runHost(folder, screenshot(kLearnRootKey + std::vector<std::string>{"--midi-in", "B0 10 7F"} + kClearRootKey +
                                   std::vector<std::string>{"--midi-in", "B0 10 00"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(valueOf(folder, 0), "1") << "cleared: the controller moves nothing";

  run = runHost(folder, screenshot({"--midi-in", "B0 10 00"}));
  EXPECT_EQ(valueOf(folder, 0), "0.5") << "never learned";
}

TEST(WindowInput, ThePresetMenusDialogsTakeTheAnswerAndAreCancelledWithoutOne) {
  TempDir folder;
  TempDir store;
  std::filesystem::create_directories(folder.file("P/Bass"));
  const std::string inStore = presetFolderSettings(folder, store);
  const std::string saved = folder.file("P/Bass/new.hve");

  HostRun run = runHost(folder, screenshot({"--set", "Synth_Level=0.25"}) + kSavePreset, inStore);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(saved)) << "cancelled";

  run = runHost(folder, screenshot({"--set", "Synth_Level=0.25", "--answer", saved}) + kSavePreset, inStore);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(std::filesystem::exists(saved));

  run = runHost(folder, screenshot({"--answer", saved}) + kLoadPreset, inStore);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(valueOf(folder, 17), "0.25") << "loaded from the answered path";
  run = runHost(folder, screenshot({}) + kLoadPreset, inStore);
  EXPECT_EQ(valueOf(folder, 17), "0.529900014") << "cancelled: the knob's first value stays";
}

// A screenshot without --seconds holds no key, so its editor shows pattern 0:
// a per-pattern value set for it lands there, is shown, saved and loaded back.
TEST(WindowInput, APerPatternValueSetForAScreenshotIsShownSavedAndLoadedBack) {
  TempDir folder;
  TempDir store;
  const std::string inStore = presetFolderSettings(folder, store);
  const std::string saved = folder.file("P/root.hve");

  HostRun run = runHost(folder, screenshot({"--set", "Root_Key=1", "--answer", saved}) + kSavePreset, inStore);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(valueOf(folder, 0), "1");

  run = runHost(folder, screenshot({"--answer", saved}) + kLoadPreset, inStore);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(valueOf(folder, 0), "1") << "the menu's load";
  run = runHost(folder, screenshot({"--preset", saved}), inStore);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(valueOf(folder, 0), "1") << "--preset";
}

}  // namespace
}  // namespace host_program
