#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/vst/VstOpcodes.h"
#include "tests/host/AdapterFixture.h"

namespace adapter_tests {
namespace {

class HostCallback : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    hosted = stereo();
    ASSERT_NE(hosted, nullptr);
    effect = wrapperOf(hosted)->effect();
  }
  VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f) {
    return hostCallback(effect, opcode, index, value, ptr, opt);
  }
  const VstTimeInfo& time() { return *reinterpret_cast<const VstTimeInfo*>(call(audioMasterGetTime, 0, 0x1E02)); }

  RtasHostedProcess* hosted = nullptr;
  AEffect* effect = nullptr;
};

TEST_F(HostCallback, AnswersTheIdentityQueries) {
  char text[64];
  for (VstInt32 opcode : {audioMasterGetVendorString, audioMasterGetProductString}) {
    std::memset(text, 'x', sizeof(text));
    EXPECT_EQ(call(opcode, 0, 0, text), 1);
    EXPECT_EQ(std::memcmp(text, "HvRTAS\0x", 8), 0) << "seven bytes written, no more";
    EXPECT_EQ(call(opcode), 0) << "no buffer";
  }
  EXPECT_EQ(call(audioMasterVersion), 2);
  EXPECT_EQ(call(audioMasterGetCurrentProcessLevel), 0);
  host->setSampleRate(96000);
  EXPECT_EQ(call(audioMasterGetSampleRate), 96000);
  for (VstInt32 other : {6, 42, 45, 50, 1000, -1}) EXPECT_EQ(call(other, 0, 0, text, 1.0f), 0) << other;

  AEffect stranger{};
  EXPECT_EQ(hostCallback(&stranger, audioMasterVersion, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(hostCallback(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f), 0);
}

TEST_F(HostCallback, CanDoKnowsThreeTextsExactly) {
  struct Case {
    const char* text;
    VstIntPtr answer;
  };
  for (const Case& c : {Case{"sendVstMidiEvent", 1}, Case{"receiveVstMidiEvent", 1}, Case{"sizeWindow", 1},
                        Case{"sendVstEvent", 0}, Case{"SizeWindow", 0}, Case{"sizewindow", 0}, Case{"", 0},
                        Case{"sizeWindow ", 0}}) {
    EXPECT_EQ(call(audioMasterCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << c.text;
  }
  EXPECT_EQ(call(audioMasterCanDo), 0) << "no text";
}

TEST_F(HostCallback, AutomationAndEditGesturesReachTheHostControlOfTheParameter) {
  host->clearControlLog();
  const CProcess* process = hosted->process();
  call(audioMasterAutomate, 0, 0, nullptr, 1.0f);
  call(audioMasterAutomate, 0, 0, nullptr, 0.0f);
  call(audioMasterAutomate, 3, 0, nullptr, 7.0f);
  call(audioMasterAutomate, 3, 0, nullptr, -2.0f);
  call(audioMasterBeginEdit, 45);
  call(audioMasterEndEdit, 45);
  const std::vector<ControlLogEntry> expected{
      {process, ControlEvent::touch, 2, 0},   {process, ControlEvent::send, 2, INT32_MAX},
      {process, ControlEvent::release, 2, 0}, {process, ControlEvent::touch, 2, 0},
      {process, ControlEvent::send, 2, INT32_MIN}, {process, ControlEvent::release, 2, 0},
      {process, ControlEvent::touch, 5, 0},   {process, ControlEvent::send, 5, INT32_MAX},
      {process, ControlEvent::release, 5, 0}, {process, ControlEvent::touch, 5, 0},
      {process, ControlEvent::send, 5, INT32_MIN}, {process, ControlEvent::release, 5, 0},
      {process, ControlEvent::touch, 47, 0},  {process, ControlEvent::release, 47, 0}};
  EXPECT_EQ(host->controlLog(), expected);
  EXPECT_TRUE(probeOf(hosted)->parameterCalls.empty()) << "the plug-in made the change: nothing comes back";
}

TEST_F(HostCallback, IndicesOfNoParameterReachNoControl) {
  for (const bool dispatch : {true, false}) {
    host->setHostDispatch(dispatch);
    host->clearControlLog();
    const bool bypassBefore = wrapperOf(hosted)->masterBypass();
    const long count = wrapperOf(hosted)->parameterCount();
    for (const VstInt32 index : {-1, -2, static_cast<VstInt32>(count), INT32_MIN, INT32_MAX}) {
      call(audioMasterAutomate, index, 0, nullptr, 1.0f);
      call(audioMasterBeginEdit, index);
      call(audioMasterEndEdit, index);
    }
    EXPECT_TRUE(host->controlLog().empty()) << dispatch;
    EXPECT_EQ(wrapperOf(hosted)->masterBypass(), bypassBefore) << dispatch;
    EXPECT_TRUE(probeOf(hosted)->parameterCalls.empty()) << dispatch;
  }
}

TEST_F(HostCallback, WithoutHostDispatchAutomationComesBackThroughSetControlValue) {
  host->setHostDispatch(false);
  host->clearControlLog();
  call(audioMasterAutomate, 10, 0, nullptr, 0.25f);
  const std::int32_t value = pluginToControlValue(0.25);
  EXPECT_EQ(host->controlLog(), (std::vector<ControlLogEntry>{{hosted->process(), ControlEvent::changed, 12, value}}));
  EXPECT_EQ(hosted->controlValue(12), value);
  ASSERT_EQ(probeOf(hosted)->parameterCalls.size(), 1u);
  EXPECT_EQ(probeOf(hosted)->parameterCalls[0], std::make_pair(10, 0.25f));
}

TEST_F(HostCallback, TimeInformationFollowsTheTransport) {
  host->setTempo(133.5);
  host->setMeter(7, 8);
  host->setSampleRate(48000);
  host->setPosition(24000);  // half a second: 133.5 / 120 quarters
  host->setPlaying(true);
  const VstTimeInfo& playing = time();
  EXPECT_EQ(playing.tempo, 133.5);
  EXPECT_EQ(playing.timeSigNumerator, 7);
  EXPECT_EQ(playing.timeSigDenominator, 8);
  EXPECT_EQ(playing.flags, kVstTransportPlaying);
  EXPECT_NEAR(playing.ppqPos, 133.5 / 120.0, 1e-9);
  EXPECT_EQ(playing.samplePos, 0.0);
  EXPECT_EQ(playing.cycleEndPos, 0.0);

  HostTransportState state = host->transport();
  state.playing = false;
  state.stoppedPosition = 48000;
  state.playingPosition = 96000;
  host->setTransport(state);
  EXPECT_EQ(time().flags, 0) << "the playing bit is cleared";
  EXPECT_NEAR(time().ppqPos, 133.5 / 60.0, 1e-9) << "the stopped position";
}

TEST_F(HostCallback, TicksBecomeQuartersAndRawPositionsOfZeroOrLessGiveZero) {
  HostTransportState state;
  state.playing = true;
  state.tickAnswerScripted = true;
  struct Case {
    std::int64_t raw;
    std::int64_t ticks;
    double ppq;
  };
  for (const Case& c : {Case{1, 960000, 1.0}, Case{5, 480000, 0.5}, Case{0, 960000, 0.0}, Case{-10, 960000, 0.0}}) {
    state.playingPosition = c.raw;
    state.tickAnswer = c.ticks;
    host->setTransport(state);
    EXPECT_DOUBLE_EQ(time().ppqPos, c.ppq) << c.raw;
  }
}

TEST_F(HostCallback, UnsupportedQueriesKeepTheirDefaults) {
  HostTransportState state;
  state.tempo = 90.0;
  state.meterNumerator = 3;
  state.playing = true;
  state.playingPosition = 44100;
  state.tempoSupported = false;
  state.meterSupported = false;
  state.playStateSupported = false;
  state.stoppedPositionSupported = false;
  host->setTransport(state);
  EXPECT_EQ(time().tempo, 120.0);
  EXPECT_EQ(time().timeSigNumerator, 4);
  EXPECT_EQ(time().timeSigDenominator, 4);
  EXPECT_EQ(time().flags, 0);
  EXPECT_EQ(time().ppqPos, 0.0) << "not playing, and the stopped position is unknown";
}

TEST_F(HostCallback, WithoutMidiRegistrationTheTimeKeepsItsDefaults) {
  host->failNextMidiRegistrations(1);
  RtasHostedProcess* bare = stereo();
  ASSERT_EQ(wrapperOf(bare)->transport(), nullptr);
  host->setTempo(150.0);
  host->setPosition(44100);
  host->setPlaying(true);
  const auto* info = reinterpret_cast<const VstTimeInfo*>(
      hostCallback(wrapperOf(bare)->effect(), audioMasterGetTime, 0, 0, nullptr, 0.0f));
  EXPECT_EQ(info->tempo, 120.0);
  EXPECT_EQ(info->timeSigNumerator, 4);
  EXPECT_EQ(info->flags, 0);
  EXPECT_EQ(info->ppqPos, 0.0);
}

}  // namespace
}  // namespace adapter_tests
