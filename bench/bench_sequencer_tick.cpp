// Cost of the sequencer's control side of one control tick (keys, clock,
// performance actions, chain and pattern choice), with a held pattern key
// and swing, and with a pattern change every step through the chain.
// Reported as ticks per second; one second of audio at 44.1 kHz is 1378 ticks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ScratchSettings.h"
#include "plugin/HvUniClient.h"
#include "plugin/engine/RateAndTempoSetup.h"

namespace {

ScratchSettings scratchSettings;

std::unique_ptr<HvUniClient> playingPlugin() {
  auto plugin = std::make_unique<HvUniClient>(nullptr);
  plugin->system.setTickLength(32);
  plugin->system.setTempo(120.0);
  RateAndTempoSetup(plugin->system, plugin->rateFields, {plugin.get(), nullptr, nullptr, &plugin->derivedValues})
      .updateRateAndTempo(44100.0f);
  plugin->setParameter(4, 0.5f);
  plugin->system.heldBuffers[2][0] = 40.0f;
  plugin->system.heldBuffers[4][0] = 1.0f;
  plugin->derivedValues.recomputeAll();
  return plugin;
}

}  // namespace

static void BM_SequencerTickWithAHeldPatternKey(benchmark::State& state) {
  auto plugin = playingPlugin();
  for (auto _ : state) plugin->runSequencerTick(0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequencerTickWithAHeldPatternKey);

static void BM_SequencerTickChainingAPatternPerStep(benchmark::State& state) {
  auto plugin = playingPlugin();
  for (int slot = 0; slot < 4; ++slot) plugin->sequencerLanes.patternChainLane.setStep(slot, slot % 2 == 0 ? 4.0f : 1.0f);
  plugin->setParameter(357, 0.5f);
  plugin->setParameter(330, 1.0f);  // 1 / 32: a step every 86 ticks
  for (auto _ : state) plugin->runSequencerTick(0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequencerTickChainingAPatternPerStep);
