// The modulation tracks' control tick: loop and position, the step value and
// the random lane's override, the hold, and the output as MIDI bytes and as
// internal modulation.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;

struct Sent {
  uint8_t status, data1, data2;
  bool operator==(const Sent&) const = default;
};

// The tick's output into a real MIDI-out buffer, and the internal targets as a list.
class BufferOutput : public ModulationOutput {
 public:
  explicit BufferOutput(uint32_t capacity = MidiOutBuffer::kDefaultCapacity) : buffer(capacity) {}
  bool sendController(uint8_t kind, uint8_t value) override {
    const uint32_t before = buffer.count();
    buffer.addControllerEvent(0, kind, value, 0);
    return buffer.count() > before;
  }
  void setInternalTarget(int index, float value) override { internal.push_back({index, value}); }

  /** The events since the last call, and an empty buffer. */
  std::vector<Sent> take() {
    std::vector<Sent> events;
    for (uint32_t i = 0; i < buffer.count(); ++i) {
      const uint8_t* d = buffer.events()[i].midiData;
      events.push_back({d[0], d[1], d[2]});
    }
    buffer.clear();
    return events;
  }

  MidiOutBuffer buffer;
  std::vector<std::pair<int, float>> internal;
};

Sent cc7(int value) { return {0xB0, 7, static_cast<uint8_t>(value)}; }

class ModulationTrackTick : public PluginModelTest {
 protected:
  void SetUp() override {
    PluginModelTest::SetUp();
    plugin = makePlugin();
    in.ownLoopMode = 1.0f;
    in.targets.fill(7.0f);
  }

  ModulationTrack& track(int k) { return plugin->modulationTracks.track(k - 1); }
  void setMode(int k, int mode) { plugin->record(262 + 5 * (k - 1)).storeDerived(static_cast<float>(mode), mode); }
  void fillRow(int k, float value, int pattern = 0) {
    for (int step = 0; step < 32; ++step) track(k).modLane.getRow(pattern)->setRawValue(step, value);
  }
  void setStep(int k, int step, float value, int pattern = 0) {
    track(k).modLane.getRow(pattern)->setRawValue(step, value);
  }
  void only(int k) {
    in.trackGates.fill(0.0f);
    in.trackGates[static_cast<std::size_t>(k - 1)] = 1.0f;
  }
  std::vector<Sent> tick(double stepCount) {
    in.stepCount = stepCount;
    plugin->modulationTracks.run(in, out);
    return out.take();
  }
  float played(int k) const { return plugin->modulationTracks.track(k - 1).playback.playPosition; }
  std::vector<float> positions(int k, double first, int count) {
    std::vector<float> seen;
    for (int i = 0; i < count; ++i) {
      tick(first + i);
      seen.push_back(played(k));
    }
    return seen;
  }

  std::unique_ptr<HvUniClient> plugin;
  ModulationTickInputs in;
  BufferOutput out;
};

// --- Positions ---------------------------------------------------------------------------

