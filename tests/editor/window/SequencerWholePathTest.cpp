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
#include "platform/rtas/MidiPacket.h"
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

/** The rig playing with E1 held, as the render holds it, so the pattern it shows is the one that plays. */
void holdE1(EditorRig& rig) {
  rig.host().setPlaying(true);
  rig.hosted().deliverMidi(makeMidiPacket(0x90, 40, 100));
  rig.idle(200);
}

/** Keys per tick. */
std::map<std::uint32_t, std::vector<std::uint32_t>> byTick(const Notes& notes) {
  std::map<std::uint32_t, std::vector<std::uint32_t>> ticks;
  for (const auto& [tick, key] : notes) ticks[tick].push_back(key);
  return ticks;
}

TEST(SequencerWholePath, AClickOnPitchStepZeroMovesThatStepsNotesOnly) {
  EditorRig rig;
  holdE1(rig);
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
  const Notes plain = renderNotes(folder, {});
  const Notes moved = renderNotes(folder, {"--session-in", "session.bin"});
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

TEST(SequencerWholePath, AClickOnTheMuteRowSilencesThatStep) {
  EditorRig rig;
  holdE1(rig);
  rig.click(181, 241);
  ASSERT_EQ(EditorRig::lineSteps(rig.plugin().sequencerLanes.muteLane)[0], 1.0f);

  testing_support::TempDir folder;
  ASSERT_EQ(rig.hosted().saveChunkToFile(kSessionChunkId, folder.file("session.bin")), "");
  const auto plain = byTick(renderNotes(folder, {}));
  const auto muted = byTick(renderNotes(folder, {"--session-in", "session.bin"}));
  ASSERT_FALSE(plain.empty());
  const std::uint32_t firstStep = plain.begin()->first;
  EXPECT_EQ(muted.count(firstStep), 0u) << "step 0 is silent";
  int silent = 0;
  for (const auto& [tick, keys] : plain) {
    const auto found = muted.find(tick);
    if (found == muted.end()) {
      ++silent;
    } else {
      EXPECT_EQ(found->second, keys) << tick;
    }
  }
  EXPECT_LT(silent, static_cast<int>(plain.size()) / 2) << "only step 0's repetitions";
}

}  // namespace
}  // namespace editor_window_tests
