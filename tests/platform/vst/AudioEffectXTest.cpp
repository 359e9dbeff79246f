#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/vst/AudioEffectX.h"
#include "platform/vst/VstOpcodes.h"
#include "tests/support/ScriptedVstHost.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::HostRequest;
using testing_support::ScriptedVstHost;

class QueryingEffect : public AudioEffectX {
 public:
  explicit QueryingEffect(audioMasterCallback host) : AudioEffectX(host, 4, 2) {}
};

TEST(AudioEffectX, SynthTailAndProgramCountWriteTheRecord) {
  QueryingEffect effect(nullptr);
  AEffect* record = effect.getAeffect();
  EXPECT_EQ(effect.getPlugCategory(), kPlugCategEffect);
  effect.isSynth(true);
  effect.noTail(true);
  EXPECT_EQ(record->flags, effFlagsIsSynth | effFlagsNoSoundInStop);
  EXPECT_EQ(effect.getPlugCategory(), kPlugCategSynth);
  effect.noTail(false);
  EXPECT_EQ(record->flags, effFlagsIsSynth);
  effect.setNumPrograms(128);
  EXPECT_EQ(effect.getNumPrograms(), 128);
  EXPECT_EQ(record->numPrograms, 128);
}

struct IdentityCase {
  std::optional<std::string> answer;
  bool answered;
  std::string text;
};

TEST(AudioEffectX, HostStringsAreAskedInBuffersOfTheirSize) {
  const IdentityCase cases[] = {
      {std::nullopt, false, ""},
      {"", true, ""},
      {"Halvardsoft", true, "Halvardsoft"},
      {"Sony ACID Pro", true, "Sony ACID Pro"},
      {std::string(100, 'v'), true, std::string(kVstVendorStringBytes - 1, 'v')},
  };
  for (const IdentityCase& c : cases) {
    ScriptedVstHost host;
    host.vendorAnswer = c.answer;
    host.productAnswer = c.answer;
    QueryingEffect effect(ScriptedVstHost::callback());
    char vendor[kVstVendorStringBytes] = "stale";
    char product[kVstProductStringBytes] = "stale";
    EXPECT_EQ(effect.getHostVendorString(vendor), c.answered);
    EXPECT_EQ(effect.getHostProductString(product), c.answered);
    EXPECT_EQ(std::string(vendor), c.text);
    EXPECT_EQ(std::string(product), c.text);
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].opcode, audioMasterGetVendorString);
    EXPECT_EQ(calls[0].ptr, static_cast<void*>(vendor));
    EXPECT_EQ(calls[1].opcode, audioMasterGetProductString);
  }
}

TEST(AudioEffectX, ProcessLevelAndTimeInformationComeFromTheHost) {
  ScriptedVstHost host;
  host.processLevel = kVstProcessLevelOffline;
  VstTimeInfo time{};
  time.tempo = 133.0;
  time.ppqPos = 2.5;
  time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid;
  host.timeInfoOtherwise = time;
  QueryingEffect effect(ScriptedVstHost::callback());
  EXPECT_EQ(effect.getCurrentProcessLevel(), kVstProcessLevelOffline);
  const VstTimeInfo* served = effect.getTimeInfo(0x1E02);
  ASSERT_NE(served, nullptr);
  EXPECT_EQ(served->tempo, 133.0);
  EXPECT_EQ(served->ppqPos, 2.5);
  EXPECT_EQ(served->flags, time.flags);
  const auto asked = host.callsWith(audioMasterGetTime);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value, 0x1E02);
  EXPECT_EQ(kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid,
            0x1E02);
}

TEST(AudioEffectX, GesturesDisplayAndMidiRequestUseTheirOpcodes) {
  ScriptedVstHost host;
  QueryingEffect effect(ScriptedVstHost::callback());
  EXPECT_FALSE(effect.beginEdit(3));
  EXPECT_FALSE(effect.endEdit(3));
  EXPECT_FALSE(effect.updateDisplay());
  EXPECT_FALSE(effect.requestMidiEvents());
  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].request(), (HostRequest{audioMasterBeginEdit, 3, 0, nullptr, 0.0f}));
  EXPECT_EQ(calls[1].request(), (HostRequest{audioMasterEndEdit, 3, 0, nullptr, 0.0f}));
  EXPECT_EQ(calls[2].request(), (HostRequest{audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f}));
  EXPECT_EQ(calls[3].request(), (HostRequest{audioMasterWantMidi, 0, 0, nullptr, 0.0f}));
}

TEST(AudioEffectX, SentEventsReachTheHostAndItsAnswerCounts) {
  ScriptedVstHost host;
  QueryingEffect effect(ScriptedVstHost::callback());
  testing_support::VstEventList list;
  list.midi(0x90, 64, 100, 3);
  EXPECT_TRUE(effect.sendVstEventsToHost(list.events()));
  host.processEventsAnswer = 0;
  EXPECT_FALSE(effect.sendVstEventsToHost(list.events()));
  EXPECT_FALSE(effect.sendVstEventsToHost(nullptr));
  EXPECT_EQ(host.sentEvents().size(), 2u);
}

TEST(AudioEffectX, WithoutAHostEveryQueryAnswersNothing) {
  QueryingEffect effect(nullptr);
  char text[kVstVendorStringBytes] = "stale";
  EXPECT_FALSE(effect.getHostVendorString(text));
  EXPECT_STREQ(text, "");
  EXPECT_EQ(effect.getCurrentProcessLevel(), kVstProcessLevelUnknown);
  EXPECT_EQ(effect.getTimeInfo(0x1E02), nullptr);
  EXPECT_FALSE(effect.beginEdit(0));
  EXPECT_FALSE(effect.sendVstEventsToHost(nullptr));
}

TEST(AudioEffectX, TheBaseAnswersForTheExtendedOpcodes) {
  ScriptedVstHost host;
  QueryingEffect effect(nullptr);
  host.attach(effect.getAeffect());
  EXPECT_EQ(host.effectName().answer, 0);
  EXPECT_EQ(host.vendorString().answer, 0);
  EXPECT_EQ(host.productString().answer, 0);
  EXPECT_EQ(host.programNameIndexed(0, 1).answer, 0);
  EXPECT_EQ(host.parameterProperties(0).answer, 0);
  EXPECT_EQ(host.outputProperties(0).answer, 0);
  char text[] = "receiveVstEvents";
  EXPECT_EQ(host.dispatch(effCanDo, 0, 0, text), 0);
  testing_support::VstEventList list;
  list.midi(0x90, 60, 1);
  EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, list.events()), 0);
  EXPECT_EQ(host.dispatch(effGetTailSize), 0);
  EXPECT_EQ(host.dispatch(effGetVendorVersion), 0);
  EXPECT_EQ(host.dispatch(effGetNumMidiInputChannels), 0);
  EXPECT_EQ(host.dispatch(effGetNumMidiOutputChannels), 0);
  EXPECT_EQ(host.dispatch(effGetPlugCategory), kPlugCategEffect);
}

}  // namespace
