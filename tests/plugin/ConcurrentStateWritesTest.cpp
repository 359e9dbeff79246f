// Session restores on one thread while the audio thread runs blocks: every
// write holds the engine off, no block sees half a state, and the state
// after the last write is that write's.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/plugin/RunningBlocks.h"
#include "tests/support/QuietVstHost.h"

namespace {

using testing_support::sessionChunk;

using testing_support::quietHost;

using ConcurrentStateWrites = testing_support::PluginModelTest;

TEST_F(ConcurrentStateWrites, AFreshInstancesSessionRestoresToTheSameState) {
  auto source = makePlugin();
  const std::vector<uint32_t> fresh = sessionChunk(*source);
  auto target = makePlugin();
  target->hostIsMaker.store(true);
  target->setParameter(38, 1.0f);  // track 1 on: the session must switch it off again
  ASSERT_EQ(target->setChunk(const_cast<uint32_t*>(fresh.data()), static_cast<VstInt32>(fresh.size() * 4)), 1);
  EXPECT_EQ(target->record(38).normalisedValue(), 0.0f);
  EXPECT_EQ(sessionChunk(*target), fresh);
}

TEST_F(ConcurrentStateWrites, RestoresAgainstRunningBlocksEndInTheLastWrittenState) {
  quietHost.reset();
  auto source = makePlugin(&testing_support::quietHostCallback);
  const std::vector<uint32_t> plain = sessionChunk(*source);
  source->setParameter(0, 0.75f);
  source->setParameter(17, 0.25f);
  source->patternParameters.setValue(5, 8, 0.3f);
  ASSERT_TRUE(source->assignMidiController(7, {12, 0}));
  source->presetNames = {"Pad", "Bass"};
  const std::vector<uint32_t> edited = sessionChunk(*source);
  ASSERT_NE(plain, edited);

  auto target = makePlugin(&testing_support::quietHostCallback);
  target->hostIsMaker.store(true);
  target->setParameter(513, 1.0f);
  testing_support::RunningBlocks audio(*target);
  int refused = 0;
  for (int round = 0; round < 40; ++round) {
    const std::vector<uint32_t>& next = round % 2 == 0 ? plain : edited;
    refused += target->setChunk(const_cast<uint32_t*>(next.data()), static_cast<VstInt32>(next.size() * 4)) != 1;
  }
  const int blocksDuringWrites = audio.blocks();
  audio.stop();

  EXPECT_EQ(refused, 0);
  EXPECT_GT(blocksDuringWrites, 1) << "blocks ran between the writes";
  EXPECT_EQ(target->processRequest.load(), 0);
  EXPECT_EQ(sessionChunk(*target), edited);
}

}  // namespace
