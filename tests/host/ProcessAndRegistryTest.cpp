#include <gtest/gtest.h>

#include "host/EffectRegistry.h"
#include "host/VstEventBuffer.h"
#include "platform/vst/VstOpcodes.h"
#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

using ProcessAndRegistry = AdapterTest;

TEST_F(ProcessAndRegistry, TheRegistryFollowsTheLiveProcessesInOrder) {
  EXPECT_EQ(EffectRegistry::count(), 0u);
  RtasHostedProcess* a = host->createProcess(fourCharCode("HvSt"));
  EXPECT_EQ(EffectRegistry::count(), 1u);
  RtasHostedProcess* b = host->createProcess(fourCharCode("HvMo"));
  RtasHostedProcess* c = host->createProcess(fourCharCode("HvSt"));
  for (RtasHostedProcess* p : {a, b, c}) EXPECT_EQ(EffectRegistry::findProcess(wrapperOf(p)->effect()), wrapperOf(p));

  AEffect* effectOfB = wrapperOf(b)->effect();
  host->destroyProcess(b);
  EXPECT_EQ(EffectRegistry::count(), 2u);
  EXPECT_EQ(EffectRegistry::findProcess(effectOfB), nullptr);
  EXPECT_EQ(EffectRegistry::findProcess(wrapperOf(a)->effect()), wrapperOf(a));
  EXPECT_EQ(EffectRegistry::findProcess(wrapperOf(c)->effect()), wrapperOf(c));
  AEffect stranger{};
  EXPECT_EQ(EffectRegistry::findProcess(&stranger), nullptr);
  EXPECT_EQ(EffectRegistry::findProcess(nullptr), nullptr);

  EffectRegistry::remove(nullptr);  // not held: nothing happens
  EXPECT_EQ(EffectRegistry::count(), 2u);
  host->close();
  EXPECT_EQ(EffectRegistry::count(), 0u);
}

TEST_F(ProcessAndRegistry, ThePlugInsConstructorLearnsNothingOfTheHost) {
  ProbeClient* probe = probeOf(host->createProcess(fourCharCode("HvSt")));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->vendorAnswer, 0);
  EXPECT_EQ(probe->vendorText, "untouched");

  char text[64] = "untouched";
  AEffect* effect = probe->getAeffect();
  EXPECT_EQ(effect->hostContext, wrapperOf(host->processes().back())) << "registered: the host pointer is set";
  EXPECT_EQ(hostCallback(effect, audioMasterGetVendorString, 0, 0, text, 0.0f), 1);
  EXPECT_STREQ(text, "HvRTAS");
}

TEST_F(ProcessAndRegistry, ThePlugInLearnsItRunsUnderTheMakersOwnAdapter) {
  useRealPlugIn();
  RtasHostedProcess* hosted = host->createProcess(fourCharCode("HvSt"));
  EXPECT_TRUE(wrapperOf(hosted)->plugIn()->hostIsMaker.load()) << "so that a session restores its state";
}

TEST_F(ProcessAndRegistry, TheProcessSetsThePlugInsSampleRateAndTimeInformation) {
  host->setSampleRate(48000);
  RtasHostedProcess* hosted = host->createProcess(fourCharCode("HvSt"));
  EXPECT_FLOAT_EQ(wrapperOf(hosted)->plugIn()->getSampleRate(), 48000.0f);
  const VstTimeInfo* time = wrapperOf(hosted)->getTimeInfo();
  EXPECT_EQ(time->sampleRate, 48000.0);
  EXPECT_EQ(time->tempo, 120.0);
  EXPECT_EQ(time->barStartPos, 0.0);
  EXPECT_EQ(time->samplePos, 0.0);
}

// 11,025 Hz is the lowest rate the plug-in takes; at a rate it does not
// take it used to keep 44,100 and play the session four times too slow.
TEST_F(ProcessAndRegistry, ASessionAtARateThePlugInDoesNotTakeGetsNoProcess) {
  const struct {
    long rate;
    bool made;
  } cases[] = {{11025, true}, {196000, true}, {11024, false}, {8000, false}, {196001, false}, {0, false}};
  for (const auto& c : cases) {
    host->setSampleRate(c.rate);
    RtasHostedProcess* hosted = host->createProcess(fourCharCode("HvSt"));
    EXPECT_EQ(hosted != nullptr, c.made) << c.rate;
    if (hosted == nullptr) continue;
    EXPECT_FLOAT_EQ(wrapperOf(hosted)->plugIn()->getSampleRate(), static_cast<float>(c.rate));
    host->destroyProcess(hosted);
  }
  EXPECT_TRUE(host->processes().empty());
}

TEST_F(ProcessAndRegistry, DestructionSwitchesInputOffAndFreesTheNodesWhateverUnregisteringAnswers) {
  RtasHostedProcess* hosted = stereo();
  ASSERT_NE(wrapperOf(hosted)->midiInputNode(), nullptr);
  host->failNextMidiUnregistrations(1);
  host->destroyProcess(hosted);  // the sanitizers see a leak or a late delivery
  EXPECT_EQ(EffectRegistry::count(), 0u);
}

TEST(VstEventBufferTest, TakesItsCapacityDropsTheRestAndCommitsTheCount) {
  VstEventBuffer buffer;
  EXPECT_EQ(buffer.capacity(), 256u);
  for (std::uint32_t i = 0; i < 256; ++i) {
    const VstMidiEvent* record = buffer.event(i);
    ASSERT_EQ(reinterpret_cast<const VstMidiEvent*>(buffer.events()->events[i]), record);
    ASSERT_EQ(record->type, kVstMidiType);
    ASSERT_EQ(record->byteSize, 32);
    ASSERT_EQ(record->flags, kVstMidiEventIsRealtime);
  }
  EXPECT_FALSE(buffer.commit()) << "nothing appended";
  EXPECT_EQ(buffer.events()->numEvents, 0);

  for (int i = 0; i < 257; ++i) {
    const unsigned char message[3] = {0x90, static_cast<unsigned char>(i & 0x7F), 100};
    buffer.append(message, i);
  }
  EXPECT_EQ(buffer.count(), 256u) << "the 257th is dropped";
  EXPECT_TRUE(buffer.commit());
  EXPECT_EQ(buffer.count(), 0u);
  EXPECT_EQ(buffer.events()->numEvents, 256);
  const VstMidiEvent* last = buffer.event(255);
  EXPECT_EQ(last->deltaFrames, 255);
  EXPECT_EQ(last->midiData[0], 0x90);
  EXPECT_EQ(last->midiData[1], 255 & 0x7F);
  EXPECT_EQ(last->midiData[2], 100);
  EXPECT_EQ(last->midiData[3], 0);
  EXPECT_EQ(last->noteLength, 0);

  const unsigned char message[3] = {0x80, 60, 0};
  buffer.append(message, 0);
  buffer.clear();
  EXPECT_FALSE(buffer.commit());
}

}  // namespace
}  // namespace adapter_tests
