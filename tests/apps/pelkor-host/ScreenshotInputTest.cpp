// pelkor-host screenshot's clicks, MIDI messages and its dialogs' answer as
// the window's sections take them: a pad click locks its pattern, a held note
// lights the input indicator, Save Preset writes the answered file.

#include <gtest/gtest.h>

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

TEST(ScreenshotInput, AMidiNoteLightsTheInputIndicatorUntilItIsReleased) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "on.png", "--midi-in", "90 3C 64"}).status, 0);
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "off.png", "--midi-in", "90 3C 64", "--midi-in", "80 3C 00"}).status,
            0);
  const CBitmap lamp(1096);
  EXPECT_TRUE(window_pictures::showsFrame(window_pictures::readPng(folder.file("on.png")), 834, 96, lamp, 1, 11));
  EXPECT_TRUE(window_pictures::showsFrame(window_pictures::readPng(folder.file("off.png")), 834, 96, lamp, 0, 11));
}

TEST(ScreenshotInput, APadClickLocksItsPatternAndASecondUnlocksIt) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "locked.png", "--click", "541,607"}).status, 0);
  ASSERT_EQ(runHost(folder, {"screenshot", "--png", "free.png", "--click", "541,607", "--click", "541,607"}).status, 0);
  const CBitmap pads(1062);
  EXPECT_TRUE(window_pictures::showsFrame(window_pictures::readPng(folder.file("locked.png")), 459, 589, pads, 20, 37))
      << "pad 5 locked";
  const window_pictures::Picture free = window_pictures::readPng(folder.file("free.png"));
  bool unlocked = false;
  for (int frame = 0; frame < 16; ++frame) unlocked = unlocked || window_pictures::showsFrame(free, 459, 589, pads, frame, 37);
  EXPECT_TRUE(unlocked);
}

TEST(ScreenshotInput, SavePresetWritesTheAnsweredFile) {
  TempDir folder;
  const std::string saved = folder.file("mine.hve");
  // The preset menu's list opens below the click; its first row is "Save Preset".
  const host_program::HostRun run =
      runHost(folder, {"screenshot", "--png", "a.png", "--answer", saved, "--click", "400,30", "--click", "420,58"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(saved));
}

}  // namespace
