#pragma once
// The double and cross-feed delays' sixteen note lengths: each entry is how
// many notes of its length fit in one beat (42.666668 for a dotted 1/256 up
// to 0.25 for a whole note), so a delay is samples per beat divided by it. A
// value v picks entry round(15 (1 − v)). Any thread.

#include <array>
#include <cmath>

#include "effects/base/HeldValues.h"

/** Notes per beat of each length, stored exactly as these decimals (5.333333 is not the float nearest 16/3). */
inline constexpr std::array<float, 16> kBeatDivisions = {
    42.666668f, 32.0f, 21.333334f, 16.0f, 10.666667f, 8.0f,      5.333333f, 4.0f,
    2.666667f,  2.0f,  1.333333f,  1.0f,  0.666667f,  0.5f,      0.333333f, 0.25f,
};
inline constexpr int kBeatDivisionCount = static_cast<int>(kBeatDivisions.size());

/**
 * The entry of value v: ⌊(1 − v) × 15 + 0.5⌋ with each step rounded to
 * float, v held into 0..1 (NaN as 0), so 1 picks entry 0 and 0 entry 15.
 */
inline int beatDivisionIndex(float value) {
  const float a = 1.0f - heldUnit(value);
  const float b = a * 15.0f;
  const float c = b + 0.5f;
  return heldIndex(std::trunc(static_cast<double>(c)), kBeatDivisionCount);
}

/** The delay in samples of value v at `samplesPerBeat`: samples per beat / entry, in double, rounded to float. */
inline float beatDivisionSamples(float samplesPerBeat, float value) {
  const auto index = static_cast<std::size_t>(beatDivisionIndex(value));
  return static_cast<float>(static_cast<double>(samplesPerBeat) / static_cast<double>(kBeatDivisions[index]));
}
