// The bottom of the window: the on-screen keyboard, the keyboard-mode switch
// with its two key overlays, the octave indicator, the key-sync menu, the
// recording switch and the MIDI file's length knob and drag-out button.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/PathNames.h"
#include "platform/win/ShellRecord.h"
#include "plugin/midi/MidiFileRecorder.h"
#include "tests/editor/window/WindowSectionRig.h"
#include "tests/support/ScriptedShell.h"
#include "tests/support/SmfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/VstEventList.h"
#include "widgets/controls/HvDisplay.h"
#include "widgets/controls/HvOptionMenu.h"

namespace editor_tests {
namespace {

constexpr CRect kOctaveIndicator(34, 683, 55, 690);
constexpr CRect kKeySync(5, 644, 49, 665);

class KeyboardSection : public ::testing::Test {
 protected:
  WindowSectionRig w;
  bool shown(long tag) {
    HvControl* c = w.control(tag);
    return c != nullptr && c->isVisibleOnPage();
  }
  std::vector<float> keyboardCalls() {
    std::vector<float> notes;
    for (const ParameterCall& call : w.client().calls) {
      if (call.index == 551) notes.push_back(call.value);
    }
    return notes;
  }
};

TEST_F(KeyboardSection, KeysSendTheirNotesOnceEachAndTheReleaseMinusOne) {
  w.client().recording = true;
  w.rig().press(200, 690);
  EXPECT_EQ(keyboardCalls(), (std::vector<float>{47.0f}));
  for (CCoord x = 201; x <= 250; ++x) w.rig().move(x, 690);
  EXPECT_EQ(keyboardCalls(), (std::vector<float>{47.0f, 48.0f, 50.0f}));
  w.rig().release(250, 690);
  EXPECT_EQ(keyboardCalls(), (std::vector<float>{47.0f, 48.0f, 50.0f, -1.0f}));
}

TEST_F(KeyboardSection, TheModeSwitchShowsOneKeyOverlayAtATimeAndMovesTheOctaveIndicator) {
  w.rig().idle();
  EXPECT_EQ(w.rig().frameShownIn(kOctaveIndicator, 1118, 7), 3) << "input octave index 2, mode 0";
  for (int click = 0; click < 3; ++click) {
    SCOPED_TRACE(click);
    const bool first = click % 2 == 0;
    EXPECT_EQ(shown(489), first);
    EXPECT_EQ(shown(577), !first);
    EXPECT_TRUE(shown(551));
    EXPECT_FALSE(shown(578));
    w.rig().click(400, 637);
    w.rig().idle();
  }
  EXPECT_EQ(w.rig().frameShownIn(kOctaveIndicator, 1118, 7), 5) << "mode 1";
}

TEST_F(KeyboardSection, RecordingTogglesBetweenOnAndOff) {
  w.client().recording = true;
  w.rig().click(120, 130);
  w.rig().click(120, 130);
  EXPECT_EQ(w.client().calls, (std::vector<ParameterCall>{{false, 555, 0.5f}, {false, 555, 0.0f}}));
}

TEST_F(KeyboardSection, TheLengthKnobGivesItsBarsAndItsDisplayShowsThem) {
  struct Case {
    float knob;
    float bars;
  };
  for (const Case& c : {Case{0.0f, 1.0f}, Case{1.0f, 64.0f}, Case{1.0f / 13.0f, 2.0f}, Case{7.5f / 14.0f, 8.0f}}) {
    SCOPED_TRACE(c.knob);
    w.client().setParameter(581, c.knob);
    EXPECT_EQ(w.client().keyboardSettings.midiFileBars.load(), c.bars);
  }
  w.rig().move(30, 340);
  w.rig().idle(4);
  EXPECT_EQ(w.as<HvDisplay>(583)->valueText(), "  8    bars midi file length");
}

TEST_F(KeyboardSection, TheKeySyncMenuSendsItsIndexAndItsArrowsStepIt) {
  auto* menu = w.as<HvOptionMenu>(493);
  ASSERT_NE(menu, nullptr);
  w.client().recording = true;
  w.choose(menu, 2);
  EXPECT_EQ(w.stored(493), 0.33335334f);
  w.rig().idle();
  EXPECT_EQ(w.rig().frameShownIn(kKeySync, 1093, 21), 2);
  w.rig().click(42, 655);
  EXPECT_EQ(w.derived(493), 3.0f);
  w.rig().click(6, 655);
  w.rig().click(6, 655);
  EXPECT_EQ(w.derived(493), 1.0f);
  for (const ParameterCall& call : w.client().calls) EXPECT_EQ(call.index, 493);
}

TEST_F(KeyboardSection, TheDragOutButtonDragsTheRecordedFileOnItsPress) {
  testing_support::ScriptedShell shell;
  const std::string path = tempFolder() + "Pelkor 8 bars.mid";
  std::filesystem::remove(path);
  w.client().setParameter(581, 7.5f / 14.0f);  // 8 bars

  // Without a recorder: nothing.
  w.rig().press(29, 317);
  w.rig().release(29, 317);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(win::dragRecords().empty());

  MidiFileRecorder recorder(120, 4.0, 480);
  HvUniClient& plugin = w.client();
  testing_support::VstEventList held;
  held.midi(0x90, 40, 100);
  plugin.processEvents(held.events());
  plugin.recordingTimeInfo.sampleRate = 44100.0;
  plugin.recordingTimeInfo.tempo = 120.0;
  plugin.recordingTimeInfo.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid;
  plugin.attachRecorder(&recorder);
  plugin.midiFileRecording.store(true);
  std::vector<float> left(32), right(32);
  float* outputs[2] = {left.data(), right.data()};
  for (int block = 0; block < 2000; ++block) {
    plugin.processBlock(nullptr, outputs, 32);
    plugin.recordingTimeInfo.ppqPos += 32.0 * 120.0 / 60.0 / 44100.0;
  }
  plugin.midiFileRecording.store(false);

  w.rig().press(29, 317);
  ASSERT_TRUE(std::filesystem::exists(path));
  std::string error;
  const auto file = testing_support::parseSmf(testing_support::readFile(path), &error);
  EXPECT_TRUE(file) << error;
  ASSERT_EQ(win::dragRecords().size(), 1u);
  EXPECT_EQ(win::dragRecords()[0].filePaths, (std::vector<std::string>{path}));
  EXPECT_EQ(win::dragRecords()[0].allowedEffects, static_cast<win::DWORD>(win::DROPEFFECT_COPY | win::DROPEFFECT_LINK));
  w.rig().release(29, 317);
  EXPECT_EQ(win::dragRecords().size(), 1u) << "the release drags nothing";
  plugin.attachRecorder(nullptr);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace editor_tests
