#pragma once
// Two set-ups of the plug-in, both in one process, timed in turns of a few
// blocks each: how many times the first one's block costs the second one's.
// A shared machine's speed drifts by up to 2x while one benchmark runs after
// another; the drift slows both turns of a round alike, so the rounds'
// ratios hold where two benchmarks' separate times do not.

#include <time.h>

#include <algorithm>
#include <vector>

#include "bench/EngineBlockRig.h"

namespace in_turns {

struct Ratio {
  double median;   ///< of the rounds' ratios
  double fastest;  ///< the first set-up's fastest turn over the second one's
};

inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/**
 * The first set-up's block time over the second one's, in `rounds` rounds
 * of a turn of `blocksPerTurn` blocks each, after `settlingBlocks` blocks of
 * each (seventy seconds of audio settle the delay's lines).
 */
inline Ratio measure(const engine_block_rig::Setup& first, const engine_block_rig::Setup& second, int rounds,
                     int blocksPerTurn, int settlingBlocks) {
  auto a = engine_block_rig::startPlugin(first);
  auto b = engine_block_rig::startPlugin(second);
  engine_block_rig::HostBlocks aHost;
  engine_block_rig::HostBlocks bHost;
  for (int block = 0; block < settlingBlocks; ++block) {
    aHost.render(*a);
    bHost.render(*b);
  }
  const auto turn = [blocksPerTurn](HvUniClient& plugin, engine_block_rig::HostBlocks& host) {
    const double start = threadSeconds();
    for (int block = 0; block < blocksPerTurn; ++block) host.render(plugin);
    return threadSeconds() - start;
  };
  std::vector<double> ratios;
  double fastestA = 1e9;
  double fastestB = 1e9;
  for (int round = 0; round < rounds; ++round) {
    // The order alternates, so that neither set-up always runs on the other's cache.
    double aTime = 0.0;
    double bTime = 0.0;
    if (round % 2 == 0) {
      aTime = turn(*a, aHost);
      bTime = turn(*b, bHost);
    } else {
      bTime = turn(*b, bHost);
      aTime = turn(*a, aHost);
    }
    ratios.push_back(aTime / bTime);
    fastestA = std::min(fastestA, aTime);
    fastestB = std::min(fastestB, bTime);
  }
  std::sort(ratios.begin(), ratios.end());
  return Ratio{ratios[ratios.size() / 2], fastestA / fastestB};
}

}  // namespace in_turns
