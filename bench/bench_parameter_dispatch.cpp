// Cost of the parameter entry: every handled internal index dispatched in
// turn with changing values, as a stream of automation and controller-map
// changes would reach it. Reported as dispatches per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScratchSettings.h"
#include "plugin/HvUniClient.h"

namespace {

ScratchSettings scratchSettings;

}  // namespace

static void BM_DispatchEveryHandledIndex(benchmark::State& state) {
  auto plugin = std::make_unique<HvUniClient>(nullptr);
  std::vector<int> handled;
  for (int index = 0; index < kParameterIndexCount; ++index) {
    if (HvUniClient::parameterCases()[index].handled()) handled.push_back(index);
  }
  float value = 0.0f;
  for (auto _ : state) {
    for (int index : handled) plugin->setParameter(index, value);
    value = value < 0.9f ? value + 0.1f : 0.0f;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(handled.size()));
}
BENCHMARK(BM_DispatchEveryHandledIndex);
