// The modulation tracks end to end: a fresh instance under a scripted host
// (44.1 kHz, 120 BPM, 1/16, transport stopped) driven block by block through
// processReplacing; what the tracks send is read from the event lists the
// host receives. The play button starts the sequencer at the first tick, so
// step n starts ceil(172.265625 n) ticks of 32 samples later.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/vst/VstOpcodes.h"
#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/ScriptedVstHost.h"

namespace {

using testing_support::ScriptedVstHost;

/** One controller event as the host received it: its place in all the blocks run, and its bytes. */
struct ReceivedEvent {
  int64_t sample;
  int32_t deltaFrames;
  int status, data1, data2;
  bool operator==(const ReceivedEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReceivedEvent& e) {
  return out << "{" << e.sample << " (+" << e.deltaFrames << "), " << std::hex << e.status << " " << e.data1 << " "
             << e.data2 << std::dec << "}";
}

/** The first sample of step `n`'s tick. */
int64_t stepSample(int n) { return 32 * static_cast<int64_t>(std::ceil(172.265625 * n)); }

class ModulationTrackWholePath : public testing_support::PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    VstTimeInfo time{};
    time.sampleRate = 44100.0;
    time.tempo = 120.0;
    time.flags = kVstPpqPosValid | kVstTempoValid;  // stopped
    host.timeInfoOtherwise = time;
    plugin = makePlugin(ScriptedVstHost::callback());
    host.attach(plugin->getAeffect());
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  }

  /** Every chain slot on `pattern`, the chain on, then the play button. */
  void playPatternFromTheChain(int pattern) {
    for (int slot = 0; slot < 8; ++slot) {
      plugin->sequencerLanes.patternChainLane.setStep(slot, static_cast<float>(pattern));
    }
    plugin->setParameter(357, 0.5f);
    plugin->setParameter(319, 0.5f);
  }

  /** Track `k`'s target := controller `controller` (per pattern: set it in the pattern that plays). */
  void setTarget(int k, int controller) {
    plugin->setParameter(47 + k, (static_cast<float>(controller) + 0.5f) / 130.0f);
  }
  void setStep(int k, int pattern, int step, float value) {
    plugin->modulationTracks.track(k - 1).modLane.setStepInRow(step, pattern, value);
  }

  void runBlock() {
    std::vector<float> left(static_cast<std::size_t>(frames));
    std::vector<float> right(static_cast<std::size_t>(frames));
    float* outputs[2] = {left.data(), right.data()};
    host.processBlock(nullptr, outputs, frames);
    samplesRun += frames;
  }
  /** Runs blocks until the tick that starts step `n` has run. */
  void runThroughStep(int n) {
    while (samplesRun <= stepSample(n)) runBlock();
  }

  /** Controller `controller` := `value` at step `n`'s tick, as the blocks deliver it. */
  ReceivedEvent controllerAt(int n, int controller, int value) const {
    const int64_t sample = stepSample(n);
    return {sample, static_cast<int32_t>(sample % frames), 0xB0, controller, value};
  }

  /** The control changes (of `controller` only, when given), aftertouch and program changes received so far. */
  std::vector<ReceivedEvent> controllers(int controller = -1) const {
    std::vector<ReceivedEvent> events;
    for (const testing_support::RecordedEventList& list : host.sentEvents()) {
      for (std::size_t i = 0; i < list.events.size(); ++i) {
        const VstMidiEvent midi = list.midiEvent(i);
        const int status = static_cast<uint8_t>(midi.midiData[0]);
        if (status != 0xB0 && status != 0xC0 && status != 0xD0) continue;
        if (controller >= 0 && (status != 0xB0 || midi.midiData[1] != controller)) continue;
        events.push_back({static_cast<int64_t>(list.block) * frames + midi.deltaFrames, midi.deltaFrames, status,
                          static_cast<uint8_t>(midi.midiData[1]), static_cast<uint8_t>(midi.midiData[2])});
      }
    }
    return events;
  }

  std::unique_ptr<HvUniClient> plugin;  // outlives the host, which detaches from it
  ScriptedVstHost host;
  int frames = 512;
  int64_t samplesRun = 0;
};

class ModulationTrackWholePathBlocks : public ModulationTrackWholePath, public testing::WithParamInterface<int> {};

// Track 3's row of pattern 1 rises by 0.015385 a step from 0 over steps 0..7;
// its own loop 0..7 brings step 0 (0.0) back at step 8.
TEST_P(ModulationTrackWholePathBlocks, TrackThreeSendsItsRisingRowAtTheStepsTicks) {
  frames = GetParam();
  playPatternFromTheChain(1);
  runBlock();
  ASSERT_EQ(plugin->patternParameters.currentPattern.load(), 1);
  setTarget(3, 7);
  runThroughStep(8);
  std::vector<ReceivedEvent> expected;
  for (int n = 1; n <= 7; ++n) expected.push_back(controllerAt(n, 7, 2 * n - 1));  // B0 07 01 .. 0D
  expected.push_back(controllerAt(8, 7, 0));
  EXPECT_EQ(controllers(), expected);
  EXPECT_EQ(stepSample(1), 5536);
  EXPECT_EQ(stepSample(7), 38592);
  EXPECT_EQ(stepSample(8), 44128);
}

INSTANTIATE_TEST_SUITE_P(BlockLengths, ModulationTrackWholePathBlocks, testing::Values(64, 100, 512, 4096));

TEST_F(ModulationTrackWholePath, TheRandomLanesDrawsOverrideTrackOne) {
  plugin->setParameter(38, 0.5f);  // track 1 on
  setTarget(1, 7);
  plugin->sequencerLanes.pointAtPattern(0.0f);
  plugin->sequencerLanes.randomLane.setStep(2, 10.0f);  // the only draw of pattern 0 goes to track 1
  playPatternFromTheChain(0);
  runThroughStep(17);
  // Seed 15457 draws 0.120972, −0.820410, −0.624447: the lane draws at
  // every change of its step-or-none, so leaving step 2 for step 3 draws the
  // second number into the slot nothing reads, and step 10, where the
  // performance loop 0..7 comes back to step 2, takes the third.
  EXPECT_EQ(controllers(7), (std::vector<ReceivedEvent>{controllerAt(2, 7, 15), controllerAt(10, 7, 79)}));
}

TEST_F(ModulationTrackWholePath, MuteSendsZeroAtTheNextStepAndReleasingSendsTheHeldValueAgain) {
  plugin->setParameter(38, 0.5f);
  setTarget(1, 7);
  for (int step = 1; step < 8; ++step) setStep(1, 0, step, 0.5f);
  playPatternFromTheChain(0);
  runThroughStep(3);
  plugin->setParameter(16, 1.0f);  // mute, in the middle of step 3
  runThroughStep(6);
  plugin->setParameter(16, 0.0f);
  runThroughStep(7);
  EXPECT_EQ(controllers(7), (std::vector<ReceivedEvent>{controllerAt(1, 7, 63), controllerAt(4, 7, 0),
                                                       controllerAt(7, 7, 63)}));
}

TEST_F(ModulationTrackWholePath, AllModulationsOffFreezesEveryTrack) {
  for (int k = 1; k <= 8; ++k) {
    plugin->setParameter(37 + k, 0.5f);
    setTarget(k, 10 + k);
    for (int step = 0; step < 8; ++step) setStep(k, 0, step, 0.1f * static_cast<float>(step));
  }
  playPatternFromTheChain(0);
  runThroughStep(2);
  const std::size_t sent = controllers().size();
  EXPECT_EQ(sent, 16u);  // steps 1 and 2 on every track
  plugin->setParameter(37, 0.0f);
  runThroughStep(7);
  EXPECT_EQ(controllers().size(), sent);
  plugin->setParameter(37, 1.0f);
  runBlock();  // the gates open again: each track sends the step it stands on
  EXPECT_EQ(controllers().size(), sent + 8);
  const float step7 = 0.1f * 7.0f;
  EXPECT_EQ(controllers().back().data2, static_cast<int>(step7 * 127.0f));
}

TEST_F(ModulationTrackWholePath, AChangeAFullBufferDroppedGoesOutAtTheNextTick) {
  plugin->setParameter(38, 0.5f);
  setTarget(1, 7);
  for (int step = 1; step < 8; ++step) setStep(1, 0, step, 0.5f);
  playPatternFromTheChain(0);
  while (samplesRun + frames <= stepSample(1)) runBlock();
  for (int i = 0; i < 256; ++i) plugin->midiOut.addControllerEvent(0, 1, 1, 0);  // the block's output is full
  runBlock();
  EXPECT_TRUE(controllers(7).empty());
  runBlock();
  const int64_t nextBlock = samplesRun - frames;
  EXPECT_EQ(controllers(7), (std::vector<ReceivedEvent>{{nextBlock, 0, 0xB0, 7, 63}}));
}

TEST_F(ModulationTrackWholePath, EachTrackDrivesItsInternalTargetBesideItsMidi) {
  const int targets[] = {17, 18, 19, 20, 25, 26, 27, 35};
  for (int k = 1; k <= 8; ++k) {
    plugin->setParameter(37 + k, 0.5f);
    plugin->setParameter(301 + k, 0.5f);  // internal modulation on
    setTarget(k, 20 + k);
    setStep(k, 0, 1, 0.1f * static_cast<float>(k));
    setStep(k, 0, 2, 0.05f * static_cast<float>(k));
  }
  playPatternFromTheChain(0);
  host.clearRecords();
  for (int n = 1; n <= 2; ++n) {
    runThroughStep(n);
    for (int k = 1; k <= 8; ++k) {
      const float value = (n == 1 ? 0.1f : 0.05f) * static_cast<float>(k);
      EXPECT_EQ(plugin->record(targets[k - 1]).normalisedValue(), value) << "track " << k << " step " << n;
    }
  }
  const std::vector<ReceivedEvent> sent = controllers();
  ASSERT_EQ(sent.size(), 16u);
  EXPECT_EQ(sent[4], controllerAt(1, 25, static_cast<int>(0.1f * 5.0f * 127.0f)));   // track 5
  EXPECT_EQ(sent[15], controllerAt(2, 28, static_cast<int>(0.05f * 8.0f * 127.0f)));  // track 8
  EXPECT_TRUE(host.callsWith(audioMasterAutomate).empty());  // the host is not told
}

TEST_F(ModulationTrackWholePath, AClosedGateAppliesNothingUntilTheTrackAndAllModulationsAreOn) {
  plugin->setParameter(37, 0.0f);
  plugin->setParameter(39, 0.0f);
  plugin->setParameter(303, 0.5f);  // track 2's internal modulation on, its gate closed
  const float pan = plugin->record(18).normalisedValue();
  for (int step = 1; step < 8; ++step) setStep(2, 0, step, 0.4f);
  playPatternFromTheChain(0);
  runThroughStep(2);
  plugin->setParameter(39, 0.5f);
  runBlock();
  EXPECT_EQ(plugin->record(18).normalisedValue(), pan);
  plugin->setParameter(37, 1.0f);
  runBlock();
  EXPECT_EQ(plugin->record(18).normalisedValue(), 0.4f);
}

}  // namespace
