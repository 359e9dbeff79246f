// Throughput of the chunk stream: a two-pass write of a state-sized payload
// (one allocation per write) and reading it back.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "foundation/HvChunk.h"

namespace {

constexpr int kRecords = 1000;  // about the size of the plug-in's state

void writeState(HvChunk& chunk) {
  chunk.writeHeader();
  for (int i = 0; i < kRecords; ++i) {
    chunk.writeInt(i);
    chunk.writeFloat(0.5f * static_cast<float>(i));
  }
  chunk.writeString("Host");
}

}  // namespace

static void BM_ChunkTwoPassWrite(benchmark::State& state) {
  HvChunk chunk;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chunk.writeInTwoPasses(writeState));
    benchmark::DoNotOptimize(chunk.words());
  }
  state.SetItemsProcessed(state.iterations() * kRecords * 2);
}
BENCHMARK(BM_ChunkTwoPassWrite);

static void BM_ChunkRead(benchmark::State& state) {
  HvChunk chunk;
  chunk.writeInTwoPasses(writeState);
  for (auto _ : state) {
    chunk.readHeader(true);
    int64_t sum = 0;
    for (int i = 0; i < kRecords; ++i) {
      sum += chunk.readInt();
      sum += static_cast<int64_t>(chunk.readFloat());
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chunk.readString());
  }
  state.SetItemsProcessed(state.iterations() * kRecords * 2);
}
BENCHMARK(BM_ChunkRead);