TEST_F(ModulationTrackTick, PlaybackModesWalkTheLoop) {
  struct Case {
    int mode;
    int track;
    float pattern;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {4, 1, 0.0f, {0, 3, 6, 1, 4, 7, 2, 5}},       // each 3rd over 0..7
      {1, 1, 0.0f, {7, 6, 5, 4, 3, 2, 1, 0}},       // backward
      {3, 1, 0.0f, {0, 2, 4, 6, 0, 2, 4, 6}},       // each 2nd
      {5, 1, 0.0f, {0, 4, 0, 4, 0, 4, 0, 4}},       // each 4th
      {3, 2, 4.0f, {6, 8, 10, 12, 7, 9, 11}},       // each 2nd over 6..12
      {0, 5, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // forward over 0..11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " track " << c.track);
    plugin = makePlugin();
    setMode(c.track, c.mode);
    in.pattern = c.pattern;
    tick(1.0);  // the loop is latched at the first new step above 0
    const auto length = static_cast<double>(c.expected.size());
    EXPECT_EQ(positions(c.track, 4.0 * length, static_cast<int>(c.expected.size())), c.expected);
  }
}

TEST_F(ModulationTrackTick, RandomModeDrawsOncePerNewPosition) {
  setMode(1, 2);
  tick(1.0);  // latches 0..7; position 1: the first draw
  EXPECT_NEAR(track(1).playback.randomDraw, 0.081261f, 1e-6f);
  EXPECT_EQ(played(1), 0.0f);
  tick(2.0);
  EXPECT_NEAR(track(1).playback.randomDraw, -0.243146f, 1e-6f);
  EXPECT_EQ(played(1), 1.0f);
  tick(3.0);
  EXPECT_NEAR(track(1).playback.randomDraw, -0.560629f, 1e-6f);
  EXPECT_EQ(played(1), 4.0f);
  const int32_t seed = track(1).candidates.random.state;
  tick(3.0);  // the position stays: no draw
  EXPECT_EQ(track(1).candidates.random.state, seed);
}

TEST_F(ModulationTrackTick, InGlobalModeEveryTrackPlaysTheMainStep) {
  for (int k = 1; k <= 8; ++k) setMode(k, 1 + k % 5);
  in.ownLoopMode = 0.0f;
  in.mainStep = 13.0f;
  tick(5.0);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(played(k), 13.0f) << k;
}

TEST_F(ModulationTrackTick, TheLoopChangesOnlyAtANewStep) {
  tick(1.0);
  EXPECT_EQ(track(2).playback.loopEnd, 8.0f);
  in.pattern = 4.0f;  // zone 6..12 from pattern 4 on
  tick(1.0);
  EXPECT_EQ(track(2).playback.loopEnd, 8.0f);
  EXPECT_EQ(track(2).modLane.getRowPosition(), 4.0f);  // but the new row is read at once
  tick(2.0);
  EXPECT_EQ(track(2).playback.loopStart, 6.0f);
  EXPECT_EQ(track(2).playback.loopEnd, 13.0f);
  EXPECT_EQ(track(2).range.from.load(), 6.0f);
  EXPECT_EQ(track(2).range.to.load(), 13.0f);
}

// --- Values ------------------------------------------------------------------------------

TEST_F(ModulationTrackTick, AStaticRowSendsNothingUntilTheStepChanges) {
  only(1);
  fillRow(1, 0.5f);
  for (double n : {0.0, 1.0, 2.0, 3.0}) EXPECT_TRUE(tick(n).empty()) << n;
  setStep(1, 3, 0.6f);  // the step being played
  EXPECT_EQ(tick(3.0), std::vector<Sent>{cc7(76)});
  EXPECT_TRUE(tick(3.0).empty());
}

TEST_F(ModulationTrackTick, ValuesBecomeBytesOnTheUnroundedChange) {
  only(1);
  tick(1.0);
  const std::pair<float, int> cases[] = {{1.0f, 127}, {0.999f, 126}, {0.5f, 63}, {0.502f, 63}, {0.0f, 0}};
  for (const auto& [value, byte] : cases) {
    setStep(1, 1, value);
    EXPECT_EQ(tick(1.0), std::vector<Sent>{cc7(byte)}) << value;
  }
}

TEST_F(ModulationTrackTick, AftertouchAndProgramChangeTargets) {
  only(1);
  tick(1.0);
  setStep(1, 1, 0.5f);
  in.targets[0] = 129.0f;
  EXPECT_EQ(tick(1.0), (std::vector<Sent>{{0xC0, 63, 63}}));
  setStep(1, 1, 0.6f);
  in.targets[0] = 128.0f;
  EXPECT_EQ(tick(1.0), (std::vector<Sent>{{0xD0, 76, 127}}));
}

TEST_F(ModulationTrackTick, TheRandomLanesOverrideReplacesTheStepValue) {
  only(1);
  tick(1.0);
  in.overrides[0] = 0.120972f;
  EXPECT_EQ(tick(2.0), std::vector<Sent>{cc7(15)});
  EXPECT_TRUE(tick(3.0).empty());  // steps hold 0, as read before
  in.overrides[0] = 0.820410f;
  EXPECT_EQ(tick(10.0), std::vector<Sent>{cc7(104)});
}

// --- Gates and mute ----------------------------------------------------------------------

TEST_F(ModulationTrackTick, AClosedGateFreezesTheTrack) {
  only(1);
  tick(1.0);
  setStep(1, 1, 0.8f);
  in.trackGates[0] = 0.0f;
  EXPECT_TRUE(tick(1.0).empty());
  setStep(1, 1, 0.3f);
  EXPECT_TRUE(tick(1.0).empty());
  in.trackGates[0] = 1.0f;
  EXPECT_EQ(tick(1.0), std::vector<Sent>{cc7(38)});
}

TEST_F(ModulationTrackTick, MuteSendsZeroOnceAndReleasingSendsTheHeldValues) {
  in.trackGates[0] = 1.0f;
  in.trackGates[3] = 1.0f;
  tick(1.0);
  fillRow(1, 0.5f);
  fillRow(4, 1.0f);
  EXPECT_EQ(tick(1.0), (std::vector<Sent>{cc7(63), cc7(127)}));
  in.muteFactor = 0.0f;
  EXPECT_EQ(tick(2.0), (std::vector<Sent>{cc7(0), cc7(0)}));
  EXPECT_TRUE(tick(2.0).empty());
  in.muteFactor = 1.0f;
  EXPECT_EQ(tick(3.0), (std::vector<Sent>{cc7(63), cc7(127)}));
  EXPECT_EQ(plugin->modulationTracks.monitorValues[0], 0.5f);
}

TEST_F(ModulationTrackTick, AllModulationsOffFreezesEveryTrack) {
  in.trackGates.fill(1.0f);
  tick(1.0);
  in.trackGates.fill(0.0f);  // the master switch closes every gate
  for (int k = 1; k <= 8; ++k) fillRow(k, 0.7f);
  EXPECT_TRUE(tick(2.0).empty());
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(plugin->modulationTracks.monitorValues[static_cast<std::size_t>(k - 1)], 0.0f);
}

// --- Internal modulation -----------------------------------------------------------------

TEST_F(ModulationTrackTick, InternalModulationFollowsEveryChangeBesideTheMidi) {
  only(5);
  in.internalGates[4] = 1.0f;
  tick(1.0);
  setStep(5, 1, 0.25f);
  EXPECT_EQ(tick(1.0), std::vector<Sent>{cc7(31)});
  setStep(5, 1, 0.75f);
  EXPECT_EQ(tick(1.0), std::vector<Sent>{cc7(95)});
  EXPECT_EQ(out.internal, (std::vector<std::pair<int, float>>{{25, 0.25f}, {25, 0.75f}}));
}

TEST_F(ModulationTrackTick, InternalTargetsAreAppliedInTheirOrder) {
  in.trackGates.fill(1.0f);
  in.internalGates.fill(1.0f);
  tick(1.0);
  for (int k = 1; k <= 8; ++k) setStep(k, 1, 0.1f * static_cast<float>(k));
  tick(1.0);
  std::vector<int> order;
  for (const auto& [index, value] : out.internal) order.push_back(index);
  EXPECT_EQ(order, (std::vector<int>{17, 18, 19, 20, 25, 26, 35, 27}));
}

TEST_F(ModulationTrackTick, AClosedInternalGateAppliesTheValueWhenItOpens) {
  only(2);
  tick(1.0);
  setStep(2, 1, 0.4f);
  tick(1.0);
  EXPECT_TRUE(out.internal.empty());
  in.internalGates[1] = 1.0f;
  tick(1.0);
  EXPECT_EQ(out.internal, (std::vector<std::pair<int, float>>{{18, 0.4f}}));
}

// --- Robustness --------------------------------------------------------------------------

TEST_F(ModulationTrackTick, ZonesAndValuesFromFilesStayInBounds) {
  in.trackGates.fill(1.0f);
  const std::array<std::pair<float, float>, 4> zones{{{9.0f, 3.0f}, {2.5f, 7.75f}, {20.0f, 90.0f}, {-4.0f, -1.0f}}};
  for (int k = 1; k <= 4; ++k) {
    HvFloatZoneHandler* handler = track(k).modLoopZones.handlerAt(0);
    handler->lowKeys[0].store(zones[static_cast<std::size_t>(k - 1)].first);
    handler->highKeys[0].store(zones[static_cast<std::size_t>(k - 1)].second);
    setMode(k, 5);
  }
  tick(0.0);
  fillRow(5, -3.0f);
  fillRow(6, 7.5f);
  std::vector<Sent> sent;
  for (double n = 0.0; n < 80.0; n += 1.0) {
    for (const Sent& event : tick(n)) sent.push_back(event);
    for (int k = 1; k <= 8; ++k) {
      EXPECT_GE(played(k), 0.0f);
      EXPECT_LE(played(k), 31.0f);
    }
  }
  for (const Sent& event : sent) EXPECT_LE(event.data2, 127);
  EXPECT_NE(std::find(sent.begin(), sent.end(), cc7(0)), sent.end());    // −3 × 127
  EXPECT_NE(std::find(sent.begin(), sent.end(), cc7(127)), sent.end());  // 7.5 × 127
  EXPECT_EQ(track(6).lastSentMidi, 7.5f * 127.0f);
}

TEST_F(ModulationTrackTick, ANotANumberStepFromAFileReadsAsZeroAndIsSentOnce) {
  only(1);
  in.internalGates[0] = 1.0f;
  tick(1.0);
  setStep(1, 1, 0.5f);
  EXPECT_EQ(tick(1.0), std::vector<Sent>{cc7(63)});
  setStep(1, 1, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(tick(1.0), std::vector<Sent>{cc7(0)});
  EXPECT_TRUE(tick(1.0).empty());  // not again at every tick
  EXPECT_EQ(out.internal, (std::vector<std::pair<int, float>>{{17, 0.5f}, {17, 0.0f}}));
}

TEST_F(ModulationTrackTick, AChangeDroppedByAFullBufferGoesOutAtTheNextTick) {
  BufferOutput full(1);
  in.trackGates.fill(1.0f);
  in.stepCount = 1.0;
  plugin->modulationTracks.run(in, full);
  setStep(1, 1, 0.5f);
  setStep(2, 1, 0.25f);
  plugin->modulationTracks.run(in, full);
  EXPECT_EQ(full.take(), std::vector<Sent>{cc7(63)});
  plugin->modulationTracks.run(in, full);
  EXPECT_EQ(full.take(), std::vector<Sent>{cc7(31)});
}

// --- Loop-bar mode -----------------------------------------------------------------------

TEST_F(ModulationTrackTick, TheLoopBarModeChoosesTheRange) {
  tick(1.0);
  plugin->modulationTracks.updateRanges(0.0f, 2.0f, 5.0f);
  EXPECT_EQ(track(5).range.from.load(), 2.0f);
  EXPECT_EQ(track(5).range.to.load(), 5.0f);
  plugin->modulationTracks.updateRanges(1.0f, 2.0f, 5.0f);
  EXPECT_EQ(track(5).range.from.load(), 0.0f);
  EXPECT_EQ(track(5).range.to.load(), 12.0f);
}

}  // namespace
