// pelkor-host edit on a display of the test's own (Xvfb): the window
// "Pelkor" as the X server shows it, after a click made through the server
// (XTest), against screenshot's picture of the same state and click; closing
// the window ends the run and writes the MIDI file of what played.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/pelkor-host/HostProgram.h"
#include "tests/apps/pelkor-host/WindowPictures.h"
#include "tests/apps/pelkor-host/XDisplay.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Inside SDL and the X libraries nothing is ours to free (see the README).
std::string leakSuppressions() { return std::string("LSAN_OPTIONS=suppressions=") + PELKOR_LSAN_SUPPRESSIONS; }

// The regions of the window that do not move while the plug-in plays (the
// step cursors, the track meters over the selector knob, the note indicator
// lit by the held key and track 1's on/off button, which the pattern's
// stored switch sets once it plays, do): the top bar, the info line, the
// right-hand panel above and below the indicator's row, the lanes' left
// edge around the meters and the button, and the bottom row.
struct Region {
  int left, top, right, bottom;
};
constexpr Region kStillRegions[] = {
    {0, 0, 1000, 40},   {537, 24, 747, 35},  {789, 49, 995, 94},  {789, 110, 995, 370},
    {0, 40, 170, 480},  {55, 480, 135, 640}, {150, 480, 170, 640}, {135, 504, 150, 640}, {0, 660, 800, 702},
};

TEST(Edit, TheWindowOnADisplayShowsWhatScreenshotShowsAndClosingItWritesWhatPlayed) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.failure().empty()) << display.failure();
  TempDir folder;
  constexpr int kX = 500;
  constexpr int kY = 400;

  // Screenshot's picture of the same state and click first, so that the
  // live window is compared as soon as it shows it.
  const host_program::HostRun shot =
      host_program::runHost(folder, {"screenshot", "--png", "shot.png", "--click", std::to_string(kX) + "," + std::to_string(kY)});
  ASSERT_EQ(shot.status, 0) << shot.err;
  const window_pictures::Picture expected = window_pictures::readPng(folder.file("shot.png"));
  ASSERT_EQ(expected.width, 1000);

  // The X11 driver, whatever the environment names (a desktop's Wayland
  // session is not the test's display).
  testing_support::BackgroundProgram edit(
      PELKOR_HOST_PROGRAM, folder.path().string(), {"edit", "--midi", "live.mid"},
      {"DISPLAY=" + display.name(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", leakSuppressions()});
  testing_support::XClient x(display.name());
  ASSERT_TRUE(x.connected());
  const unsigned long window = x.findWindow("Pelkor", 60.0);
  ASSERT_NE(window, 0u) << edit.errors();

  // Drawn once the background is there (the window starts black).
  window_pictures::Picture shown;
  const auto drawnBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    shown = x.capture(window);
    if (shown.width == 1000 && shown.height == 702 && shown.at(5, 5) != CColor{0, 0, 0, 255}) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < drawnBy);
  ASSERT_EQ(shown.width, 1000);
  ASSERT_EQ(shown.height, 702);
  x.click(window, kX, kY);

  // A loaded machine may take a while to handle the click and draw: the
  // regions are compared until they match, for at most a minute.
  const auto largestDifferences = [&] {
    std::vector<int> differences;
    for (const Region& r : kStillRegions) {
      differences.push_back(window_pictures::largestDifference(shown, expected, r.left, r.top, r.right, r.bottom));
    }
    return differences;
  };
  const auto within = [](const std::vector<int>& differences) {
    for (int d : differences) {
      if (d > 2) return false;
    }
    return true;
  };
  std::vector<int> differences;
  const auto matchedBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shown = x.capture(window);
    differences = largestDifferences();
  } while (!within(differences) && std::chrono::steady_clock::now() < matchedBy);
  for (std::size_t i = 0; i < differences.size(); ++i) {
    const Region& r = kStillRegions[i];
    EXPECT_LE(differences[i], 2) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }

  x.requestClose(window);
  EXPECT_EQ(edit.wait(60.0), 0) << edit.errors();

  // What played from bar 1 is the default pattern: the notes a render of the
  // same start plays, as far as the live run went.
  const auto live = host_program::readMidi(folder.file("live.mid"));
  ASSERT_TRUE(live.has_value());
  const host_program::Rendered reference = host_program::renderAndRead(folder, {"--seconds", "30"});
  const auto liveNotes = host_program::notesOf(*live);
  const auto referenceNotes = host_program::notesOf(reference.midi);
  ASSERT_FALSE(liveNotes.empty()) << "the run played";
  ASSERT_LE(liveNotes.size(), referenceNotes.size());
  for (std::size_t i = 0; i < liveNotes.size(); ++i) {
    EXPECT_EQ(liveNotes[i].tick, referenceNotes[i].tick) << i;
    EXPECT_EQ(liveNotes[i].key, referenceNotes[i].key) << i;
  }
}

TEST(Edit, WithoutADisplayItFailsClearly) {
  TempDir folder;
  const host_program::HostRun run =
      host_program::runHost(folder, {"edit", "--midi", "live.mid"}, "DISPLAY= WAYLAND_DISPLAY= " + leakSuppressions());
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("live.mid")));
}

}  // namespace
