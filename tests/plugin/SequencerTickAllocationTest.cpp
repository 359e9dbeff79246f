// The sequencer's control side runs in every control tick on the audio
// thread: keys, clock, performance actions, chain and pattern changes must
// never touch the heap.

#include <gtest/gtest.h>

#include "plugin/HvUniClient.h"
#include "plugin/engine/RateAndTempoSetup.h"
#include "tests/plugin/PluginTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace {

class SequencerTickAllocation : public testing_support::PluginModelTest {};

TEST_F(SequencerTickAllocation, KeysActionsChainAndPatternChangesAllocateNothing) {
  auto plugin = makePlugin();
  plugin->system.setTickLength(32);
  plugin->system.setTempo(120.0);
  RateAndTempoSetup(plugin->system, plugin->rateFields, {plugin.get(), nullptr, nullptr, &plugin->derivedValues})
      .updateRateAndTempo(44100.0f);
  plugin->setParameter(4, 0.5f);
  float* notes = plugin->system.heldBuffers[2];
  float* velocities = plugin->system.heldBuffers[4];

  testing_support::AllocationCounter counter;
  for (int tick = 0; tick < 20000; ++tick) {
    if (tick % 700 == 0) {
      // A pattern key, an action key and a transposition key come and go.
      const int round = tick / 700;
      notes[0] = static_cast<float>(36 + round % 16);
      notes[1] = static_cast<float>(52 + round % 8);
      notes[2] = static_cast<float>(60 + round % 25);
      for (int slot = 0; slot < 3; ++slot) velocities[slot] = round % 3 == 2 ? 0.0f : 1.0f;
      plugin->derivedValues.recomputeAll();
    }
    if (tick == 5000) plugin->setParameter(357, 0.5f);  // the chain takes over
    if (tick == 9000) plugin->setParameter(325, 0.5f);  // trigger mode 1
    if (tick == 12000) plugin->sequencer.keys.settings.triggerSource = 1.0f;
    plugin->runSequencerTick(tick % 8 * 32);
  }
  EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
