#include "plugin/engine/EngineBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <limits>
#include <utility>
#include <vector>

#include "tests/plugin/engine/EngineBlockRig.h"

namespace {

using testing_support::CountingTempoListener;
using testing_support::EngineBlockRig;
using testing_support::playingAt;
using testing_support::stoppedAt;
using testing_support::withCycle;

using Ticks = std::vector<std::pair<int, int>>;

TEST(EngineBlockTicks, PhaseRunsAcrossBlocksOfAnyLength) {
  struct Case {
    std::vector<int> blocks;
    Ticks ticks;  // (block, offset)
  };
  const std::vector<Case> cases = {
      // The counter starts at 32, so the first sample ticks. A tick at a block's last
      // sample, then 31 samples and 1: the 1-sample block holds the next tick.
      {{33, 31, 1}, {{0, 0}, {0, 32}, {2, 0}}},
      {{31, 1, 31, 1}, {{0, 0}, {2, 0}}},
      {{100, 100}, {{0, 0}, {0, 32}, {0, 64}, {0, 96}, {1, 28}, {1, 60}, {1, 92}}},
      {{5, 5, 5, 5, 5, 5, 5}, {{0, 0}, {6, 2}}},
      {{0, 32, 0, 32}, {{1, 0}, {3, 0}}},
  };
  for (const Case& c : cases) {
    EngineBlockRig rig;
    for (int frames : c.blocks) rig.run(frames);
    EXPECT_EQ(rig.hooks.sequencerTicks, c.ticks) << "first block " << c.blocks[0];
    EXPECT_EQ(rig.hooks.modulationRuns, static_cast<int>(c.ticks.size()));
    if (!c.ticks.empty()) {
      EXPECT_EQ(rig.block.tickOffset, c.ticks.back().second);
    }
  }
}

TEST(EngineBlockTicks, ARecordOfDelta100IsAppliedAtTheFourthTickWhateverTheBlockLengths) {
  for (int frames : {1, 7, 31, 32, 33, 100, 512}) {
    EngineBlockRig rig;
    rig.run(13);  // the tick phase somewhere inside a tick
    const int ticksBefore = rig.hooks.ticks;
    rig.queueRecord(60, 100);
    for (int n = 0; n < 1000 && rig.hooks.applied.empty(); ++n) rig.run(frames);
    ASSERT_EQ(rig.hooks.applied.size(), 1u) << frames;
    EXPECT_EQ(rig.hooks.applied[0].second - ticksBefore, 4) << frames;
  }
}

TEST(EngineBlockTicks, OnlyTheFirstRecordAgesSoCloseRecordsLeaveTicksApart) {
  EngineBlockRig rig;
  rig.queueRecord(1, 40);
  rig.queueRecord(2, 40);
  rig.queueRecord(3, 0);
  rig.run(32 * 6);
  // 40 - 32 - 32 < 0 at tick 2; the second starts ageing only then and is due at tick 4,
  // and the third, due already, leaves with it.
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 4}, {3, 4}};
  EXPECT_EQ(rig.hooks.applied, expected);
}

TEST(EngineBlockTransport, AJumpAboveHalfABeatResynchronisesOneOfHalfABeatIsAbsorbed) {
  constexpr int kFrames = 441;
  EngineBlockRig rig;
  const double beatsPerBlock = kFrames / static_cast<double>(rig.context.samplesPerBeat);
  rig.hooks.time = playingAt(8.0);
  rig.run(kFrames);
  EXPECT_NEAR(rig.context.ppqPosition, 8.0 + beatsPerBlock, 1e-9);

  // 0.5 beats ahead of the engine: absorbed, the engine meets the host's block end.
  const double engine = rig.context.ppqPosition;
  rig.hooks.time = playingAt(engine + 0.5);
  rig.run(kFrames);
  EXPECT_NEAR(rig.context.ppqPosition, engine + 0.5 + beatsPerBlock, 1e-9);

  // Just above 0.5 beats behind: the engine takes the host's position first.
  const double host = rig.context.ppqPosition - 0.51;
  rig.hooks.time = playingAt(host);
  rig.run(1);
  EXPECT_NEAR(rig.context.ppqPosition, host + 1.0 / rig.context.samplesPerBeat, 1e-9);
  EXPECT_FLOAT_EQ(rig.context.ppqPositionFloat, static_cast<float>(rig.context.ppqPosition));
}

