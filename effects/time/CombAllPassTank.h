#pragma once
// The tank of the comb and all-pass reverbs: per channel eight parallel
// feedback combs with a one-pole low-pass in each loop, then four all-passes
// in series, at fixed lengths (the right channel 23 samples longer). Both
// reverbs run it; the per-sample steps are inline because they are the
// whole of the audio loop. Audio thread for the steps; the lines are
// allocated once, at construction.

#include <array>
#include <cstdint>

#include "effects/base/DenormalGuards.h"
#include "foundation/SampleBuffer.h"

class RegisteredBufferList;

/** Eight combs of one channel: their lines, lengths, positions and the low-pass store in each loop. */
struct CombBank {
  static constexpr int kCount = 8;
  std::array<SampleBuffer, kCount> buffers;
  std::array<int32_t, kCount> lengths{};
  std::array<int32_t, kCount> positions{};
  std::array<float, kCount> stores{};
};

/** Four all-passes of one channel. */
struct AllPassBank {
  static constexpr int kCount = 4;
  std::array<SampleBuffer, kCount> buffers;
  std::array<int32_t, kCount> lengths{};
  std::array<int32_t, kCount> positions{};
};

/** What a tank pass reads of its reverb: the comb feedback and the low-pass coefficients. */
struct TankGains {
  float feedback;  ///< roomFeedback, 0.7..0.98
  float damp;      ///< weight of the store, 0..0.4
  float damp2;     ///< weight of the comb's output, 1 − damp
};

/** Both channels' banks, in the order the reverbs keep them. */
struct CombAllPassTank {
  /** The longest line of either channel: a silencing pass clears everything once it has run this many frames. */
  static constexpr int32_t kLongestLine = 1640;

  /**
   * Allocates every line at its fixed length, 16-byte aligned and entered in
   * `regions` (length × 4 bytes): for each comb pair the right and the left
   * line, then for each all-pass pair the left and the right. May throw
   * std::bad_alloc (lines made so far leave the list when destroyed).
   */
  void allocate(RegisteredBufferList* regions);
  /** Zeroes every line, position and comb store. */
  void clear();
  /** One frame of the silencing pass: every line's position moves on and 0 is written there (left combs, left all-passes, right combs, right all-passes). */
  void silenceFrame();

  /** The most frames runBoth takes at a time. */
  static constexpr int kMaxBlock = 256;

  /**
   * `frames` (at most kMaxBlock) samples x through both channels' tanks,
   * positions moved on before the reads (process, processWet); the two
   * outputs per frame into `outLeft` and `outRight`. The same arithmetic as
   * run, the left and the right comb of each pair computed side by side.
   */
  void runBoth(const float* x, float* outLeft, float* outRight, int frames, const TankGains& gains);
  /** One sample through a channel's tank, positions moved on before the reads. */
  static float run(CombBank& combs, AllPassBank& allPasses, float x, const TankGains& gains);
  /**
   * One frame through both tanks, the left and the right line of each pair
   * in turn, positions moved on after the writes; stored values whose
   * exponent bits are all zero are flushed to 0 (processFrame). Answers the
   * two tank outputs.
   */
  void runFrame(float x, const TankGains& gains, float& outLeft, float& outRight);

  CombBank leftCombs;
  CombBank rightCombs;
  AllPassBank leftAllPasses;
  AllPassBank rightAllPasses;
};

inline float CombAllPassTank::run(CombBank& combs, AllPassBank& allPasses, float x, const TankGains& gains) {
  const double feedback = gains.feedback;
  const double damp = gains.damp;
  const double damp2 = gains.damp2;
  float s = 0.0f;
  for (int k = 0; k < CombBank::kCount; ++k) {
    int32_t position = combs.positions[k] + 1;
    if (position >= combs.lengths[k]) position = 0;
    combs.positions[k] = position;
    float* line = combs.buffers[k].data;
    const float y = line[position];
    const float store = static_cast<float>(static_cast<double>(y) * damp2 + static_cast<double>(combs.stores[k]) * damp);
    combs.stores[k] = store;
    line[position] = static_cast<float>(static_cast<double>(store) * feedback + static_cast<double>(x));
    s += y;
  }
  for (int j = 0; j < AllPassBank::kCount; ++j) {
    int32_t position = allPasses.positions[j] + 1;
    if (position >= allPasses.lengths[j]) position = 0;
    allPasses.positions[j] = position;
    float* line = allPasses.buffers[j].data;
    const float b = line[position];
    line[position] = static_cast<float>(static_cast<double>(b) * 0.5 + static_cast<double>(s));
    s = b - s;
  }
  return s;
}
