// The step note's scale lookup against a bare table read: the lookup adds a
// row check (and the entry rule beyond the row) to the one indexed read, and
// should stay within a small factor of it. Reported as lookups per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "plugin/scales/ScaleLookups.h"
#include "plugin/scales/ScaleTables.h"

namespace {

constexpr int kPositions = 49;

// Every scale at every lane position, the mix a pattern sweeps through.
template <class Read>
void sweep(benchmark::State& state, Read read) {
  for (auto _ : state) {
    float sum = 0.0f;
    for (int s = 0; s < kScaleCount; ++s) {
      for (int p = 0; p < kPositions; ++p) sum += read(s, static_cast<float>(p));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kScaleCount * kPositions);
}

}  // namespace

static void BM_ScaleTableBareRead(benchmark::State& state) {
  sweep(state, [](int s, float p) {
    return scaleStepTable.entries[static_cast<size_t>(static_cast<int>(49.0f * static_cast<float>(s) + p))];
  });
}
BENCHMARK(BM_ScaleTableBareRead);

static void BM_ScaleStepOffset(benchmark::State& state) {
  sweep(state, [](int s, float p) { return scaleStepOffset(s, p); });
}
BENCHMARK(BM_ScaleStepOffset);

// A degree transposition far beyond the rows: every read takes the entry rule.
static void BM_ScaleStepOffsetBeyondTheRow(benchmark::State& state) {
  sweep(state, [](int s, float p) { return scaleStepOffset(s, p + 60.0f); });
}
BENCHMARK(BM_ScaleStepOffsetBeyondTheRow);
