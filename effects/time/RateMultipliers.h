#pragma once
// The rate tables of the modulation effects: the fifteen synced LFO lengths
// of the flanger and the chorus (in beats, "4/1" down to "1/32"), and the
// sixteen rate multipliers of the interpolating flanger, the four-line
// chorus and the filter delay's sizes. Both are picked by one rule from a
// normalised value. Constant data; any thread.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "effects/base/HeldValues.h"

/** Choices of a fifteen-step rate value: 0..15. */
inline constexpr int32_t kRateChoiceCount = 16;

/** The choice ⌊15v + 0.5⌋ of a rate value, held into 0..`count` − 1 (NaN as 0). */
inline int32_t rateChoice(float value, int32_t count = kRateChoiceCount) {
  return heldIndex(static_cast<double>(value) * 15.0 + 0.5, count);
}

/**
 * Beats per LFO cycle of synced rate choice n ("4/1" for 1 .. "1/32" for
 * 15, the display names of formatSyncRate); choice 0 ("OFF") has none.
 */
inline constexpr std::array<float, kRateChoiceCount> kSyncedRateBeats{
    0.0f, 16.0f, 12.0f, 8.0f, 6.0f, 4.0f, 3.0f, 2.0f, 1.5f, 1.0f, 0.75f, 0.5f, 0.375f, 0.25f, 0.1875f, 0.125f};

/**
 * The LFO period in samples of synced rate `value`: ⌊samples per beat ×
 * the choice's beats⌋; 0 for "OFF" and for a period of one sample, which
 * both stop the LFO.
 */
inline double syncedRatePeriod(float value, float samplesPerBeat) {
  const int32_t choice = rateChoice(value);
  if (choice == 0) return 0.0;
  const double period = std::trunc(static_cast<double>(samplesPerBeat) *
                                   static_cast<double>(kSyncedRateBeats[static_cast<std::size_t>(choice)]));
  return period > 1.0 ? period : 0.0;
}

/**
 * The sixteen multipliers of a beat-derived rate (or divisors of a
 * beat-derived length), slowest first. Classes that keep their own copy
 * initialise it from here.
 */
inline constexpr std::array<float, kRateChoiceCount> kRateMultipliers{
    0.25f, 0.3f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f, 24.0f, 32.0f, 48.0f, 64.0f, 128.0f};
