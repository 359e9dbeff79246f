// The real plug-in's state through the adapter's session chunk: a restored state
// saves again byte for byte with an edited lane step, and bad states are
// refused with the plug-in's message and change nothing.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtas/ChunkRecordFrame.h"
#include "tests/host/AdapterFixture.h"
#include "tests/support/ScriptedInteraction.h"

namespace adapter_tests {
namespace {

constexpr FourCharCode kOwn = fourCharCode("HVPK");

class PlugInSession : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    useRealPlugIn();
  }
  // A session whose pitch lane differs from the default at step 3.
  std::vector<std::uint8_t> changedSession(RtasHostedProcess* hosted) {
    HvUniClient* plugIn = wrapperOf(hosted)->plugIn();
    plugIn->editStep.store(3);
    plugIn->setParameter(397, 0.9f);
    plugIn->editStep.store(-1);
    return hosted->saveChunk(kOwn).record;
  }
};

TEST_F(PlugInSession, ARestoredStateSavesAgainByteForByteWithItsLaneStep) {
  RtasHostedProcess* first = stereo();
  const std::vector<std::uint8_t> fresh = first->saveChunk(kOwn).record;
  const std::vector<std::uint8_t> changed = changedSession(first);
  ASSERT_GT(changed.size(), 56u);
  ASSERT_NE(changed, fresh) << "the lane step is part of the state";
  RtasHostedProcess* second = stereo();
  EXPECT_EQ(second->restoreChunk(kOwn, changed), "");
  EXPECT_EQ(second->saveChunk(kOwn).record, changed);
}

TEST_F(PlugInSession, BadStatesAreRefusedWithThePlugInsMessageAndChangeNothing) {
  testing_support::ScriptedInteraction boxes;
  RtasHostedProcess* hosted = stereo();
  const std::vector<std::uint8_t> saved = hosted->saveChunk(kOwn).record;
  const std::vector<std::uint8_t> data(saved.begin() + 56, saved.end());
  std::vector<std::uint8_t> wrongMagic = data;
  wrongMagic[16] ^= 0xFF;  // word 4 of the five-word header
  std::vector<std::uint8_t> random(400);
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
  const std::vector<std::uint8_t> truncated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2));
  for (const std::vector<std::uint8_t>& bad : {truncated, wrongMagic, random}) {
    EXPECT_NE(hosted->restoreChunk(kOwn, makeChunkRecord(kOwn, bad)), "");
    EXPECT_EQ(hosted->saveChunk(kOwn).record, saved) << "the next save is unchanged";
  }
  bool named = false;
  for (const testing_support::RecordedBox& box : boxes.boxes) named |= box.text.find("This is no valid") != std::string::npos;
  EXPECT_TRUE(named) << "the plug-in says why";
}

}  // namespace
}  // namespace adapter_tests
