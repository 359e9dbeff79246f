// Edits made with the mouse in the sequencer page are what the host program
// then plays from the saved session: a pitch step moves its notes, a muted
// step falls silent, every other step plays as in the plain render.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/AdapterIdentity.h"
#include "tests/editor/window/SectionProbes.h"
#include "tests/support/EditorRig.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SmfReader.h"
#include "tests/support/TempDir.h"
#include "widgets/views/HvTableView.h"

namespace editor_window_tests {
namespace {

using testing_support::EditorRig;

/** Note-on ticks and keys of a render, in order. */
using Notes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Notes renderNotes(testing_support::TempDir& folder, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments{"render", "--quiet", "--seconds", "2", "--notes", "E1", "--midi", "out.mid"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const testing_support::ProgramRun run = testing_support::runProgram(PELKOR_HOST_PROGRAM, folder, arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  Notes notes;
  if (const auto midi = testing_support::parseSmf(testing_support::readFile(folder.file("out.mid")))) {
    for (const auto& track : midi->tracks) {
      for (const auto& m : testing_support::channelMessages(track)) {
        if ((m[1] & 0xF0) == 0x90 && m[3] != 0) notes.emplace_back(m[0], m[2]);
      }
    }
  }
  return notes;
}

/** Keys per tick. */
std::map<std::uint32_t, std::vector<std::uint32_t>> byTick(const Notes& notes) {
  std::map<std::uint32_t, std::vector<std::uint32_t>> ticks;
  for (const auto& [tick, key] : notes) ticks[tick].push_back(key);
  return ticks;
}

/** Every note of `moved` at its plain tick, step 0's (the first) moved by `shift`, some others not moved. */
void expectStepZeroMoved(const Notes& plain, const Notes& moved, int shift) {
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(moved.size(), plain.size());
  int shifted = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(moved[i].first, plain[i].first) << i;
    const int by = static_cast<int>(moved[i].second) - static_cast<int>(plain[i].second);
    EXPECT_TRUE(by == 0 || by == shift) << i << ": " << by;
    if (by == shift) ++shifted;
  }
  EXPECT_EQ(static_cast<int>(moved[0].second) - static_cast<int>(plain[0].second), shift) << "step 0 plays first";
  EXPECT_GT(shifted, 0);
  EXPECT_LT(shifted, static_cast<int>(plain.size()));
}

/** No note of `muted` at step 0's (the first) tick; every other tick of it as in `plain`, most of them there. */
void expectStepZeroSilent(const Notes& plainNotes, const Notes& mutedNotes) {
  const auto plain = byTick(plainNotes);
  const auto muted = byTick(mutedNotes);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(muted.count(plain.begin()->first), 0u) << "step 0 is silent";
  for (const auto& [tick, keys] : muted) {
    const auto found = plain.find(tick);
    ASSERT_NE(found, plain.end()) << tick;
    EXPECT_EQ(found->second, keys) << tick;
  }
  EXPECT_GT(muted.size(), plain.size() / 2) << "only step 0's repetitions are silent";
}

TEST(SequencerWholePath, AClickOnPitchStepZeroMovesThatStepsNotesOnly) {
  EditorRig rig;
  playHoldingE1(rig);
  HvTableXY& lane = rig.plugin().sequencerLanes.pitchLane;
  ASSERT_EQ(rig.plugin().record(1).integerValue(), 0) << "a chromatic scale: degrees are semitones";
  const float before = EditorRig::laneRow(lane)[0];
  rig.click(180, 66);
  const float after = EditorRig::laneRow(lane)[0];
  const auto* view = dynamic_cast<HvTableView*>(rig.controlOf(397));
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(after, -12.0f + 24.0f * view->yToValue(66), 1.0f) << "the whole step under the mouse";
  const int shift = static_cast<int>(after - before);
  ASSERT_NE(shift, 0);

  testing_support::TempDir folder;
  ASSERT_EQ(rig.hosted().saveChunkToFile(kSessionChunkId, folder.file("session.bin")), "");
  expectStepZeroMoved(renderNotes(folder, {}), renderNotes(folder, {"--session-in", "session.bin"}), shift);
}

TEST(SequencerWholePath, AClickOnTheMuteRowSilencesThatStep) {
  EditorRig rig;
  playHoldingE1(rig);
  rig.click(181, 241);
  ASSERT_EQ(EditorRig::lineSteps(rig.plugin().sequencerLanes.muteLane)[0], 1.0f);

  testing_support::TempDir folder;
  ASSERT_EQ(rig.hosted().saveChunkToFile(kSessionChunkId, folder.file("session.bin")), "");
  expectStepZeroSilent(renderNotes(folder, {}), renderNotes(folder, {"--session-in", "session.bin"}));
}

TEST(SequencerWholePath, TheHostProgramsScreenshotClickIsWhatItsRenderPlays) {
  testing_support::TempDir folder;
  const testing_support::ProgramRun shot = testing_support::runProgram(
      PELKOR_HOST_PROGRAM, folder,
      {"screenshot", "--png", "window.png", "--seconds", "1", "--notes", "E1", "--click", "180,66", "--session-out",
       "pitch.bin"});
  ASSERT_EQ(shot.status, 0) << shot.err;
  const testing_support::ProgramRun muteShot = testing_support::runProgram(
      PELKOR_HOST_PROGRAM, folder,
      {"screenshot", "--png", "window.png", "--seconds", "1", "--notes", "E1", "--click", "181,241", "--session-out",
       "mute.bin"});
  ASSERT_EQ(muteShot.status, 0) << muteShot.err;

  // The same click in the rig tells the value under the mouse.
  EditorRig rig;
  playHoldingE1(rig);
  HvTableXY& lane = rig.plugin().sequencerLanes.pitchLane;
  const float before = EditorRig::laneRow(lane)[0];
  rig.click(180, 66);
  const int shift = static_cast<int>(EditorRig::laneRow(lane)[0] - before);
  ASSERT_NE(shift, 0);

  const Notes plain = renderNotes(folder, {});
  expectStepZeroMoved(plain, renderNotes(folder, {"--session-in", "pitch.bin"}), shift);
  expectStepZeroSilent(plain, renderNotes(folder, {"--session-in", "mute.bin"}));
}

}  // namespace
}  // namespace editor_window_tests
