// The per-user settings under pelkor-host: a run reads them and works on a
// private copy, so that nothing it sets changes a later run, unless it is
// told to save them; a control the plug-in keeps there says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Every file of `folder` with its bytes.
std::map<std::string, std::string> contentOf(const TempDir& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    files[entry.path().filename().string()] = readFile(entry.path().string());
  }
  return files;
}

TEST(PelkorHostSettings, ARunLeavesTheUsersSettingsAsTheyWereUnlessToldToSaveThem) {
  TempDir work;
  TempDir store;
  const std::string inStore = "PELKOR_CONFIG_DIR=" + shellQuoted(store.path().string());
  auto sessionAfter = [&](std::vector<std::string> options) {
    options.insert(options.begin(), {"render", "--seconds", "0.1", "--session-out", "run.ses"});
    const HostRun run = runHost(work, options, inStore);
    EXPECT_EQ(run.status, 0) << run.err;
    return std::pair{readFile(work.file("run.ses")), run.err};
  };
  const std::string untouched = sessionAfter({"--quiet"}).first;
  EXPECT_TRUE(contentOf(store).empty()) << "no settings file made for the user";

  const auto [changed, told] = sessionAfter({"--set", "All_Mods_Off=0"});
  EXPECT_NE(changed, untouched) << "the run plays with it";
  EXPECT_NE(told.find("pelkor-host: --set All_Mods_Off=0: All_Mods_Off is a per-user setting of the plug-in; not saved"),
            std::string::npos)
      << told;
  EXPECT_EQ(sessionAfter({"--quiet"}).first, untouched) << "the next run does not";
  EXPECT_TRUE(contentOf(store).empty());

  const auto quiet = sessionAfter({"--set", "All_Mods_Off=0", "--at", "0.05:All_Mods_Off=1", "--quiet"});
  EXPECT_EQ(quiet.second, "") << "nothing told under --quiet";

  const auto [saved, toldSaved] = sessionAfter({"--set", "All_Mods_Off=0", "--save-settings"});
  EXPECT_NE(toldSaved.find("All_Mods_Off is a per-user setting of the plug-in; saved for later runs"), std::string::npos)
      << toldSaved;
  EXPECT_EQ(linesOf(toldSaved).size(), 2u) << "the summary and one note";
  EXPECT_FALSE(contentOf(store).empty());
  EXPECT_EQ(sessionAfter({"--quiet"}).first, saved) << "a later run starts from the saved setting";

  const auto before = contentOf(store);
  const HostRun params = runHost(work, {"params", "--set", "All_Mods_Off=1"}, inStore);
  EXPECT_EQ(params.status, 0);
  EXPECT_NE(params.out.find("All_Mods_Off\tOn"), std::string::npos);
  EXPECT_EQ(contentOf(store), before) << "params writes nothing back either";
}

}  // namespace
}  // namespace host_program
