#include "plugin/engine/RateAndTempoSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"
#include "plugin/engine/ReappliedParameters.h"
#include "plugin/sequencer/EngineRateFields.h"
#include "plugin/synth/HvSimpleMidiManager.h"
#include "plugin/synth/SynthVoices.h"
#include "tests/support/EngineStandIns.h"

namespace {

using testing_support::EngineCall;
using testing_support::RecordingDelay;
using testing_support::RecordingEngine;

// The plug-in runs its context with a control tick of 32 samples.
HvSystemInfo& withEngineTick(HvSystemInfo& context) {
  context.setTickLength(32);
  return context;
}

class RateAndTempoSetupTest : public ::testing::Test {
 protected:
  RateAndTempoSetupTest()
      : context(4, &bufferList, nullptr),
        fields(withEngineTick(context)),
        delay(&context, engine),
        voices(context, voiceManager, nullptr),
        setup(context, fields, {&engine, &delay, &voices, &engine}) {}

  RegisteredBufferList bufferList;
  HvSystemInfo context;
  EngineRateFields fields;
  RecordingEngine engine;
  RecordingDelay delay;
  HvVoiceManager voiceManager;
  SynthVoices voices;
  RateAndTempoSetup setup;
};

TEST_F(RateAndTempoSetupTest, PerformanceLinesStartOneSecondLongAndRegistered) {
  EXPECT_EQ(bufferList.size(), 4u);
  for (const PerformanceLine& line : fields.performanceLines) {
    EXPECT_EQ(line.buffer.capacity, 44100);
    EXPECT_EQ(line.length, 44100);
    EXPECT_TRUE(line.buffer.tracked());
    EXPECT_TRUE(line.buffer.aligned());
  }
}

TEST_F(RateAndTempoSetupTest, AHigherRateReallocatesTheLinesZeroedAndALowerOneKeepsTheirCapacity) {
  setup.updateRateAndTempo(44100.0f);
  for (PerformanceLine& line : fields.performanceLines) {
    line.buffer.data[100] = 5.0f;
    line.writeIndex = 44099;
  }
  setup.updateRateAndTempo(48000.0f);
  for (const PerformanceLine& line : fields.performanceLines) {
    EXPECT_EQ(line.buffer.capacity, 48000);
    EXPECT_EQ(line.buffer.size, 48000);
    EXPECT_EQ(line.length, 48000);
    EXPECT_EQ(line.writeIndex, 44099);  // still inside the longer line
    EXPECT_TRUE(std::all_of(line.buffer.data, line.buffer.data + 48000, [](float v) { return v == 0.0f; }));
  }
  EXPECT_EQ(bufferList.size(), 4u);
  for (const RegisteredBuffer& entry : bufferList.entries()) EXPECT_EQ(entry.bytes, 4u * 48000u);

  for (PerformanceLine& line : fields.performanceLines) {
    line.buffer.data[7] = 3.0f;
    line.writeIndex = 45000;
  }
  setup.updateRateAndTempo(44100.0f);
  for (const PerformanceLine& line : fields.performanceLines) {
    EXPECT_EQ(line.buffer.capacity, 48000);
    EXPECT_EQ(line.buffer.size, 44100);
    EXPECT_EQ(line.length, 44100);
    EXPECT_EQ(line.writeIndex, 0);         // beyond the new length: back to the start
    EXPECT_EQ(line.buffer.data[7], 3.0f);  // contents kept
  }
}

TEST_F(RateAndTempoSetupTest, DerivesTheTickAndBeatFields) {
  setup.updateRateAndTempo(48000.0f);
  EXPECT_DOUBLE_EQ(fields.ticksPerSecond, 1500.0);
  EXPECT_DOUBLE_EQ(fields.secondsPerTick, 1.0 / 1500.0);
  EXPECT_FLOAT_EQ(fields.samplesPerMsEngine, 48.0f);
  EXPECT_FLOAT_EQ(fields.msPerSample, 1.0f / 48.0f);
  EXPECT_FLOAT_EQ(fields.twoTicks, 64.0f);
  EXPECT_FLOAT_EQ(fields.ticksPerBeatEngine, 24000.0f / 32.0f);  // 120 BPM
  EXPECT_FLOAT_EQ(fields.eighthsPerTick, 8.0f / 750.0f);
  EXPECT_FLOAT_EQ(fields.synthLevelScale, 0.0078125f);
  EXPECT_FLOAT_EQ(fields.filterRadiansPerSample, 6.283185f / 48000.0f);

  context.setTempo(90.0);  // the tempo path: same steps, new beat fields
  setup.updateRateAndTempo(48000.0f);
  EXPECT_FLOAT_EQ(fields.ticksPerBeatEngine, 32000.0f / 32.0f);
}

TEST_F(RateAndTempoSetupTest, FillsTheDisplayColumns) {
  setup.updateRateAndTempo(44100.0f);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(fields.stepStarts[k].load(), k);
  for (int k = 0; k < 49; ++k) EXPECT_EQ(fields.rowStarts[k].load(), 49.0f * k);
  const float octave[12] = {14, 24, 42, 48, 72, 86, 96, 112, 120, 138, 144, 168};
  for (int k = 0; k < 48; ++k) {
    EXPECT_EQ(fields.keyPositionsA[k], 168.0f * (k / 12) + octave[k % 12]) << k;
    EXPECT_EQ(fields.keyPositionsB[k], fields.keyPositionsA[k]) << k;
  }
  EXPECT_EQ(fields.keyPositionsA[0], 14.0f);
  EXPECT_EQ(fields.keyPositionsA[1], 24.0f);
  EXPECT_EQ(fields.keyPositionsA[47], 672.0f);
}

TEST_F(RateAndTempoSetupTest, ARateOutOfRangeLeavesTheContextButRunsEveryOtherStep) {
  setup.updateRateAndTempo(48000.0f);
  for (float rate : {11024.0f, 196001.0f, 0.0f}) {
    engine.calls.clear();
    fields.ticksPerSecond = 0.0;
    fields.keyPositionsA.fill(0.0f);
    setup.updateRateAndTempo(rate);
    EXPECT_EQ(context.sampleRate, 48000.0f) << rate;
    EXPECT_DOUBLE_EQ(fields.ticksPerSecond, 1500.0) << rate;
    EXPECT_EQ(fields.keyPositionsA[47], 672.0f) << rate;
    EXPECT_EQ(fields.performanceLines[0].length, 48000) << rate;
    EXPECT_EQ(engine.callsOf(EngineCall::kSetParameter).size(), 111u) << rate;
    EXPECT_EQ(engine.callsOf(EngineCall::kDelayStart).size(), 1u) << rate;
    EXPECT_EQ(engine.callsOf(EngineCall::kTransportChanged).size(), 1u) << rate;
  }
  setup.updateRateAndTempo(11025.0f);  // the edges are accepted
  EXPECT_EQ(context.sampleRate, 11025.0f);
  EXPECT_EQ(fields.performanceLines[0].length, 11025);
}

TEST_F(RateAndTempoSetupTest, SendsTheListedParametersInOrderWithZeroForTheMarkedOnes) {
  for (int i = 0; i < RecordingEngine::kParameterCount; ++i) engine.stored[i] = 0.001f * (i + 1);
  setup.updateRateAndTempo(44100.0f);
  const std::vector<EngineCall> sent = engine.callsOf(EngineCall::kSetParameter);
  ASSERT_EQ(sent.size(), 111u);

  const std::vector<int> expectedOrder = {
      46, 344, 367, 513, 518, 578, 555, 548, 487, 493, 486, 330, 4, 325, 319, 12, 15, 10, 358, 357,
      353, 347, 365, 363, 369, 511, 509, 396, 387, 1, 0, 501, 499, 506, 504, 6, 36, 8, 2, 3,
      373, 379, 378, 25, 28, 29, 30, 31, 27, 26, 17, 21, 22, 23, 24, 19, 20, 18, 32, 33,
      34, 35, 563, 571, 572, 575, 585, 80, 37, 48, 49, 50, 51, 52, 53, 54, 55,
      264, 262, 38, 269, 267, 39, 274, 272, 40, 279, 277, 41, 284, 282, 42, 289, 287, 43,
      294, 292, 44, 299, 297, 45, 302, 303, 304, 305, 306, 307, 309, 308, 517, 581};
  const std::set<int> sentAsZero = {347, 365, 501, 506, 511, 264, 269, 274, 279, 284, 289, 294, 299};
  ASSERT_EQ(expectedOrder.size(), 111u);
  for (size_t i = 0; i < sent.size(); ++i) {
    const int index = expectedOrder[i];
    EXPECT_EQ(sent[i].index, index) << "entry " << i;
    const float expected = sentAsZero.count(index) != 0 ? 0.0f : 0.001f * (index + 1);
    EXPECT_EQ(sent[i].value, expected) << "index " << index;
  }
}

TEST_F(RateAndTempoSetupTest, SawsNeverRestartByThemselves) {
  for (auto* bank : {&voices.sawOscA, &voices.sawOscB}) {
    for (auto& saw : *bank) {
      saw->restartCountdown = 17.0f;
      saw->restartInterval = 17.0f;
      saw->startPhase = 0.5f;
    }
  }
  setup.updateRateAndTempo(44100.0f);
  for (auto* bank : {&voices.sawOscA, &voices.sawOscB}) {
    for (auto& saw : *bank) {
      EXPECT_EQ(saw->restartCountdown, 2.0e9f);
      EXPECT_EQ(saw->restartInterval, 2.0e9f);
      EXPECT_EQ(saw->startPhase, 0.0f);
    }
  }
}

TEST_F(RateAndTempoSetupTest, DrivesTheDelayThenTheParametersThenTheNetwork) {
  setup.updateRateAndTempo(44100.0f);
  std::vector<EngineCall::Kind> order;  // runs of one kind (the 111 dispatches) as one entry
  for (const EngineCall& call : engine.calls) {
    if (order.empty() || order.back() != call.kind) order.push_back(call.kind);
  }
  const std::vector<EngineCall::Kind> expected = {EngineCall::kDelayReset,   EngineCall::kDelayRateChange,
                                                  EngineCall::kDelayStart,   EngineCall::kSetParameter,
                                                  EngineCall::kRecomputeAll, EngineCall::kTransportChanged};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(engine.callsOf(EngineCall::kDelayRateChange).at(0).index, 0);  // not a tempo change
}

TEST_F(RateAndTempoSetupTest, TheTempoPathRunsTheSameSteps) {
  setup.updateRateAndTempo(44100.0f);
  const size_t atRateChange = engine.calls.size();
  engine.calls.clear();
  context.setTempo(140.0);
  setup.updateRateAndTempo(context.sampleRate);
  EXPECT_EQ(engine.calls.size(), atRateChange);
  EXPECT_EQ(engine.callsOf(EngineCall::kDelayRateChange).at(0).index, 0);
}

TEST_F(RateAndTempoSetupTest, MissingTargetsAreSkipped) {
  RateAndTempoSetup bare(context, fields, {});
  bare.updateRateAndTempo(96000.0f);
  EXPECT_EQ(fields.performanceLines[3].length, 96000);
  EXPECT_EQ(fields.stepStarts[31].load(), 31.0f);
}

TEST(ReappliedParameters, HoldsEachIndexOnceWithinTheParameterSpace) {
  std::set<int> seen;
  for (const ReappliedParameter& entry : kReappliedParameters) {
    EXPECT_TRUE(seen.insert(entry.index).second) << entry.index;
    EXPECT_GE(entry.index, 0);
    EXPECT_LE(entry.index, 585);
  }
  EXPECT_EQ(seen.size(), 111u);
}

}  // namespace