TEST(EngineBlockTransport, ALoopEndInsideTheBlockJumpsToTheLoopStartAtTheFirstSampleReachingIt) {
  constexpr int kFrames = 512;
  EngineBlockRig rig;
  const double perSample = 1.0 / rig.context.samplesPerBeat;
  const double start = 4.0 - 100 * perSample;  // the loop end falls on sample 100
  rig.context.ppqPosition = start;
  rig.context.ppqPositionFloat = static_cast<float>(start);
  rig.hooks.time = withCycle(playingAt(start), 1.0, 4.0);
  rig.run(kFrames);
  // After the jump at sample 99 or 100 the remaining samples run on from the loop start.
  const double after = rig.context.ppqPosition - 1.0;
  EXPECT_GE(after, (kFrames - 102) * perSample - 1e-9);
  EXPECT_LE(after, (kFrames - 99) * perSample + 1e-9);
}

TEST(EngineBlockTransport, ABlockJustAfterTheLoopEndKeepsThePlainIncrement) {
  constexpr int kFrames = 256;
  for (double late : {0.01, 0.149}) {
    EngineBlockRig rig;
    const double perSample = 1.0 / rig.context.samplesPerBeat;
    rig.context.ppqPosition = 1.02;  // the engine already wrapped
    rig.context.ppqPositionFloat = 1.02f;
    rig.context.playState = 1.0f;
    rig.hooks.time = withCycle(playingAt(4.0 + late), 1.0, 4.0);
    rig.run(kFrames);
    EXPECT_NEAR(rig.context.ppqPosition, 1.02 + kFrames * perSample, 1e-9) << late;
  }
  // From 0.15 beats after the end on, the host's position is taken.
  EngineBlockRig rig;
  rig.context.ppqPosition = 1.02;
  rig.hooks.time = withCycle(playingAt(4.15), 1.0, 4.0);
  rig.run(kFrames);
  EXPECT_NEAR(rig.context.ppqPosition, 4.15 + kFrames / static_cast<double>(rig.context.samplesPerBeat), 1e-9);
}

TEST(EngineBlockTransport, EachPlayStateChangeRunsTheTransportNodeOnceAndANegativePositionCountsAsStopped) {
  EngineBlockRig rig;
  struct Step {
    std::optional<VstTimeInfo> time;
    float playState;
    int changes;
  };
  const std::vector<Step> steps = {
      {playingAt(2.0), 1.0f, 1},  {playingAt(2.1), 1.0f, 1}, {stoppedAt(2.2), 0.0f, 2},
      {stoppedAt(2.2), 0.0f, 2},  {playingAt(-0.5), 0.0f, 2}, {playingAt(0.0), 1.0f, 3},
      {playingAt(-1.0), 0.0f, 4},
  };
  for (const Step& step : steps) {
    rig.hooks.time = step.time;
    rig.run(64);
    EXPECT_EQ(rig.context.playState, step.playState) << rig.hooks.block;
    EXPECT_EQ(rig.hooks.transportChanges, step.changes) << rig.hooks.block;
    if (step.playState == 0.0f) {
      EXPECT_EQ(rig.context.ppqPosition, 0.0);
      EXPECT_EQ(rig.context.ppqPositionFloat, 0.0f);
    }
  }
}

TEST(EngineBlockTransport, MissingOrNonFiniteTimeInformationChangesNothing) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<std::optional<VstTimeInfo>> times = {std::nullopt, playingAt(kNan), playingAt(3.0, kNan),
                                                   playingAt(kInf), stoppedAt(-kInf), playingAt(3.0, -kInf)};
  for (const auto& time : times) {
    EngineBlockRig rig;
    rig.hooks.time = playingAt(2.0);
    rig.run(100);
    const double position = rig.context.ppqPosition;
    rig.hooks.time = time;
    rig.run(300);
    EXPECT_EQ(rig.context.ppqPosition, position);
    EXPECT_EQ(rig.context.playState, 1.0f);
    EXPECT_EQ(rig.context.tempo, 120.0);
    EXPECT_EQ(rig.hooks.rateSetups, 0);
    EXPECT_EQ(rig.hooks.transportChanges, 1);
  }
}

TEST(EngineBlockTransport, ALoopWithNonFiniteBoundsIsNoLoop) {
  EngineBlockRig rig;
  rig.hooks.time = withCycle(playingAt(3.99), 1.0, std::numeric_limits<double>::quiet_NaN());
  rig.run(512);
  EXPECT_GT(rig.context.ppqPosition, 3.99);
}

