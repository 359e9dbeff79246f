#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/vst/AudioEffectX.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstText.h"
#include "tests/support/ScriptedVstHost.h"
#include "tests/support/VstEventList.h"

namespace {

using testing_support::ScriptedVstHost;

/**
 * A small instrument driven only through its record: it asks the host for
 * its identity while it is constructed, and per block for the process level
 * and the time, then sends one note per block.
 */
class ProbeEffect : public AudioEffectX {
 public:
  explicit ProbeEffect(audioMasterCallback host) : AudioEffectX(host, 1, 2) {
    char text[kVstVendorStringBytes];
    getHostVendorString(text);
    vendorSeen = text;
    getHostProductString(text);
    productSeen = text;
  }

  void processReplacing(float**, float**, VstInt32 frames) override {
    levels.push_back(getCurrentProcessLevel());
    const VstTimeInfo* time = getTimeInfo(0x1E02);
    tempos.push_back(time == nullptr ? -1.0 : time->tempo);
    VstMidiEvent note{};
    note.type = kVstMidiType;
    note.byteSize = sizeof note;
    note.deltaFrames = frames - 1;
    note.midiData[0] = 0x90;
    note.midiData[1] = static_cast<std::uint8_t>(60 + blocks);
    note.midiData[2] = 100;
    VstEvent* pointers[] = {reinterpret_cast<VstEvent*>(&note)};
    VstEvents list{1, 0, pointers};
    sendVstEventsToHost(&list);
    // The list and its event are gone once the call returns; the host keeps a copy.
    std::memset(&note, 0xEE, sizeof note);
    ++blocks;
  }

  void getParameterName(VstInt32 index, char* text) override {
    // Parameter 1 writes past the host's buffer, a fault the guards must show.
    std::memset(text, 'x', index == 1 ? kVstParameterNameBytes + 6 : 4);
    text[index == 1 ? kVstParameterNameBytes + 6 : 4] = '\0';
  }

  bool getParameterProperties(VstInt32 index, VstParameterProperties* properties) override {
    properties->flags = kVstParameterIsSwitch;
    std::memset(properties->label, 'p', index == 1 ? kVstPropertiesLabelBytes + 1 : 3);
    properties->label[index == 1 ? kVstPropertiesLabelBytes + 1 : 3] = '\0';
    return true;
  }

  std::string vendorSeen;
  std::string productSeen;
  std::vector<VstInt32> levels;
  std::vector<double> tempos;
  int blocks = 0;
};

VstTimeInfo timeAtTempo(double tempo) {
  VstTimeInfo time{};
  time.tempo = tempo;
  time.flags = kVstTempoValid;
  return time;
}

class ScriptedHost : public testing::Test {
 protected:
  void runBlock(VstInt32 frames = 32) {
    float left[32] = {};
    float right[32] = {};
    float* channels[] = {left, right};
    host.processBlock(channels, channels, frames);
  }

  ScriptedVstHost host;
};

TEST_F(ScriptedHost, ConstructionTimeQueriesReachTheHostAndAreKeptInOrder) {
  host.vendorAnswer = "Halvardsoft";
  host.productAnswer = "Sony ACID Pro";
  ProbeEffect effect(ScriptedVstHost::callback());
  EXPECT_EQ(effect.vendorSeen, "Halvardsoft");
  EXPECT_EQ(effect.productSeen, "Sony ACID Pro");
  host.attach(effect.getAeffect());
  EXPECT_EQ(effect.getAeffect()->hostContext, &host);
  runBlock();

  const auto calls = host.calls();
  ASSERT_EQ(calls.size(), 5u);
  const VstInt32 expected[] = {audioMasterGetVendorString, audioMasterGetProductString,
                               audioMasterGetCurrentProcessLevel, audioMasterGetTime,
                               audioMasterProcessEvents};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].opcode, expected[i]) << i;
    EXPECT_EQ(calls[i].effect, effect.getAeffect()) << i;
    EXPECT_EQ(calls[i].block, i < 2 ? -1 : 0) << i;
  }
  EXPECT_EQ(calls[3].value, 0x1E02);
}

TEST_F(ScriptedHost, EachBlockGetsItsScriptedTimeOrNoneAndTheLevel) {
  host.processLevel = kVstProcessLevelRealtime;
  host.timeInfoByBlock = {timeAtTempo(120.0), std::nullopt, timeAtTempo(90.0)};
  host.timeInfoOtherwise = timeAtTempo(60.0);
  ProbeEffect effect(ScriptedVstHost::callback());
  host.attach(effect.getAeffect());
  for (int i = 0; i < 4; ++i) runBlock();
  EXPECT_EQ(host.blocksRun(), 4);
  EXPECT_EQ(effect.tempos, (std::vector<double>{120.0, -1.0, 90.0, 60.0}));
  EXPECT_EQ(effect.levels, (std::vector<VstInt32>(4, kVstProcessLevelRealtime)));
}

TEST_F(ScriptedHost, SentEventsAreCopiedDuringTheCall) {
  ProbeEffect effect(ScriptedVstHost::callback());
  host.attach(effect.getAeffect());
  runBlock(32);
  runBlock(16);
  const auto sent = host.sentEvents();
  ASSERT_EQ(sent.size(), 2u);
  for (std::size_t block = 0; block < 2; ++block) {
    EXPECT_EQ(sent[block].block, static_cast<int>(block));
    ASSERT_EQ(sent[block].numEvents, 1);
    const VstMidiEvent note = sent[block].midiEvent(0);
    EXPECT_EQ(note.type, kVstMidiType);
    EXPECT_EQ(note.deltaFrames, block == 0 ? 31 : 15);
    EXPECT_EQ(note.midiData[0], 0x90);
    EXPECT_EQ(note.midiData[1], 60 + block);
    EXPECT_EQ(note.midiData[2], 100);
  }
}

