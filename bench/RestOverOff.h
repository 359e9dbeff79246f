#pragma once
// The cost of the block with the synthesizer on and no voice sounding over
// the block with the synthesizer off, both plug-ins in one process and
// timed in turns of a few blocks each. A shared machine's speed drifts by up
// to 2x while one benchmark runs after the other; the drift slows both turns
// of a round alike, so the rounds' ratios hold where the two benchmarks'
// separate times do not.

#include <time.h>

#include <algorithm>
#include <vector>

#include "bench/EngineBlockRig.h"

namespace rest_over_off {

struct Ratio {
  double median;   ///< of the rounds' ratios
  double fastest;  ///< the resting case's fastest turn over the off case's
};

inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/** `rounds` rounds of a turn of each case, after seventy seconds of audio that settle the delay's lines. */
inline Ratio measure(int rounds) {
  using engine_block_rig::Setup;
  using Form = SynthVoices::RenderForm;
  constexpr int kBlocksPerTurn = 40;
  constexpr int kSettlingBlocks = 6000;
  auto off = engine_block_rig::startPlugin(Setup{Form::banks, 0, false, false});
  auto rest = engine_block_rig::startPlugin(Setup{Form::banks, 0, true, false});
  engine_block_rig::HostBlocks offHost;
  engine_block_rig::HostBlocks restHost;
  for (int block = 0; block < kSettlingBlocks; ++block) {
    offHost.render(*off);
    restHost.render(*rest);
  }
  const auto turn = [](HvUniClient& plugin, engine_block_rig::HostBlocks& host) {
    const double start = threadSeconds();
    for (int block = 0; block < kBlocksPerTurn; ++block) host.render(plugin);
    return threadSeconds() - start;
  };
  std::vector<double> ratios;
  double fastestOff = 1e9;
  double fastestRest = 1e9;
  for (int round = 0; round < rounds; ++round) {
    // The order alternates, so that neither case always runs on the other's cache.
    double offTime = 0.0;
    double restTime = 0.0;
    if (round % 2 == 0) {
      offTime = turn(*off, offHost);
      restTime = turn(*rest, restHost);
    } else {
      restTime = turn(*rest, restHost);
      offTime = turn(*off, offHost);
    }
    ratios.push_back(restTime / offTime);
    fastestOff = std::min(fastestOff, offTime);
    fastestRest = std::min(fastestRest, restTime);
  }
  std::sort(ratios.begin(), ratios.end());
  return Ratio{ratios[ratios.size() / 2], fastestRest / fastestOff};
}

}  // namespace rest_over_off
