// Recording the engine's MIDI output into a file, driven as a recorder
// driver would: it attaches a recorder, sets the recording flag, runs the
// blocks itself on the plug-in's own time record, and writes the file. While
// it records, what the host does reaches nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/midi/MidiFileRecorder.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/QuietVstHost.h"
#include "tests/support/SmfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::quietHost;

constexpr int kFrames = 32;
constexpr double kRate = 44100.0;

class MidiFileRecordingTest : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    freshPlugin();
  }
  void freshPlugin() {
    quietHost.reset();
    quietHost.setTransport(true, 0.0, 120.0);
    plugin = makePlugin(&testing_support::quietHostCallback);
    plugin->setSampleRate(static_cast<float>(kRate));
    // E1 selects the default pattern and starts it.
    testing_support::VstEventList held;
    held.midi(0x90, 40, 100);
    plugin->processEvents(held.events());
    plugin->recordingTimeInfo.sampleRate = kRate;
    plugin->recordingTimeInfo.tempo = 120.0;
    plugin->recordingTimeInfo.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid;
  }

  // Runs `blocks` engine blocks as the driver does, its own time record moving on with them.
  void runBlocks(int blocks) {
    for (int b = 0; b < blocks; ++b) {
      plugin->processBlock(nullptr, outputs, kFrames);
      plugin->recordingTimeInfo.ppqPos += kFrames * plugin->recordingTimeInfo.tempo / 60.0 / kRate;
    }
  }
  // Runs `blocks` blocks as the host does, its transport moving on with them.
  void hostBlocks(int blocks) {
    for (int b = 0; b < blocks; ++b) {
      plugin->processReplacing(nullptr, outputs, kFrames);
      quietHost.time.ppqPos += kFrames * quietHost.time.tempo / 60.0 / kRate;
    }
  }

  std::unique_ptr<HvUniClient> plugin;
  std::vector<float> left = std::vector<float>(kFrames);
  std::vector<float> right = std::vector<float>(kFrames);
  float* outputs[2] = {left.data(), right.data()};
};

TEST_F(MidiFileRecordingTest, TheBlocksMidiGoesToTheRecorderAtTheOwnTimesPosition) {
  MidiFileRecorder recorder(120, 4.0, 480);
  plugin->attachRecorder(&recorder);
  plugin->midiFileRecording.store(true);
  const int blocks = static_cast<int>(2.0 * kRate / kFrames);  // 2 s: the 4 quarters of the file
  runBlocks(blocks);
  EXPECT_EQ(quietHost.timeRequests.load(), 0) << "the block asks the host nothing";
  EXPECT_EQ(quietHost.eventLists.load(), 0) << "and sends it nothing";

  testing_support::TempDir folder;
  const std::string path = folder.file("take.mid");
  ASSERT_TRUE(plugin->writeRecordedMidiFile(path.c_str()));
  std::string error;
  const auto file = testing_support::parseSmf(testing_support::readFile(path), &error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->tracks.size(), 1u);
  std::vector<std::uint32_t> noteOns;
  for (const auto& m : testing_support::channelMessages(file->tracks[0])) {
    if ((m[1] & 0xF0) == 0x90 && m[3] != 0) noteOns.push_back(m[0]);
  }
  // One note a sixteenth, each at the start of the block it falls in (which
  // the 1/240-quarter grid rounds to the sixteenth or two ticks before it).
  ASSERT_EQ(noteOns.size(), 16u);
  for (std::size_t i = 0; i < noteOns.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(noteOns[i]), 120.0 * static_cast<double>(i), 2.0) << "note " << i;
  }

  plugin->attachRecorder(nullptr);
  EXPECT_FALSE(plugin->writeRecordedMidiFile(path.c_str())) << "no recorder";
}

TEST_F(MidiFileRecordingTest, OnlyTheFlagWithARecorderTakesTheOutputFromTheHost) {
  struct Case {
    bool recording;
    bool attached;
    bool toRecorder;
  };
  const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    freshPlugin();
    MidiFileRecorder recorder(120, 64.0, 480);
    if (c.attached) plugin->attachRecorder(&recorder);
    plugin->midiFileRecording.store(c.recording);
    runBlocks(static_cast<int>(0.5 * kRate / kFrames));
    const bool recorded = recorder.countUsedTracks() > 0;
    EXPECT_EQ(recorded, c.toRecorder) << c.recording << c.attached;
    EXPECT_EQ(quietHost.eventLists.load() > 0, !c.toRecorder) << c.recording << c.attached;
    EXPECT_EQ(quietHost.timeRequests.load() > 0, !c.recording) << "the own time record while recording";
    plugin->attachRecorder(nullptr);
  }
}

TEST_F(MidiFileRecordingTest, WhileRecordingTheHostsBlocksEventsAndStatesReachNothing) {
  plugin->hostIsMaker.store(true);
  void* data = nullptr;
  const VstInt32 size = plugin->getChunk(&data, false);
  ASSERT_GT(size, 0);
  const std::vector<std::uint8_t> saved(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);

  plugin->midiFileRecording.store(true);
  std::fill(left.begin(), left.end(), 0.5f);
  std::fill(right.begin(), right.end(), -0.5f);
  hostBlocks(200);
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(left[static_cast<std::size_t>(i)], 0.0f);
    ASSERT_EQ(right[static_cast<std::size_t>(i)], 0.0f);
  }
  EXPECT_EQ(quietHost.timeRequests.load(), 0) << "the block did not run";
  EXPECT_EQ(quietHost.eventLists.load(), 0);

  ASSERT_EQ(plugin->pendingInput.size(), 1) << "E1, waiting for the first block";
  testing_support::VstEventList events;
  events.midi(0x80, 40, 0);
  EXPECT_EQ(plugin->processEvents(events.events()), 1);
  EXPECT_EQ(plugin->pendingInput.size(), 1) << "the host's events are ignored";
  const float outputOctave = plugin->getParameter(2);
  plugin->setParameter(2, 0.75f);  // the state changes, so that a restore would show
  std::vector<std::uint8_t> restore = saved;
  EXPECT_EQ(plugin->setChunk(restore.data(), static_cast<VstInt32>(restore.size()), false), 0) << "nothing restored";
  EXPECT_FLOAT_EQ(plugin->getParameter(2), 0.75f);

  plugin->midiFileRecording.store(false);
  hostBlocks(static_cast<int>(0.5 * kRate / kFrames));
  EXPECT_GT(quietHost.eventLists.load(), 0) << "the host's blocks play again";
  EXPECT_EQ(plugin->setChunk(restore.data(), static_cast<VstInt32>(restore.size()), false), 1);
  EXPECT_EQ(plugin->getParameter(2), outputOctave) << "restored once the recording ended";
}

}  // namespace
