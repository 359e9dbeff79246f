// Four threads on one instance behind the adapter, as a host and a user
// drive it: the audio thread renders blocks; the user-interface thread sets
// every parameter index (lane commands, transposition modes and settings
// among them) and refreshes the displays; the host thread restores and
// saves sessions and loads presets and controller maps; a MIDI thread
// delivers notes, controllers and program changes; the transport's tempo
// and play state change under the blocks. Run under the sanitizers
// (the thread one in make test-tsan) it shows races; here it shows that the
// instance comes through it whole. PELKOR_STRESS_ROUNDS sets the rounds.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/model/ParameterCases.h"
#include "platform/win/UserInteraction.h"
#include "tests/host/AdapterFixture.h"
#include "tests/support/TempDir.h"

namespace adapter_tests {
namespace {

constexpr FourCharCode kOwn = fourCharCode("HVPK");

int stressRounds() {
  const char* rounds = std::getenv("PELKOR_STRESS_ROUNDS");
  const int asked = rounds != nullptr ? std::atoi(rounds) : 0;
  return asked > 0 ? asked : 3;
}

// Answers as the default handler does, from any thread, without printing.
class QuietInteraction : public win::UserInteractionHandler {
 public:
  QuietInteraction() : previous_(win::setUserInteractionHandler(this)) {}
  ~QuietInteraction() override { win::setUserInteractionHandler(previous_); }
  int messageBox(const std::string&, const std::string&, int style) override {
    return style == win::kBoxOk ? win::kAnswerOk : win::kAnswerCancel;
  }
  std::optional<std::string> selectFile(const win::FileSelectionRequest&) override { return std::nullopt; }

 private:
  win::UserInteractionHandler* previous_;
};

class ThreadStress : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    useRealPlugIn();
  }
  QuietInteraction quiet;
  testing_support::TempDir files;
};

TEST_F(ThreadStress, AudioUserInterfaceHostAndMidiThreadsAtOnce) {
  RtasHostedProcess* hosted = stereo();
  ASSERT_NE(hosted, nullptr);
  HvUniClient* plugIn = wrapperOf(hosted)->plugIn();
  const std::vector<std::uint8_t> session = hosted->saveChunk(kOwn).record;
  const std::string preset = files.file("stress.hve");
  const std::string synthPreset = files.file("synth.hve");
  const std::string map = files.file("stress.hvm");
  ASSERT_TRUE(plugIn->savePreset(preset.c_str(), 0, "hve"));
  ASSERT_TRUE(plugIn->savePreset(synthPreset.c_str(), 1, "hve"));
  ASSERT_TRUE(plugIn->saveCcMap(map.c_str()));
  ASSERT_TRUE(plugIn->assignMidiController(7, {12, 0}));

  const int rounds = stressRounds();
  std::atomic<int> finished{0};
  std::thread audio([&] {
    while (finished.load() < 3) hosted->render(32);
  });
  std::thread userInterface([&] {
    for (int round = 0; round < rounds; ++round) {
      for (int index = 0; index < kParameterIndexCount; ++index) {
        // Pressed and released, as the editor sends a command button; a value between for the others.
        plugIn->setParameter(index, (round + index) % 3 == 0 ? 0.5f : 0.0f);
        if (index % 32 == 0) plugIn->updateDisplayArrays();
      }
    }
    finished.fetch_add(1);
  });
  std::thread hostSide([&] {
    for (int round = 0; round < rounds * 4; ++round) {
      host->setTempo(round % 2 == 0 ? 97.0 : 143.5);  // the blocks' tempo changes meet every reader of it
      host->setPlaying(round % 3 != 2);
      hosted->restoreChunk(kOwn, session);
      hosted->saveChunk(kOwn);
      plugIn->loadPreset(preset.c_str(), 0, "hve", 0);
      plugIn->loadPreset(synthPreset.c_str(), 1, "hve", 0);
      plugIn->loadCcMap(map.c_str());
    }
    finished.fetch_add(1);
  });
  std::thread midi([&] {
    for (int round = 0; round < rounds * 200; ++round) {
      const auto key = static_cast<std::uint8_t>(36 + round % 48);
      hosted->deliverMidi(makeMidiPacket(0x90, key, 100));
      hosted->deliverMidi(makeMidiPacket(0xB0, 7, static_cast<std::uint8_t>(round & 0x7F)));
      hosted->deliverMidi(makeMidiPacket(0xE0, 0, static_cast<std::uint8_t>(round & 0x7F)));
      if (round % 50 == 0) hosted->deliverMidi(makeMidiPacket(0xC0, static_cast<std::uint8_t>(round % 4), 0));
      hosted->deliverMidi(makeMidiPacket(0x80, key, 0));
      std::this_thread::yield();
    }
    finished.fetch_add(1);
  });
  userInterface.join();
  hostSide.join();
  midi.join();
  audio.join();

  // The instance came through whole: the first session still goes round.
  ASSERT_EQ(hosted->restoreChunk(kOwn, session), "");
  const ChunkSave again = hosted->saveChunk(kOwn);
  ASSERT_TRUE(again) << again.failure;
  ASSERT_EQ(hosted->restoreChunk(kOwn, again.record), "");
  EXPECT_EQ(hosted->saveChunk(kOwn).record, again.record);
}

}  // namespace
}  // namespace adapter_tests
