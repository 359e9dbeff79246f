#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using MidiNodes = ModuleFixture;

// Renders one fixed block of silence so the fake moves its echoes out.
void renderBlock(FakeProcess* process) {
  std::vector<float> left(kRtasFixedBlock), right(kRtasFixedBlock), outLeft(kRtasFixedBlock), outRight(kRtasFixedBlock);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  ASSERT_EQ(process->processAudio(inputs, outputs, kRtasFixedBlock), kRtasNoError);
}

TEST_F(MidiNodes, EffectInitGivesAnInputNodeNamedAfterTheTypeAndAnOutputNode) {
  FakeProcess* process = makeProcess();
  EXPECT_EQ(process->midiRegistration, kRtasNoError);
  EXPECT_TRUE(process->isMidiRegistered());
  const std::vector<MidiNodeInfo> nodes = process->midiNodes();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].name, "Pass Through");
  EXPECT_FALSE(nodes[0].output);
  EXPECT_TRUE(nodes[0].active);
  EXPECT_EQ(nodes[1].name, "Pass Through MIDI");
  EXPECT_TRUE(nodes[1].output);
  EXPECT_TRUE(nodes[1].active);
  EXPECT_EQ(process->output->bufferPackets(), 8192);
  EXPECT_EQ(process->output->channelMask(), 65535);
  EXPECT_EQ(process->input->options(), 0);
}

TEST_F(MidiNodes, PacketsOfEveryKindReachTheCallbackAndPacketsComeBackOut) {
  FakeProcess* process = makeProcess();
  const MidiPacket noteOn = makeMidiPacket(0x90, 60, 100, 5);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryPacket, &noteOn), 1);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryConnected, nullptr), 1);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryReset, &noteOn), 1);
  EXPECT_EQ(process->deliveriesByKind[0].load(), 1);
  EXPECT_EQ(process->deliveriesByKind[1].load(), 1);
  EXPECT_EQ(process->deliveriesByKind[2].load(), 1);
  renderBlock(process);
  std::vector<MidiPacket> out;
  EXPECT_EQ(process->drainMidiOutput(out), 1u);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].bytes[0], 0x90);
  EXPECT_EQ(out[0].bytes[1], 60);
  EXPECT_EQ(out[0].bytes[2], 100);
  EXPECT_EQ(out[0].byteCount, 4);
  EXPECT_EQ(out[0].flags, 1);
  EXPECT_EQ(process->drainMidiOutput(out), 0u) << "drained packets are gone";
}

TEST_F(MidiNodes, AnInputNodeSwitchedOffDeliversNothing) {
  FakeProcess* process = makeProcess();
  ASSERT_EQ(process->input->activate(0, 0), kRtasNoError);
  EXPECT_FALSE(process->input->isDelivering());
  const MidiPacket packet = makeMidiPacket(0x80, 60, 0);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryPacket, &packet), 0);
  EXPECT_EQ(process->deliveriesByKind[0].load(), 0);
  ASSERT_EQ(process->input->activate(1, 0), kRtasNoError);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryPacket, &packet), 1);
}

TEST_F(MidiNodes, SwitchingDeliveryOffWaitsForADeliveryInProgress) {
  struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
  } gate;
  FakeProcess* process = makeProcess();
  CEffectMIDIDirectDeliveryNode slow(
      process, "slow",
      [](long, const MidiPacket*, void* context) {
        auto* g = static_cast<Gate*>(context);
        g->entered = true;
        while (!g->release) std::this_thread::yield();
      },
      &gate);
  ASSERT_EQ(slow.activate(1, 0), kRtasNoError);
  const MidiPacket packet = makeMidiPacket(0x90, 1, 1);
  std::thread deliverer([&] { process->deliverMidi(kMidiDeliveryPacket, &packet); });
  while (!gate.entered) std::this_thread::yield();
  std::atomic<bool> switchedOff{false};
  std::thread switcher([&] {
    slow.activate(0, 0);
    switchedOff = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(switchedOff.load()) << "switching off returned while the callback still ran";
  gate.release = true;
  deliverer.join();
  switcher.join();
  EXPECT_TRUE(switchedOff.load());
}

TEST_F(MidiNodes, TheOutputNodeKeepsAtMostItsBufferAndDropsTheRest) {
  FakeProcess* process = makeProcess();
  CEffectMIDIRTASBufferedOutputNode* node = process->output;
  for (int i = 0; i < 8192; ++i) {
    ASSERT_TRUE(node->appendPacket(makeMidiPacket(0x90, static_cast<std::uint8_t>(i % 128), 1, i))) << i;
  }
  EXPECT_FALSE(node->appendPacket(makeMidiPacket(0x90, 1, 1, 8192)));
  EXPECT_EQ(node->droppedPackets(), 1u);
  EXPECT_EQ(process->droppedMidiOutput(), 1u);
  std::vector<MidiPacket> out;
  ASSERT_EQ(process->drainMidiOutput(out), 8192u);
  for (int i = 0; i < 8192; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)].deltaFrames, i) << "in order";
  EXPECT_TRUE(node->appendPacket(makeMidiPacket(0x90, 1, 1))) << "room again after draining";
}