TEST(EngineBlockTempo, TheHostTempoBecomesTheStoredTempoAtTheFirstTick) {
  struct Case {
    double host;
    double stored;
    int steps;
  };
  for (const Case& c : {Case{130.0, 130.0, 1}, Case{30.0, 45.0, 1}, Case{600.0, 120.0, 0}, Case{500.0, 120.0, 0},
                        Case{120.0, 120.0, 0}}) {
    EngineBlockRig rig;
    CountingTempoListener listener;
    rig.listeners.add(&listener);
    rig.hooks.time = playingAt(0.0, c.host);
    rig.run(1);
    EXPECT_EQ(rig.context.tempo, c.stored) << c.host;
    for (int n = 0; n < 20; ++n) rig.run(100);
    EXPECT_EQ(rig.context.tempo, c.stored) << c.host;
    EXPECT_EQ(rig.hooks.rateSetups, c.steps) << c.host;
    EXPECT_EQ(listener.calls, c.steps) << c.host;
    rig.listeners.remove(&listener);
  }
}

TEST(EngineBlockTempo, ATempoChangeReachesEveryTempoListenerTheDelayAmongThem) {
  EngineBlockRig rig;
  rig.hooks.time = playingAt(0.0, 60.0);
  rig.run(32);
  // The delay is a tempo listener: its line follows one beat at 60 BPM.
  EXPECT_EQ(rig.delay.getLineLength(), HvDelay16::lineLengthFor(rig.context.samplesPerBeat));
  EXPECT_FLOAT_EQ(rig.context.samplesPerBeat, 44100.0f);
}

TEST(EngineBlockSilence, SynthesizerOffGivesExactZerosWhileMidiFlows) {
  EngineBlockRig rig;
  rig.synth.inputs.setSynthSwitch(0.0f);
  rig.delay.setMix(0.5f);
  rig.notes.insertNote(0, 60, 100, 40, 0);
  rig.run(100);
  for (size_t i = 0; i < rig.left.size(); ++i) {
    ASSERT_EQ(rig.left[i], 0.0f) << i;
    ASSERT_EQ(rig.right[i], 0.0f) << i;
  }
  // The note-on leaves in the first tick, its note-off in a later one, in one list at the block's end.
  ASSERT_EQ(rig.hooks.sentCounts, std::vector<VstInt32>{2});
  EXPECT_EQ(rig.midiOut.events()[0].deltaFrames, 0);
  EXPECT_GT(rig.midiOut.events()[1].deltaFrames, 0);
  EXPECT_EQ(rig.midiOut.events()[1].deltaFrames % 32, 0);
  for (int voice = 0; voice < 8; ++voice) EXPECT_EQ(rig.voiceManager.getVelocities()[voice], 0.0f);
}

TEST(EngineBlockSilence, OfflineProcessingGivesZerosAndAsksNothingMore) {
  EngineBlockRig rig;
  rig.hooks.level = EngineBlock::kOfflineProcessLevel;
  rig.hooks.time = playingAt(5.0, 90.0);
  rig.notes.insertNote(0, 60, 100, 40, 0);
  rig.run(64);
  EXPECT_EQ(rig.left, std::vector<float>(64, 0.0f));
  EXPECT_EQ(rig.right, std::vector<float>(64, 0.0f));
  EXPECT_EQ(rig.hooks.timeQueries, 0);
  EXPECT_EQ(rig.hooks.ticks, 0);
  EXPECT_EQ(rig.context.tickCounter, 32);
  EXPECT_TRUE(rig.hooks.sentCounts.empty());
}

// The same parts driven by hand, tick by tick, as the block's steps say.
struct ReferenceMix {
  std::vector<float> left;
  std::vector<float> right;
};

ReferenceMix mixByHand(EngineBlockRig& rig, int samples) {
  ReferenceMix out;
  float left[32];
  float right[32];
  for (int start = 0; start < samples; start += 32) {
    rig.synth.updateSynthVoices();
    for (int n = 0; n < 32; ++n) {
      rig.context.tickCounter = n;
      const float y = softClip(sum(rig.synth.renderVoiceSample()));
      left[n] = y * rig.synth.inputs.panLeftGain.load();
      right[n] = y * rig.synth.inputs.panRightGain.load();
    }
    rig.delay.process(left, right, 32);
    out.left.insert(out.left.end(), left, left + 32);
    out.right.insert(out.right.end(), right, right + 32);
  }
  return out;
}

