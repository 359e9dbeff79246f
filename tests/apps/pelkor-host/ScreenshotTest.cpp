// pelkor-host screenshot: the editor as a host shows it, headless, written
// as a PNG after scripted mouse events; the state and values it leaves.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/vstgui/CBitmap.h"
#include "tests/apps/pelkor-host/HostProgram.h"
#include "tests/apps/pelkor-host/WindowPictures.h"
#include "tests/support/TempDir.h"

namespace {

using host_program::runHost;
using testing_support::TempDir;

TEST(Screenshot, TheDefaultWindowShowsTheSequencersStepCursorAndTwoRunsWriteTheSameFile) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "a.png"}).status, 0);
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "b.png"}).status, 0);
  const window_pictures::Picture picture = window_pictures::readPng(folder.file("a.png"));
  ASSERT_EQ(picture.width, 1000);
  ASSERT_EQ(picture.height, 702);
  EXPECT_TRUE(window_pictures::showsBitmap(picture, 172, 54, CBitmap(1085)));
  EXPECT_EQ(testing_support::readFile(folder.file("a.png")), testing_support::readFile(folder.file("b.png")));
}

TEST(Screenshot, PageOneShowsTheSynthesizerPanel) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "synth.png", "--page", "1"}).status, 0);
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "settings.png", "--page", "2"}).status, 0);
  const CBitmap panel(1101);
  // The page's knobs and menu lie on the panel: its top rows show it alone.
  EXPECT_TRUE(window_pictures::showsFrame(window_pictures::readPng(folder.file("synth.png")), 789, 49, panel, 0, 7));
  EXPECT_FALSE(window_pictures::showsBitmap(window_pictures::readPng(folder.file("settings.png")), 789, 49, panel));
}

TEST(Screenshot, ValuesOutListsTheParametersWithTheirNames) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "a.png", "--values-out", "values.txt", "--track", "3"}).status, 0);
  const std::vector<std::string> lines = host_program::linesOf(testing_support::readFile(folder.file("values.txt")));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "0\tRoot_Key\t0.5");
  EXPECT_LT(lines.size(), 586u) << "only indices with a descriptor";
  // --track 3 set the selector (80) to the middle of its third eighth.
  const auto track = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("80\t", 0) == 0; });
  ASSERT_NE(track, lines.end());
  EXPECT_EQ(track->substr(track->rfind('\t') + 1), "0.3125");
}

TEST(Screenshot, BadOptionsAreUsageErrors) {
  TempDir folder;
  const std::vector<std::vector<std::string>> lines = {
      {"screenshot"},
      {"screenshot", "--png", "a.png", "--click", "10"},
      {"screenshot", "--png", "a.png", "--click", "1000,5"},
      {"screenshot", "--png", "a.png", "--click", "5,702"},
      {"screenshot", "--png", "a.png", "--click", "5,5,x"},
      {"screenshot", "--png", "a.png", "--click", "5,5,rm"},
      {"screenshot", "--png", "a.png", "--click", "5,5,ss"},
      {"screenshot", "--png", "a.png", "--drag", "1,2,3"},
      {"screenshot", "--png", "a.png", "--wheel", "1,2,0"},
      {"screenshot", "--png", "a.png", "--wheel", "1,2,3,s"},
      {"screenshot", "--png", "a.png", "--page", "3"},
      {"screenshot", "--png", "a.png", "--track", "9"},
      {"screenshot", "--png", "a.png", "--idle", "-1"},
      {"screenshot", "--png", "a.png", "--wav", "a.wav"},
      {"screenshot", "--png", "a.png", "--midi-in", "3C 64"},
      {"screenshot", "--png", "a.png", "--midi-in", "90 3C 64 01"},
      {"screenshot", "--png", "a.png", "--midi-in", "90 80"},
      {"screenshot", "--png", "a.png", "--midi-in", "903C"},
      {"screenshot", "--png", "a.png", "--midi-in", "90 3G"},
      {"screenshot", "--png", "a.png", "--midi-in", ""},
      {"screenshot", "--png", "a.png", "--answer", ""},
      {"render", "--answer", "a.hve"},
      {"edit", "--png", "a.png"},
      {"edit", "--midi", "-"},
  };
  for (const auto& line : lines) {
    const host_program::HostRun run = runHost(folder, line);
    EXPECT_EQ(run.status, 2) << line.back() << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("a.png")));
}

TEST(Screenshot, AnUnwritablePictureFailsAndLeavesNoFile) {
  TempDir folder;
  const host_program::HostRun run = runHost(folder, {"screenshot", "--png", "missing/a.png", "--values-out", "v.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("missing/a.png"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("v.txt"))) << "no output when one fails";
}

TEST(Screenshot, EventsReachTheWindowAndTheSessionKeepsWhatTheyChanged) {
  // Every kind of event, with modifiers, runs through the window; the session is written.
  TempDir folder;
  const host_program::HostRun run =
      runHost(folder, {"screenshot", "--png", "a.png", "--click", "500,400,r", "--drag", "10,10,40,30,s",
                       "--wheel", "100,100,-2", "--idle", "1", "--session-out", "s.bin"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GT(std::filesystem::file_size(folder.file("s.bin")), 56u);
  EXPECT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--session-in", "s.bin"}).status, 0);
}

TEST(Screenshot, AMidiPacketReachesThePlugInsInputBeforeTheNextBlock) {
  // E1 at the input starts the default pattern: the sequencer's step cursor leaves step 1.
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "still.png", "--notes", "30", "--idle", "250"}).status, 0);
  const host_program::HostRun run =
      runHost(folder, {"screenshot", "--png", "played.png", "--notes", "30", "--midi-in", "90 28 64", "--idle", "250"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CBitmap cursor(1085);
  EXPECT_TRUE(window_pictures::showsBitmap(window_pictures::readPng(folder.file("still.png")), 172, 54, cursor));
  EXPECT_FALSE(window_pictures::showsBitmap(window_pictures::readPng(folder.file("played.png")), 172, 54, cursor));
}

}  // namespace
