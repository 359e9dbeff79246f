// Throughput of the library's random generators.
#include <benchmark/benchmark.h>

#include "foundation/LibraryRandom.h"

static void BM_RandomUnit(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(randomUnit(0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomUnit);

static void BM_LibraryRand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(libraryRand());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LibraryRand);
