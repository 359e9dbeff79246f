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

// A session saved while pattern k plays restores with pattern k current and
// its values applied, so it saves again byte for byte, into a new instance
// and into one left at another pattern; before, every k but the restoring
// instance's own came back at that instance's pattern.
TEST_F(PlugInSession, ASessionSavedAtAnyPatternRestoresToItself) {
  RtasHostedProcess* saving = stereo();
  HvUniClient* plugIn = wrapperOf(saving)->plugIn();
  // Each pattern's root key differs, so that a row applied from another pattern shows.
  for (int pattern = 0; pattern < 16; ++pattern) plugIn->patternParameters.setValue(pattern, 0, pattern / 16.0f);
  plugIn->patternParameters.applyPatternParameters(kPatternParameterCount);  // pattern 0's row is current
  RtasHostedProcess* const restorers[] = {stereo(), stereo()};
  for (int k = 0; k < 16; ++k) {
    // Key 36 + k selects pattern k, which then plays.
    saving->deliverMidi(makeMidiPacket(0x90, static_cast<std::uint8_t>(36 + k), 100));
    for (int block = 0; block < 8; ++block) ASSERT_EQ(host->runCycle(32), kRtasNoError);
    saving->deliverMidi(makeMidiPacket(0x80, static_cast<std::uint8_t>(36 + k), 0));
    ASSERT_EQ(host->runCycle(32), kRtasNoError);
    ASSERT_EQ(plugIn->patternParameters.currentPattern.load(), k);
    const std::vector<std::uint8_t> saved = saving->saveChunk(kOwn).record;
    for (const int other : {0, 15 - k}) {
      RtasHostedProcess* restoring = restorers[other == 0 ? 0 : 1];
      HvUniClient* restored = wrapperOf(restoring)->plugIn();
      restored->patternParameters.setCurrentPattern(other);
      restored->sequencerLanes.pointAtPattern(static_cast<float>(other));
      ASSERT_EQ(restoring->restoreChunk(kOwn, saved), "") << k;
      EXPECT_EQ(restored->patternParameters.currentPattern.load(), k);
      EXPECT_EQ(restored->getParameter(0), k / 16.0f) << "pattern " << k << "'s root key";
      EXPECT_EQ(restoring->saveChunk(kOwn).record, saved) << "pattern " << k << " restored into one at " << other;
    }
  }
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
