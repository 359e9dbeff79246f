#pragma once
// Two pieces of work, both in one process, timed in turns of a few calls
// each: how many times the first one costs the second one (two set-ups of
// the plug-in, a block each).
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
 * The time of `first()` over that of `second()`, each called
 * `callsPerTurn` times a turn, in `rounds` rounds.
 */
template <typename First, typename Second>
Ratio measure(First&& first, Second&& second, int rounds, int callsPerTurn) {
  const auto turn = [callsPerTurn](auto& work) {
    const double start = threadSeconds();
    for (int call = 0; call < callsPerTurn; ++call) work();
    return threadSeconds() - start;
  };
  std::vector<double> ratios;
  double fastestFirst = 1e9;
  double fastestSecond = 1e9;
  for (int round = 0; round < rounds; ++round) {
    // The order alternates, so that neither always runs on the other's cache.
    double firstTime = 0.0;
    double secondTime = 0.0;
    if (round % 2 == 0) {
      firstTime = turn(first);
      secondTime = turn(second);
    } else {
      secondTime = turn(second);
      firstTime = turn(first);
    }
    ratios.push_back(firstTime / secondTime);
    fastestFirst = std::min(fastestFirst, firstTime);
    fastestSecond = std::min(fastestSecond, secondTime);
  }
  std::sort(ratios.begin(), ratios.end());
  return Ratio{ratios[ratios.size() / 2], fastestFirst / fastestSecond};
}

/**
 * The first set-up's block time over the second one's, in `rounds` rounds
 * of a turn of `blocksPerTurn` blocks each, after `settlingBlocks` blocks of
 * each (seventy seconds of audio settle the delay's lines).
 */
inline Ratio measureBlocks(const engine_block_rig::Setup& first, const engine_block_rig::Setup& second, int rounds,
                           int blocksPerTurn, int settlingBlocks) {
  auto a = engine_block_rig::startPlugin(first);
  auto b = engine_block_rig::startPlugin(second);
  engine_block_rig::HostBlocks aHost;
  engine_block_rig::HostBlocks bHost;
  for (int block = 0; block < settlingBlocks; ++block) {
    aHost.render(*a);
    bHost.render(*b);
  }
  return measure([&] { aHost.render(*a); }, [&] { bHost.render(*b); }, rounds, blocksPerTurn);
}

}  // namespace in_turns
