#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/platform/rtas/ModuleFixture.h"

namespace fake {
namespace {

using Transport = ModuleFixture;

TEST_F(Transport, AnswersTheHostsDefaults) {
  FakeProcess* process = makeProcess();
  ASSERT_NE(process->transport, nullptr);
  const CEffectMIDITransport& t = *process->transport;
  EXPECT_EQ(t.owner(), process);
  double tempo = 0;
  bool playing = true;
  std::int32_t numerator = 0, denominator = 0;
  std::int64_t position = -1;
  EXPECT_EQ(t.getCurrentTempo(&tempo), kRtasNoError);
  EXPECT_EQ(tempo, 120.0);
  EXPECT_EQ(t.isTransportPlaying(&playing), kRtasNoError);
  EXPECT_FALSE(playing);
  EXPECT_EQ(t.getCurrentMeter(&numerator, &denominator), kRtasNoError);
  EXPECT_EQ(numerator, 4);
  EXPECT_EQ(denominator, 4);
  EXPECT_EQ(t.getStoppedPosition(&position), kRtasNoError);
  EXPECT_EQ(position, 0);
}

TEST_F(Transport, EveryQueryCanBeUnsupportedAndThenLeavesItsOutputs) {
  CEffectMIDITransport t(makeProcess());
  struct Case {
    const char* query;
    bool HostTransportState::*supported;
    std::function<RtasResult(bool& untouched)> ask;
  };
  const Case cases[] = {
      {"tempo", &HostTransportState::tempoSupported,
       [&](bool& untouched) { double v = -1; const RtasResult r = t.getCurrentTempo(&v); untouched = v == -1; return r; }},
      {"play state", &HostTransportState::playStateSupported,
       [&](bool& untouched) { bool v = true; const RtasResult r = t.isTransportPlaying(&v); untouched = v; return r; }},
      {"meter", &HostTransportState::meterSupported,
       [&](bool& untouched) {
         std::int32_t n = -1, d = -1;
         const RtasResult r = t.getCurrentMeter(&n, &d);
         untouched = n == -1 && d == -1;
         return r;
       }},
      {"playing position", &HostTransportState::playingPositionSupported,
       [&](bool& untouched) { std::int64_t v = -1; const RtasResult r = t.getPlayingPosition(&v); untouched = v == -1; return r; }},
      {"stopped position", &HostTransportState::stoppedPositionSupported,
       [&](bool& untouched) { std::int64_t v = -1; const RtasResult r = t.getStoppedPosition(&v); untouched = v == -1; return r; }},
      {"tick conversion", &HostTransportState::tickConversionSupported,
       [&](bool& untouched) {
         std::int64_t v = -1;
         const RtasResult r = t.convertSamplesToTicks(22050, &v);
         untouched = v == -1;
         return r;
       }},
  };
  for (const Case& c : cases) {
    HostTransportState state;
    state.playing = true;
    state.playingPosition = 5;
    state.*(c.supported) = false;
    HostConnection::get().setTransport(state);
    bool untouched = false;
    EXPECT_EQ(c.ask(untouched), kRtasErrorUnsupported) << c.query;
    EXPECT_TRUE(untouched) << c.query;
    HostConnection::get().setTransport({});
    EXPECT_EQ(c.ask(untouched), kRtasNoError) << c.query << " when supported";
  }
}

TEST_F(Transport, TicksCountNineHundredSixtyThousandPerQuarterNote) {
  CEffectMIDITransport t(makeProcess());
  struct Case {
    long rate;
    double tempo;
    std::int64_t samples;
    std::int64_t ticks;
  };
  for (const Case& c : {Case{44100, 120.0, 22050, 960000}, Case{44100, 120.0, 0, 0}, Case{48000, 90.0, 32000, 960000},
                        Case{44100, 120.0, -22050, -960000}, Case{96000, 140.0, 96000 * 60, 140LL * 960000},
                        Case{44100, 120.0, 1, 44}}) {
    HostConnection::get().setSampleRate(c.rate);
    HostTransportState state;
    state.tempo = c.tempo;
    HostConnection::get().setTransport(state);
    std::int64_t ticks = -7;
    ASSERT_EQ(t.convertSamplesToTicks(c.samples, &ticks), kRtasNoError);
    EXPECT_EQ(ticks, c.ticks) << c.samples << " samples at " << c.tempo << " BPM, " << c.rate << " Hz";
  }
}

TEST_F(Transport, AScriptedConversionAnswersWhateverItIsGiven) {
  CEffectMIDITransport t(makeProcess());
  HostTransportState state;
  state.tickAnswerScripted = true;
  state.tickAnswer = 960000;
  HostConnection::get().setTransport(state);
  std::int64_t ticks = 0;
  ASSERT_EQ(t.convertSamplesToTicks(0, &ticks), kRtasNoError);
  EXPECT_EQ(ticks, 960000);
}

TEST_F(Transport, OnlyARunningTransportAdvances) {
  CEffectMIDITransport t(makeProcess());
  HostConnection& host = HostConnection::get();
  host.advanceTransport(32);
  EXPECT_EQ(host.transport().playingPosition, 0);
  HostTransportState state;
  state.playing = true;
  state.playingPosition = 100;
  state.stoppedPosition = 100;
  host.setTransport(state);
  host.advanceTransport(32);
  std::int64_t position = 0;
  ASSERT_EQ(t.getPlayingPosition(&position), kRtasNoError);
  EXPECT_EQ(position, 132);
  ASSERT_EQ(t.getStoppedPosition(&position), kRtasNoError);
  EXPECT_EQ(position, 100);
}

}  // namespace
}  // namespace fake
