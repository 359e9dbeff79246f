// The engine block allocates nothing, from the first block on: every form of
// the global operator new of this program counts while armed, and it is
// armed only around each processReplacing.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/QuietVstHost.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::AllocationCounter;
using testing_support::quietHost;

constexpr int kFrames = 512;
constexpr std::array<int, 8> kChord{40, 52, 60, 64, 67, 72, 76, 79};

class EngineBlockAllocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quietHost.reset();
    plugin.reset(new HvUniClient(&testing_support::quietHostCallback));
    plugin->setSampleRate(44100.0f);
    plugin->resume();
    plugin->setParameter(513, 1.0f);
    plugin->setParameter(35, 0.6f);
    quietHost.setTransport(true, 0.0, 120.0);
  }

  // One block with the counter armed around processReplacing only; the host's
  // transport then moves on by the block.
  void block(int frames = kFrames, const char* what = "") {
    float* outputs[2] = {left.data(), right.data()};
    std::size_t allocations = 0;
    {
      AllocationCounter counter;
      plugin->processReplacing(nullptr, outputs, frames);
      allocations = counter.count();
    }
    if (allocations != 0) failures.push_back(std::string(what) + ": " + std::to_string(allocations));
    quietHost.time.ppqPos += frames * quietHost.time.tempo / 60.0 / 44100.0;
  }

  void blocks(int count, const char* what) {
    for (int n = 0; n < count; ++n) block(kFrames, what);
  }

  // The chord through the plug-in's MIDI input, and on the voices directly
  // (the held notes reach the voices only through the sequencer's steps).
  void chord(int velocity) {
    testing_support::VstEventList events;
    for (int note : kChord) events.midi(velocity > 0 ? 0x90 : 0x80, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity));
    plugin->processEvents(events.events());
    for (int note : kChord) plugin->voiceManager->noteEvent(note, velocity);
  }

  std::unique_ptr<HvUniClient> plugin;
  std::vector<float> left = std::vector<float>(1024);
  std::vector<float> right = std::vector<float>(1024);
  std::vector<std::string> failures;
};

TEST_F(EngineBlockAllocationTest, NoBlockAllocatesWhateverTheEngineMeets) {
  block(kFrames, "first block");
  chord(110);
  blocks(20, "held chord");
  for (int n = 0; n < 20; ++n) {
    plugin->noteQueue.insertNote(0, 60 + n % 12, 100, 3000, 0);
    block(kFrames, "MIDI output");
  }
  for (double tempo : {90.0, 30.0, 600.0, 120.0}) {
    quietHost.time.tempo = tempo;
    blocks(3, "tempo change");
  }
  // A loop whose end falls inside the next block, then a jump back.
  quietHost.time.cycleStartPos = 0.0;
  quietHost.time.cycleEndPos = quietHost.time.ppqPos + 0.005;
  quietHost.time.flags |= kVstCyclePosValid | kVstTransportCycleActive;
  blocks(2, "cycle wrap");
  quietHost.time.flags &= ~(kVstCyclePosValid | kVstTransportCycleActive);
  quietHost.time.ppqPos += 8.0;
  blocks(2, "resynchronisation");
  plugin->setParameter(513, 0.0f);
  blocks(4, "synthesizer off");
  plugin->setParameter(513, 1.0f);
  blocks(4, "synthesizer on again");
  plugin->processRequest.fetch_add(1);
  blocks(3, "request held");
  plugin->processRequest.fetch_sub(1);
  chord(0);
  quietHost.setTransport(false, 0.0, 120.0);
  blocks(10, "chord released, stopped");
  for (int frames : {1, 31, 100, 1024}) block(frames, "odd block length");
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  EXPECT_GT(quietHost.eventsSent.load(), 0);
}

}  // namespace