TEST(EngineBlockMix, OutputsAreTheSoftClippedPannedVoiceSumThroughTheDelaySampleForSample) {
  constexpr int kSamples = 32 * 200;
  EngineBlockRig engine;
  EngineBlockRig reference;
  for (EngineBlockRig* rig : {&engine, &reference}) {
    rig->synth.inputs.setSynthSwitch(1.0f);
    rig->synth.inputs.setPan(0.2f);
    rig->synth.inputs.setAmpSustain(1.0f);
    rig->synth.inputs.setLevel(1.0f);
    rig->delay.setParameter(0, 0.0f);
    rig->delay.setMix(0.5f);
    for (int note : {36, 48, 55, 60, 64, 67, 72, 79}) rig->voiceManager.noteEvent(note, 127);
  }
  const ReferenceMix expected = mixByHand(reference, kSamples);
  std::vector<float> left;
  std::vector<float> right;
  for (int done = 0; done < kSamples;) {
    const int frames = std::min(100, kSamples - done);
    engine.run(frames);
    left.insert(left.end(), engine.left.begin(), engine.left.end());
    right.insert(right.end(), engine.right.begin(), engine.right.end());
    done += frames;
  }
  ASSERT_EQ(left.size(), expected.left.size());
  float loudest = 0.0f;
  for (size_t i = 0; i < left.size(); ++i) {
    ASSERT_EQ(left[i], expected.left[i]) << i;
    ASSERT_EQ(right[i], expected.right[i]) << i;
    loudest = std::max(loudest, std::fabs(left[i]));
  }
  EXPECT_GT(loudest, 0.05f);  // the chord sounds
}

// A synthesizer come to rest hands the delay one frame a tick, which the
// block keeps as that frame and the delay takes so; what reaches the host
// must be what the written-out runs give, whatever the host's block lengths
// (runs cut short, runs that start inside the mix buffers).
TEST(EngineBlockMix, ARestingSynthesizersHeldRunsGiveWhatTheWrittenOutRunsGive) {
  constexpr int kSamples = 32 * 4000;  // about three seconds: the delay's lines settle
  constexpr int kReleaseTick = 40;
  EngineBlockRig engine;
  EngineBlockRig reference;
  for (EngineBlockRig* rig : {&engine, &reference}) {
    rig->synth.inputs.setSynthSwitch(1.0f);
    rig->synth.inputs.setLevel(1.0f);
    rig->synth.inputs.setAmpRelease(0.0f);
    rig->delay.setParameter(0, 0.0f);
    rig->delay.setParameter(1, 0.2f);
    rig->delay.setMix(0.5f);
    rig->voiceManager.noteEvent(60, 127);
  }
  ReferenceMix expected = mixByHand(reference, 32 * kReleaseTick);
  reference.voiceManager.noteEvent(60, 0);
  const ReferenceMix rest = mixByHand(reference, kSamples - 32 * kReleaseTick);
  expected.left.insert(expected.left.end(), rest.left.begin(), rest.left.end());
  expected.right.insert(expected.right.end(), rest.right.begin(), rest.right.end());

  std::vector<float> left;
  std::vector<float> right;
  const auto runBlock = [&](int frames) {
    engine.run(frames);
    left.insert(left.end(), engine.left.begin(), engine.left.end());
    right.insert(right.end(), engine.right.begin(), engine.right.end());
  };
  for (int tick = 0; tick < kReleaseTick; ++tick) runBlock(32);
  engine.voiceManager.noteEvent(60, 0);
  const int lengths[] = {1, 31, 32, 33, 100, 512, 2, 64};
  for (int done = 32 * kReleaseTick, k = 0; done < kSamples; ++k) {
    const int frames = std::min(lengths[k % 8], kSamples - done);
    runBlock(frames);
    done += frames;
  }
  ASSERT_EQ(left.size(), expected.left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    ASSERT_EQ(std::bit_cast<uint32_t>(left[i]), std::bit_cast<uint32_t>(expected.left[i])) << i;
    ASSERT_EQ(std::bit_cast<uint32_t>(right[i]), std::bit_cast<uint32_t>(expected.right[i])) << i;
  }
  EXPECT_GT(engine.delay.getRepeatedCalls(), 1000u);  // the resting path ran
}

}  // namespace
