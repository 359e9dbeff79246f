// The plug-in's audio entry: the hand-shake with writers, silence while one
// holds the engine, and sound free of NaN, infinities and subnormals at
// every rate and block length.

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/QuietVstHost.h"

namespace {

using testing_support::quietHost;

constexpr int kChord[] = {40, 52, 60, 64, 67, 72, 76, 79};

class HvUniClientBlockTest : public testing_support::PluginModelTest {
 protected:
  std::unique_ptr<HvUniClient> makeQuietPlugin(float rate = 44100.0f) {
    quietHost.reset();
    auto plugin = makePlugin(&testing_support::quietHostCallback);
    plugin->setSampleRate(rate);
    plugin->setParameter(513, 1.0f);
    return plugin;
  }

  static void holdChord(HvUniClient& plugin, int velocity) {
    for (int note : kChord) plugin.voiceManager->noteEvent(note, velocity);
  }

  // Runs `seconds` of blocks of `frames` with the transport moving on; answers
  // the number of samples that were NaN, infinite or subnormal.
  static int badSamples(HvUniClient& plugin, float rate, int frames, double seconds) {
    std::vector<float> left(static_cast<size_t>(frames));
    std::vector<float> right(static_cast<size_t>(frames));
    float* outputs[2] = {left.data(), right.data()};
    int bad = 0;
    const long total = static_cast<long>(seconds * rate);
    for (long done = 0; done < total; done += frames) {
      plugin.processReplacing(nullptr, outputs, frames);
      for (int i = 0; i < frames; ++i) {
        bad += !std::isnormal(left[i]) && left[i] != 0.0f;
        bad += !std::isnormal(right[i]) && right[i] != 0.0f;
      }
      if ((quietHost.time.flags & kVstTransportPlaying) != 0) {
        quietHost.time.ppqPos += frames * quietHost.time.tempo / 60.0 / rate;
      }
    }
    return bad;
  }
};

// One rate per test, every block length: 2 s with the chord held and the
// transport playing, then 4 s released and stopped.
class HvUniClientBlockSweep : public HvUniClientBlockTest, public ::testing::WithParamInterface<float> {};

TEST_P(HvUniClientBlockSweep, EveryBlockLengthStaysFreeOfNanInfinityAndSubnormals) {
  const float rate = GetParam();
  for (int frames : {1, 32, 64, 100, 512, 1024}) {
    auto plugin = makeQuietPlugin(rate);
    plugin->setParameter(35, 0.7f);
    plugin->setParameter(34, 1.0f);
    quietHost.setTransport(true, 0.0, 120.0);
    holdChord(*plugin, 110);
    EXPECT_EQ(badSamples(*plugin, rate, frames, 2.0), 0) << rate << " Hz, " << frames << " frames, held";
    holdChord(*plugin, 0);
    quietHost.setTransport(false, 0.0, 120.0);
    EXPECT_EQ(badSamples(*plugin, rate, frames, 4.0), 0) << rate << " Hz, " << frames << " frames, released";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, HvUniClientBlockSweep, ::testing::Values(44100.0f, 48000.0f, 96000.0f));

TEST_F(HvUniClientBlockTest, SynthesizerAndDelayValuesOutsideTheRangeNeverPutNanOrInfinityIntoTheOutput) {
  for (float v : {-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    auto plugin = makeQuietPlugin();
    quietHost.setTransport(true, 0.0, 120.0);
    holdChord(*plugin, 110);
    for (int index = 17; index <= 35; ++index) plugin->setParameter(index, v);
    EXPECT_EQ(badSamples(*plugin, 44100.0f, 512, 1.0), 0) << v;
  }
}

TEST_F(HvUniClientBlockTest, WhileAWriterHoldsTheEngineTheBlockIsSilentAndTouchesNothing) {
  auto plugin = makeQuietPlugin();
  quietHost.setTransport(true, 4.0, 120.0);
  holdChord(*plugin, 110);
  std::vector<float> left(256, 1.0f);
  std::vector<float> right(256, 1.0f);
  float* outputs[2] = {left.data(), right.data()};
  plugin->processReplacing(nullptr, outputs, 256);
  const double position = plugin->system.ppqPosition;
  const int counter = plugin->system.tickCounter;
  const int timeRequests = quietHost.timeRequests.load();
  plugin->noteQueue.insertNote(0, 60, 100, 100, 0);

  {
    EngineWriterGuard guard = plugin->holdEngine(EngineWriterGuard::kUnbounded);
    ASSERT_TRUE(guard.held());
    std::fill(left.begin(), left.end(), 1.0f);
    std::fill(right.begin(), right.end(), 1.0f);
    plugin->processReplacing(nullptr, outputs, 256);
    EXPECT_EQ(left, std::vector<float>(256, 0.0f));
    EXPECT_EQ(right, std::vector<float>(256, 0.0f));
    float* leftOnly[2] = {left.data(), nullptr};
    plugin->processReplacing(nullptr, leftOnly, 256);
    EXPECT_EQ(plugin->system.ppqPosition, position);
    EXPECT_EQ(plugin->system.tickCounter, counter);
    EXPECT_EQ(quietHost.timeRequests.load(), timeRequests);
    EXPECT_EQ(quietHost.eventLists.load(), 0);
    EXPECT_FALSE(plugin->audioBusy.load());
  }
  quietHost.time.ppqPos = position;  // the host moved on while the writer held the engine
  plugin->processReplacing(nullptr, outputs, 256);
  EXPECT_EQ(quietHost.eventLists.load(), 1);
  EXPECT_GT(plugin->system.ppqPosition, position);
}

TEST_F(HvUniClientBlockTest, OfflineProcessingGivesZerosAndLeavesTheEngineFree) {
  auto plugin = makeQuietPlugin();
  quietHost.processLevel = kVstProcessLevelOffline;
  holdChord(*plugin, 110);
  std::vector<float> left(64, 1.0f);
  std::vector<float> right(64, 1.0f);
  float* outputs[2] = {left.data(), right.data()};
  plugin->processReplacing(nullptr, outputs, 64);
  EXPECT_EQ(left, std::vector<float>(64, 0.0f));
  EXPECT_EQ(right, std::vector<float>(64, 0.0f));
  EXPECT_EQ(quietHost.timeRequests.load(), 0);
  EXPECT_FALSE(plugin->audioBusy.load());
}

// The writer's side of the overlap test: inside its hold it marks itself, and
// the block, asking the host for the time from inside its run, looks.
std::atomic<bool> writerInside{false};
std::atomic<int> overlaps{0};

VstIntPtr watchingHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  if (opcode == audioMasterGetTime && writerInside.load()) overlaps.fetch_add(1);
  return testing_support::quietHostCallback(effect, opcode, index, value, ptr, opt);
}

TEST_F(HvUniClientBlockTest, AWriterTakingTheGuardThousandsOfTimesNeverOverlapsARunningBlock) {
  quietHost.reset();
  auto plugin = makePlugin(&watchingHost);
  plugin->setSampleRate(44100.0f);
  plugin->setParameter(513, 1.0f);
  quietHost.setTransport(true, 0.0, 120.0);
  std::atomic<bool> stop{false};
  std::atomic<int> holds{0};
  std::atomic<int> blocks{0};
  // The block raises audioBusy before it looks at the request count and backs
  // off at once, so the writer may see it set for a moment; what matters is
  // that no block gets as far as asking the host for the time.
  std::thread writer([&] {
    while (blocks.load() == 0) std::this_thread::yield();
    while (holds.load() < 3000) {
      EngineWriterGuard guard = plugin->holdEngine(EngineWriterGuard::kUnbounded);
      if (!guard.held()) continue;
      writerInside.store(true);
      std::this_thread::yield();
      writerInside.store(false);
      holds.fetch_add(1);
    }
    stop.store(true);
  });
  std::vector<float> left(64);
  std::vector<float> right(64);
  float* outputs[2] = {left.data(), right.data()};
  while (!stop.load()) {
    plugin->processReplacing(nullptr, outputs, 64);
    blocks.fetch_add(1);
  }
  writer.join();
  EXPECT_EQ(overlaps.load(), 0);
  EXPECT_GT(quietHost.timeRequests.load(), 0) << "blocks ran while the writer came and went";
}

}  // namespace
