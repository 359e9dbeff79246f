#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

using RenderAndMidi = AdapterTest;

std::vector<int> noteOn(int key) { return {0x90, key, 100}; }

TEST_F(RenderAndMidi, MidiBetweenBlocksReachesThePlugInAtTheNextBlockInOrder) {
  RtasHostedProcess* hosted = stereo();
  ProbeClient* probe = probeOf(hosted);
  ASSERT_EQ(hosted->render(32), kRtasNoError);
  EXPECT_TRUE(probe->eventCalls.empty()) << "a block without new MIDI makes no call";
  for (int key : {60, 64, 67}) EXPECT_EQ(hosted->deliverMidi(makeMidiPacket(0x90, key, 100, 17)), 1);
  ASSERT_EQ(hosted->render(32), kRtasNoError);
  ASSERT_EQ(probe->eventCalls.size(), 1u);
  EXPECT_EQ(probe->eventCalls[0].messages, (std::vector<std::vector<int>>{noteOn(60), noteOn(64), noteOn(67)}));
  EXPECT_EQ(probe->eventCalls[0].deltaFrames, (std::vector<VstInt32>{0, 0, 0}));
  hosted->render(32);
  EXPECT_EQ(probe->eventCalls.size(), 1u);
}

TEST_F(RenderAndMidi, The257thPacketBetweenTwoBlocksIsDropped) {
  RtasHostedProcess* hosted = stereo();
  for (int i = 0; i < 257; ++i) hosted->deliverMidi(makeMidiPacket(0xB0, 1, static_cast<std::uint8_t>(i & 0x7F)));
  hosted->render(32);
  ProbeClient* probe = probeOf(hosted);
  ASSERT_EQ(probe->eventCalls.size(), 1u);
  ASSERT_EQ(probe->eventCalls[0].messages.size(), 256u);
  EXPECT_EQ(probe->eventCalls[0].messages[255], (std::vector<int>{0xB0, 1, 255 & 0x7F}));
  hosted->deliverMidi(makeMidiPacket(0x80, 60, 0));
  hosted->render(32);
  ASSERT_EQ(probe->eventCalls.size(), 2u);
  EXPECT_EQ(probe->eventCalls[1].messages, (std::vector<std::vector<int>>{{0x80, 60, 0}})) << "not the dropped one";
}

TEST_F(RenderAndMidi, DeliveriesOfOtherKindsChangeNothing) {
  RtasHostedProcess* hosted = stereo();
  const MidiPacket packet = makeMidiPacket(0x90, 60, 100);
  hosted->deliverMidi(kMidiDeliveryConnected, &packet);
  hosted->deliverMidi(kMidiDeliveryReset, nullptr);
  hosted->deliverMidi(kMidiDeliveryPacket, nullptr);
  hosted->render(32);
  EXPECT_TRUE(probeOf(hosted)->eventCalls.empty());
}

TEST_F(RenderAndMidi, PacketsFromASecondThreadWhileRenderingAreNeitherLostNorDuplicated) {
  host->allowVariableBlocks(true);
  RtasHostedProcess* hosted = stereo();
  constexpr int kPackets = 20000;
  std::atomic<bool> done{false};
  ProbeClient* probe = probeOf(hosted);
  std::thread sender([&] {
    for (int i = 0; i < kPackets; ++i) {
      // Each packet names its number in its data bytes; at most 128 wait at a time.
      while (i - probe->eventsReceived.load() > 128) std::this_thread::yield();
      hosted->deliverMidi(makeMidiPacket(0xB0, static_cast<std::uint8_t>(i >> 7), static_cast<std::uint8_t>(i & 0x7F)));
    }
    done.store(true);
  });
  while (!done.load()) hosted->render(8);
  hosted->render(8);
  sender.join();
  std::vector<int> seen;
  for (const ProbeClient::EventCall& call : probe->eventCalls) {
    for (const std::vector<int>& m : call.messages) seen.push_back(m[1] * 128 + m[2]);
  }
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kPackets)) << "none lost below the limit";
  for (int i = 0; i < kPackets; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i) << "once each, in order";
}

