// Cost of the parameter entry: every handled internal index dispatched in
// turn with changing values, as a stream of automation and controller-map
// changes would reach it. Reported as dispatches per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plugin/HvUniClient.h"

namespace {

// The plug-in reads and writes its per-user settings: keep them in a scratch
// folder, never in the user's own.
struct ScratchSettings {
  ScratchSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelkor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    setenv("PELKOR_CONFIG_DIR", folder.c_str(), 1);
  }
  ~ScratchSettings() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
} scratchSettings;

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
