// The model values a new plug-in starts with: the transport, performance,
// synthesizer, delay and settings records (the ones the rate set-up sends
// again hold the values their cases derive from the start), the snapshot's
// default row, the generators, selectors, random targets and caches, the
// position-history lines and the voices' start contents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/RegisteredBufferList.h"
#include "plugin/HvUniClient.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "plugin/model/PatternParameters.h"
#include "plugin/synth/SynthVoices.h"
#include "tests/plugin/PluginTestSupport.h"

namespace {

using testing_support::PluginModelTest;
using ModelValues = PluginModelTest;

struct InitialRecord {
  int index;
  float normalised;
  float value;
  int integer;
};

// Records with a start other than 0, 0.0, 0, and some that start at zero. The
// normalised start is what the model stores; a record the set-up sends again
// holds what its case derives from that start.
constexpr InitialRecord kInitialRecords[] = {
    // Transport and performance.
    {6, 0.1847f, 738 * 0.0002500000118743628f, 0},  // g = 0.1845
    {8, 0.919375f, 0.7999999523162842f * 0.919375f + 0.10000000149011612f, 0},
    {10, 0.16666699945926666f, 3.0f, 3},
    {12, 0.1793220043182373f, 0.057899992913007736f, 0},
    {330, 0.699999988079071f, 7.0f, 7},
    {353, 0.027777833864092827f, 0.0f, 0},  // chain speed choice 0
    {396, 0.25f, 0.0f, 0},  // recording mode off
    {487, 0.5f, 0.0f, 0},  // input octave choice 2: the shift 12 · 2 − 24, none
    {4, 0.0f, 0.0f, 0},
    {363, 0.0f, 0.0f, 0},
    {493, 0.0f, 0.0f, 0},
    {509, 0.0f, 0.0f, 0},
    // MIDI output and global settings.
    {2, 0.499998f, -12.0f, -12},
    {3, 0.5f, 0.0f, 0},
    {373, 0.5f, 1.0f, 1},
    {379, 0.0f, 0.0f, 0},
    // Synthesizer: 18 and 19 hold their start quantised, decay its integer.
    {17, 0.5299f, 0.0f, 0},
    {18, 0.4879f, 487 * 0.0010000000474974513f, 0},
    {19, 0.89f, 0.89f, 0},
    {20, 0.4698f, 0.0f, 0},
    {21, 0.0f, 0.0f, 0},
    {22, 1.0f, 0.0f, 1},
    {23, 0.3299f, 0.0f, 0},
    {24, 0.0f, 0.0f, 0},
    {25, 0.5499f, 0.0f, 0},
    {26, 0.5898f, 0.0f, 0},
    {27, 0.6599f, 0.0f, 0},
    {28, 0.0f, 0.0f, 0},
    {29, 0.9799f, 0.0f, 0},
    {30, 0.0f, 0.0f, 0},
    {31, 0.0f, 0.0f, 0},
    // Delay: feedback and mix start with their scaled values.
    {32, 0.4398f, 0.0f, 0},
    {33, 0.5298f, 0.0f, 0},
    {34, 0.433f, 0.433f * 0.9f, 0},
    {35, 0.3488f, 0.3488f * 0.5f, 0},
    // Settings page.
    {547, 0.0f, 0.0f, 0},
    {563, 0.0f, 0.0f, 0},
    {572, 0.22f, 0.0f, 0},
    {575, 0.68f, 0.0f, 0},
    {585, 0.0f, 0.0f, 0},
    // The gate-time multiplier and the track switches: track 1 starts off.
    {36, 0.5f, 7.0f, 7},
    {38, 0.0f, 0.0f, 0},
    {39, 0.5f, 1.0f, 1},
    {45, 0.5f, 1.0f, 1},
    // Modulation targets and the track selector.
    {48, 0.0f, 0.0f, 0},
    {49, 0.0001208f, 0.0f, 0},
    {50, 0.007643061f, 0.0f, 0},
    {51, 0.0002416f, 0.0f, 0},
    {52, 0.000302f, 0.0f, 0},
    {53, 0.0003624f, 0.0f, 0},
    {54, 0.0004228f, 0.0f, 0},
    {55, 0.0f, 0.0f, 0},
    {80, 0.0f, 0.0f, 0},
};

TEST_F(ModelValues, RecordsStartWithTheirInitialValues) {
  auto plugin = makePlugin();
  for (const InitialRecord& r : kInitialRecords) {
    SCOPED_TRACE(r.index);
    const ParameterRecord& record = plugin->record(r.index);
    EXPECT_EQ(record.normalisedValue(), r.normalised);
    EXPECT_EQ(record.derivedValue(), r.value);
    EXPECT_EQ(record.integerValue(), r.integer);
  }
  EXPECT_FLOAT_EQ(plugin->record(34).derivedValue(), 0.3897f);
  EXPECT_FLOAT_EQ(plugin->record(35).derivedValue(), 0.1744f);
  // What the host reads before any change.
  EXPECT_EQ(plugin->getParameter(17), 0.5299f);
  EXPECT_EQ(plugin->getParameter(35), 0.3488f);
}

TEST_F(ModelValues, TheControlsOfBothStretchesAreSwitchesAndTheirValuesAreNot) {
  auto plugin = makePlugin();
  const int switches[] = {9,   11,  13,  14,  15,  319, 332, 333, 355, 356, 357, 369, 389, 390, 391, 392, 393,
                          394, 395, 396, 409, 410, 495, 496, 522, 523, 524, 525, 526, 532, 533, 536, 537, 538,
                          539, 544, 555, 557, 558, 374, 375, 378, 379, 547, 559, 560, 563, 565, 571, 585, 37,
                          56,  60,  71,  486, 325};
  for (int index : switches) {
    const ControlDescriptor* descriptor = plugin->descriptorOf(index);
    ASSERT_NE(descriptor, nullptr) << index;
    EXPECT_TRUE(descriptor->isSwitch()) << index;
  }
  for (int index : {2, 3, 4, 10, 12, 17, 34, 48, 80, 330, 353, 363, 373, 487, 493, 509, 572, 575}) {
    const ControlDescriptor* descriptor = plugin->descriptorOf(index);
    ASSERT_NE(descriptor, nullptr) << index;
    EXPECT_FALSE(descriptor->isSwitch()) << index;
  }
}

TEST_F(ModelValues, EverySnapshotRowStartsWithTheSlotsRecords) {
  auto plugin = makePlugin();
  struct Slot {
    int position;
    int index;
    float value;
  };
  const Slot slots[] = {{1, 363, 0.0f}, {6, 509, 0.0f}, {8, 330, 0.699999988079071f}, {9, 4, 0.0f}};
  for (const Slot& slot : slots) {
    EXPECT_EQ(PatternParameters::positionOf(slot.index), slot.position) << slot.index;
    for (int pattern = 0; pattern < kPatternCount; ++pattern) {
      EXPECT_EQ(plugin->patternParameters.value(pattern, slot.position), slot.value) << slot.index << " " << pattern;
    }
  }
}

TEST_F(ModelValues, GeneratorsSelectorsTargetsAndCachesStartFromTheirSeeds) {
  auto plugin = makePlugin();
  // The retrigger length's generator: (31107 · 16807) mod 2147483647 = 522815349, times 2^-31.
  EXPECT_EQ(plugin->retriggerRandom.next(), static_cast<float>(522815349.0 * std::ldexp(1.0, -31)));
  EXPECT_EQ(plugin->stepPlayRandom.state, 30191);
  EXPECT_EQ(plugin->randomLaneRandom.state, 15457);

  struct Selector {
    PlaybackModeSelector* selector;
    int seed;
  };
  const Selector selectors[] = {{&plugin->pitchDirectionSelector, 18007},
                                {&plugin->velocityModeSelector, 12287},
                                {&plugin->gateModeSelector, 27753},
                                {&plugin->performanceModeSelector, 11337}};
  for (const Selector& s : selectors) {
    SCOPED_TRACE(s.seed);
    EXPECT_EQ(s.selector->random.state, s.seed);
    EXPECT_EQ(s.selector->randomScale, 1.0f);
    s.selector->backwardPosition = 5.0f;
    s.selector->quadruplePosition = 9.0f;
    EXPECT_EQ(s.selector->selectedPosition(plugin->record(363).normalisedValue()), 0.0f);  // forward
    EXPECT_EQ(s.selector->selectedPosition(1.0f), 5.0f);
    EXPECT_EQ(s.selector->selectedPosition(6.0f), 9.0f);
  }

  for (int k = 0; k < RandomTargets::kCount; ++k) EXPECT_EQ(plugin->randomTargets.value(k), 0.0f);
  plugin->randomTargets.store(16.0f, 0.5f);
  EXPECT_EQ(plugin->randomTargets.value(16), 0.5f);

  for (const auto& input : plugin->changeCaches.inputs) EXPECT_EQ(input.load(), -1234.1234130859375f);
  for (float value : plugin->keyboardAreaValues.values) EXPECT_EQ(value, 0.0f);
  for (float value : plugin->patternLockAreaValues.values) EXPECT_EQ(value, 0.0f);
}

bool registered(const RegisteredBufferList& list, const SampleBuffer& buffer) {
  return std::any_of(list.entries().begin(), list.entries().end(), [&](const RegisteredBuffer& entry) {
    return entry.start == buffer.data && entry.bytes == static_cast<size_t>(buffer.capacity) * sizeof(float);
  });
}

TEST_F(ModelValues, HistoryLinesHoldOneSecondAtTheRateAndKeepTheirCapacity) {
  auto plugin = makePlugin();
  for (const PerformanceLine& line : plugin->rateFields.performanceLines) {
    EXPECT_EQ(line.buffer.capacity, 44100);
    EXPECT_EQ(line.length, 44100);
    EXPECT_EQ(line.writeIndex, 0);
    EXPECT_TRUE(registered(plugin->bufferList, line.buffer));
  }

  RateAndTempoSetup setup(plugin->system, plugin->rateFields,
                          {plugin.get(), &plugin->delay, plugin->synthVoices.get(), nullptr});
  setup.updateRateAndTempo(88200.0f);
  for (const PerformanceLine& line : plugin->rateFields.performanceLines) {
    EXPECT_EQ(line.buffer.capacity, 88200);
    EXPECT_EQ(line.length, 88200);
    EXPECT_TRUE(registered(plugin->bufferList, line.buffer));
  }
  setup.updateRateAndTempo(44100.0f);
  for (const PerformanceLine& line : plugin->rateFields.performanceLines) {
    EXPECT_EQ(line.buffer.capacity, 88200);
    EXPECT_EQ(line.length, 44100);
  }
}

TEST_F(ModelValues, VoicesStartWithTheirBlocksAndPulseGain) {
  auto plugin = makePlugin();
  ASSERT_NE(plugin->voiceManager, nullptr);
  ASSERT_NE(plugin->synthVoices, nullptr);
  const SynthVoices& voices = *plugin->synthVoices;
  for (int v = 0; v < SynthVoices::kVoiceCount; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(voices.pulseOscA[static_cast<std::size_t>(v)]->gain, 0.4f);
    EXPECT_EQ(voices.pulseOscB[static_cast<std::size_t>(v)]->gain, 0.4f);
    EXPECT_EQ(voices.oscGate[v], 1.0f);
    EXPECT_EQ(voices.filterG1[v], 1.0f);
    EXPECT_EQ(voices.filterG2[v], 1.9f);
    EXPECT_EQ(voices.filterG3[v], 0.5f);
    EXPECT_EQ(voices.filterK[v], 2.0f);
    EXPECT_EQ(voices.ampEnvLevel[v], 0.0f);
  }
}

}  // namespace
