// A modulation-track step edited with the mouse is what the host program then
// sends from the saved session: the selector chooses track 3, a click on its
// step 8 sets that step, and the render sends the track's controller with the
// clicked value at step 8 and as the plain render everywhere else.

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

/** Per tick, the values of controller `controller` a render sends. */
std::map<std::uint32_t, std::vector<std::uint32_t>> renderController(testing_support::TempDir& folder, int controller,
                                                                     const std::vector<std::string>& extra) {
  std::vector<std::string> arguments{"render", "--quiet", "--seconds", "2", "--notes", "E1", "--midi", "out.mid"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const testing_support::ProgramRun run = testing_support::runProgram(PELKOR_HOST_PROGRAM, folder, arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::uint32_t, std::vector<std::uint32_t>> values;
  if (const auto midi = testing_support::parseSmf(testing_support::readFile(folder.file("out.mid")))) {
    for (const auto& track : midi->tracks) {
      for (const auto& m : testing_support::channelMessages(track)) {
        if ((m[1] & 0xF0) == 0xB0 && m[2] == static_cast<std::uint32_t>(controller)) values[m[0]].push_back(m[3]);
      }
    }
  }
  return values;
}

TEST(TrackWholePath, AClickOnTrackThreesStepEightSendsItsControllerThere) {
  EditorRig rig;
  rig.host().setPlaying(true);
  rig.hosted().deliverMidi(makeMidiPacket(0x90, 40, 100));
  rig.idle(200);
  rig.click(35, 541);
  rig.idle();
  ASSERT_EQ(rig.plugin().record(80).integerValue(), 2) << "track 3";
  HvTableXY& lane = rig.plugin().trackAndDisplayLanes.tracks[2].stepTable;
  const std::vector<float> before = EditorRig::laneRow(lane);
  constexpr CCoord kStep8 = 172 + 8 * 18 + 9;
  rig.click(kStep8, 520);
  const std::vector<float> after = EditorRig::laneRow(lane);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i != 8) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }
  ASSERT_NE(after[8], before[8]);
  const int controller = rig.plugin().record(50).integerValue();

  testing_support::TempDir folder;
  ASSERT_EQ(rig.hosted().saveChunkToFile(kSessionChunkId, folder.file("session.bin")), "");
  const auto plain = renderController(folder, controller, {});
  const auto edited = renderController(folder, controller, {"--session-in", "session.bin"});
  // A track sends a value when it changes: step 8 sends the clicked value,
  // step 9 its own again; every other event is the plain render's.
  const auto clicked = static_cast<std::uint32_t>(after[8] * 127.0f);
  const auto ninth = static_cast<std::uint32_t>(after[9] * 127.0f);
  int clicks = 0;
  for (const auto& [tick, values] : edited) {
    const auto found = plain.find(tick);
    if (found != plain.end() && found->second == values) continue;
    ASSERT_EQ(values.size(), 1u) << tick;
    EXPECT_TRUE(values[0] == clicked || values[0] == ninth) << tick << ": " << values[0];
    if (values[0] == clicked) ++clicks;
  }
  EXPECT_GT(clicks, 0) << "step 8 sends the clicked value " << clicked << " on controller " << controller;
}

}  // namespace
}  // namespace editor_window_tests