TEST_F(ScriptedHost, CopiesMarkNullEventsAndKeepOtherTypes) {
  AudioEffectX effect(ScriptedVstHost::callback(), 1, 1);
  VstEvent sysex{};
  sysex.type = 6;
  sysex.byteSize = 32;
  testing_support::VstEventList list;
  list.midi(0x80, 60, 0).nullEvent().event(sysex);
  EXPECT_TRUE(effect.sendVstEventsToHost(list.events()));
  const auto sent = host.sentEvents();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].events.size(), 3u);
  EXPECT_TRUE(sent[0].events[0].has_value());
  EXPECT_FALSE(sent[0].events[1].has_value());
  EXPECT_EQ(sent[0].events[2]->type, 6);
}

TEST_F(ScriptedHost, EveryOtherRequestIsAnsweredZero) {
  AudioEffectX effect(ScriptedVstHost::callback(), 1, 1);
  AEffect* record = effect.getAeffect();
  char text[] = "sendVstMidiEvent";
  for (VstInt32 opcode : {audioMasterAutomate, audioMasterVersion, audioMasterWantMidi,
                          audioMasterGetSampleRate, audioMasterCanDo, audioMasterUpdateDisplay,
                          audioMasterBeginEdit, audioMasterEndEdit, audioMasterMakerStateTempo, 99}) {
    EXPECT_EQ(ScriptedVstHost::callback()(record, opcode, 1, 2, text, 3.0f), 0) << opcode;
  }
  EXPECT_EQ(host.calls().size(), 10u);
  EXPECT_EQ(host.calls().back().opt, 3.0f);
}

TEST_F(ScriptedHost, GuardBytesCatchAnOverlongTextWrite) {
  ProbeEffect effect(ScriptedVstHost::callback());
  host.attach(effect.getAeffect());
  const auto fits = host.parameterName(0);
  EXPECT_EQ(fits.text, "xxxx");
  EXPECT_TRUE(fits.terminated);
  EXPECT_TRUE(fits.guardsIntact);
  const auto overlong = host.parameterName(1);
  EXPECT_FALSE(overlong.terminated);
  EXPECT_FALSE(overlong.guardsIntact);

  const auto properties = host.parameterProperties(0);
  EXPECT_EQ(properties.answer, 1);
  EXPECT_EQ(properties.properties.flags, kVstParameterIsSwitch);
  EXPECT_STREQ(properties.properties.label, "ppp");
  EXPECT_TRUE(properties.guardsIntact);
  EXPECT_FALSE(host.parameterProperties(1).guardsIntact);
}

TEST_F(ScriptedHost, TheExtraEntriesAndTheEditorAreReachedThroughTheRecord) {
  struct Effect : AudioEffectX {
    Effect() : AudioEffectX(nullptr, 1, 1) {
      setEditor(new AEffEditor(this));
    }
    void showAboutScreen() override { ++about; }
    void openManual() override { ++manual; }
    bool editorWantsKeyboard() override { return true; }
    int about = 0;
    int manual = 0;
  } effect;
  host.attach(effect.getAeffect());
  host.showAboutScreen();
  host.openManual();
  EXPECT_TRUE(host.editorWantsKeyboard());
  EXPECT_EQ(effect.about, 1);
  EXPECT_EQ(effect.manual, 1);
  const std::optional<ERect> rect = host.editorRect();
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->bottom, 0);
}

TEST_F(ScriptedHost, CallsFromAnotherThreadReachTheAttachedHost) {
  AudioEffectX effect(ScriptedVstHost::callback(), 1, 1);
  host.attach(effect.getAeffect());
  std::thread audio([&] {
    for (int i = 0; i < 100; ++i) effect.getCurrentProcessLevel();
  });
  audio.join();
  EXPECT_EQ(host.callsWith(audioMasterGetCurrentProcessLevel).size(), 100u);
}

TEST_F(ScriptedHost, DetachingHandsTheRecordBack) {
  AudioEffectX effect(nullptr, 1, 1);
  {
    ScriptedVstHost inner;
    inner.attach(effect.getAeffect());
    EXPECT_EQ(effect.getAeffect()->hostContext, &inner);
    inner.detach();
  }
  EXPECT_EQ(effect.getAeffect()->hostContext, nullptr);
}

// Either order of destruction is clean (the sanitizer build catches a write
// into a freed record); calls of an effect that outlives its host reach the
// innermost host alive instead.
TEST_F(ScriptedHost, PlugInAndHostMayGoInEitherOrder) {
  {
    ScriptedVstHost inner;
    auto effect = std::make_unique<AudioEffectX>(ScriptedVstHost::callback(), 1, 1);
    inner.attach(effect->getAeffect());
    effect.reset();
  }
  AudioEffectX outliving(ScriptedVstHost::callback(), 1, 1);
  {
    ScriptedVstHost inner;
    inner.attach(outliving.getAeffect());
  }
  host.clearRecords();
  outliving.getCurrentProcessLevel();
  EXPECT_EQ(host.callsWith(audioMasterGetCurrentProcessLevel).size(), 1u);
}

TEST(ScriptedHostMisuse, DrivingWithoutAnEffectFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedVstHost host;
        host.dispatch(effOpen);
      },
      "without an attached effect");
}

}  // namespace