TEST_F(MidiNodes, NodesWorkOnlyOnARegisteredProcess) {
  FakeProcess* process = makeProcess(0, false);
  CEffectMIDIDirectDeliveryNode input(process, "in", &FakeProcess::midiInput, process);
  CEffectMIDIRTASBufferedOutputNode output(process, "out", 4);
  EXPECT_EQ(input.activate(1, 0), kRtasErrorMidiNotRegistered);
  EXPECT_EQ(output.activate(65535), kRtasErrorMidiNotRegistered);
  EXPECT_FALSE(output.appendPacket(makeMidiPacket(0x90, 1, 1))) << "an inactive node takes nothing";
  ASSERT_EQ(process->registerMidi(), kRtasNoError);
  EXPECT_EQ(output.activate(0), kRtasErrorBadArgument);
  EXPECT_EQ(output.activate(1), kRtasNoError);
  EXPECT_EQ(input.activate(1, 7), kRtasNoError);
  EXPECT_EQ(input.options(), 7);
  ASSERT_EQ(process->unregisterMidi(), kRtasNoError);
  EXPECT_FALSE(input.isDelivering()) << "unregistering stops the nodes";
  EXPECT_FALSE(output.isActivated());
  EXPECT_EQ(process->unregisterMidi(), kRtasErrorMidiNotRegistered);
}

TEST_F(MidiNodes, DeletedNodesLeaveTheProcess) {
  FakeProcess* process = makeProcess();
  delete process->output;
  process->output = nullptr;
  ASSERT_EQ(process->midiNodes().size(), 1u);
  delete process->input;
  process->input = nullptr;
  EXPECT_TRUE(process->midiNodes().empty());
  const MidiPacket packet = makeMidiPacket(0x90, 1, 1);
  EXPECT_EQ(process->deliverMidi(kMidiDeliveryPacket, &packet), 0);
}

TEST_F(MidiNodes, NodesOutlivingTheirProcessNoLongerWork) {
  FakeProcess* process = makeProcess(0, false);
  ASSERT_EQ(process->registerMidi(), kRtasNoError);
  auto* output = new CEffectMIDIRTASBufferedOutputNode(process, "orphan", 4);
  ASSERT_EQ(output->activate(1), kRtasNoError);
  ASSERT_EQ(deleteModuleProcess(process), kRtasNoError);
  EXPECT_EQ(output->owner(), nullptr);
  EXPECT_FALSE(output->appendPacket(makeMidiPacket(0x90, 1, 1)));
  delete output;
}

TEST_F(MidiNodes, ScriptedFailuresOfRegistrationActivationAndUnregistration) {
  HostConnection::get().setFailures({.midiRegistration = 1});
  FakeProcess* unregistered = makeProcess();
  EXPECT_EQ(unregistered->midiRegistration, kRtasErrorMidiSystem);
  EXPECT_TRUE(unregistered->midiNodes().empty());
  EXPECT_FALSE(unregistered->isMidiRegistered());

  HostConnection::get().setFailures({.outputNodeActivation = 1});
  FakeProcess* noOutput = makeProcess();
  EXPECT_EQ(noOutput->outputActivation, kRtasErrorMidiSystem);
  ASSERT_EQ(noOutput->midiNodes().size(), 1u);
  EXPECT_EQ(noOutput->midiNodes()[0].name, "Pass Through");

  HostConnection::get().setFailures({.inputNodeActivation = 1});
  FakeProcess* noInput = makeProcess();
  EXPECT_FALSE(noInput->input->isDelivering());

  HostConnection::get().setFailures({.midiUnregistration = 1});
  EXPECT_EQ(noInput->unregisterMidi(), kRtasErrorMidiSystem);
  EXPECT_TRUE(noInput->isMidiRegistered()) << "a refused unregistration changes nothing";
  EXPECT_TRUE(noInput->output->isActivated());
  EXPECT_EQ(noInput->unregisterMidi(), kRtasNoError) << "a script counts down";
}

TEST_F(MidiNodes, PacketsFromASecondThreadWhileRenderingAreNeitherLostNorDoubled) {
  FakeProcess* process = makeProcess();
  constexpr int kPackets = 6000;
  std::atomic<bool> done{false};
  std::thread sender([&] {
    for (int i = 0; i < kPackets; ++i) {
      const MidiPacket packet = makeMidiPacket(0x90, static_cast<std::uint8_t>(i & 0x7F),
                                               static_cast<std::uint8_t>((i >> 7) & 0x7F));
      process->deliverMidi(kMidiDeliveryPacket, &packet);
    }
    done = true;
  });
  std::vector<MidiPacket> out;
  while (!done) {
    renderBlock(process);
    process->drainMidiOutput(out);
  }
  sender.join();
  renderBlock(process);
  process->drainMidiOutput(out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kPackets));
  for (int i = 0; i < kPackets; ++i) {
    ASSERT_EQ(out[static_cast<std::size_t>(i)].bytes[1] | (out[static_cast<std::size_t>(i)].bytes[2] << 7), i);
  }
}

}  // namespace
}  // namespace fake