TEST_F(RenderAndMidi, ThePlugInsMidiOutputGoesToTheOutputNodeAsPackets) {
  RtasHostedProcess* hosted = stereo();
  ProbeClient* probe = probeOf(hosted);
  VstMidiEvent note{};
  note.type = kVstMidiType;
  note.byteSize = 32;
  note.deltaFrames = 9;
  note.midiData[0] = 0x91;
  note.midiData[1] = 62;
  note.midiData[2] = 90;
  note.midiData[3] = 7;
  VstMidiEvent other = note;
  other.type = 6;  // not MIDI: skipped
  probe->blockOutput = {note, other};
  hosted->render(32);
  EXPECT_EQ(probe->lastSendAnswer, 1);
  const std::vector<MidiPacket> packets = hosted->drainMidiOutput();
  ASSERT_EQ(packets.size(), 1u);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&packets[0]);
  const std::uint8_t expected[14] = {9, 0, 0, 0, 4, 0, 0, 0, 0x91, 62, 90, 7, 1, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 14), std::vector<std::uint8_t>(expected, expected + 14));

  probe->blockOutput = {other};
  hosted->render(32);
  EXPECT_EQ(probe->lastSendAnswer, 0) << "only non-MIDI events";
  EXPECT_TRUE(hosted->drainMidiOutput().empty());
}

TEST_F(RenderAndMidi, WithoutAnOutputNodeNothingIsSent) {
  host->failNextOutputNodeActivations(1);
  RtasHostedProcess* hosted = stereo();
  EXPECT_EQ(wrapperOf(hosted)->midiOutputNode(), nullptr);
  ASSERT_NE(wrapperOf(hosted)->midiInputNode(), nullptr);
  VstMidiEvent note{kVstMidiType, 32, 0, 0, 0, 0, {0x90, 60, 100, 0}, 0, 0, 0, 0};
  probeOf(hosted)->blockOutput = {note};
  hosted->render(32);
  EXPECT_EQ(probeOf(hosted)->lastSendAnswer, 0);
}

TEST_F(RenderAndMidi, BypassCopiesInputToOutputAndStillDeliversMidi) {
  RtasHostedProcess* hosted = stereo();
  ProbeClient* probe = probeOf(hosted);
  for (int i = 0; i < 32; ++i) {
    hosted->input(0)[i] = 0.01f * static_cast<float>(i) - 0.1f;
    hosted->input(1)[i] = -1e-30f * static_cast<float>(i + 1);
  }
  ASSERT_EQ(hosted->setControl(1, CPluginControl_OnOff::kOn), kRtasNoError);
  EXPECT_TRUE(wrapperOf(hosted)->masterBypass());
  VstMidiEvent note{kVstMidiType, 32, 0, 0, 0, 0, {0x90, 60, 100, 0}, 0, 0, 0, 0};
  probe->blockOutput = {note};
  hosted->deliverMidi(makeMidiPacket(0x90, 40, 100));
  hosted->render(32);
  EXPECT_EQ(probe->blocks.load(), 0) << "the plug-in's block does not run";
  EXPECT_EQ(probe->eventCalls.size(), 1u) << "its MIDI still arrives";
  EXPECT_TRUE(hosted->drainMidiOutput().empty()) << "and it sends none";
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(std::memcmp(hosted->input(c), hosted->output(c), 32 * sizeof(float)), 0) << "bit for bit, channel " << c;
  }
  hosted->setControl(1, 0);
  EXPECT_FALSE(wrapperOf(hosted)->masterBypass());
  hosted->setControl(1, CPluginControl_OnOff::kOn);
  hosted->setControl(1, INT32_MIN);
  EXPECT_FALSE(wrapperOf(hosted)->masterBypass());
  hosted->render(32);
  EXPECT_EQ(probe->blocks.load(), 1);
}

TEST_F(RenderAndMidi, MonoGivesThePlugInItsInputTwiceAndTakesTheMeanOfItsOutputs) {
  host->allowVariableBlocks(true);
  RtasHostedProcess* hosted = mono();
  ProbeClient* probe = probeOf(hosted);
  for (int i = 0; i < 100; ++i) hosted->input(0)[i] = static_cast<float>(i);
  hosted->render(100);
  for (int i = 0; i < 100; ++i) {
    // left = in + 1 and right = in + 3 (the probe's block): the mean is in + 2.
    ASSERT_EQ(hosted->output(0)[i], static_cast<float>(i) + 2.0f) << i;
  }
  EXPECT_EQ(probe->blocks.load(), 1);

  hosted->setControl(1, CPluginControl_OnOff::kOn);
  hosted->render(100);
  EXPECT_EQ(std::memcmp(hosted->input(0), hosted->output(0), 100 * sizeof(float)), 0) << "bypass copies the one channel";
}

}  // namespace
}  // namespace adapter_tests
