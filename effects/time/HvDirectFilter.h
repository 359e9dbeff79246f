#pragma once
// A stand-alone filter state, not an effect: built for the context's sample
// rate, it holds two rate-scaled sample buffers, the filter bank's two
// breakpoint grids, rate-derived constants and the section coefficients of
// a 6,000 Hz corner. Nothing processes through it or recomputes it: it is
// constructed, holds this state and is destroyed, off the audio thread.

#include <array>
#include <cstdint>

#include "effects/filterbank/DampingCorner.h"
#include "foundation/SampleBuffer.h"

class HvSystemInfo;

/** The prepared state; its fields are open, in their order of old. */
class HvDirectFilter {
 public:
  /** Floats per buffer at 44.1 kHz; other rates scale it. */
  static constexpr int kBufferLength = 1600;
  static constexpr int kRateValueCount = 13;
  static constexpr int kSectionValueCount = 13;
  static constexpr int kFilterValueCount = 131;
  /** Positions in `filterValues` the constructor sets; every other one is 0. */
  static constexpr int kEightSeventeenthsRate = 22;  ///< sample rate × 8 / 17
  static constexpr int kRateOver24576 = 23;          ///< sample rate / 24,576
  static constexpr int kRadiansPerSample = 25;       ///< 6.28319 / sample rate
  static constexpr int kQuarterTurn = 33;            ///< 1.5707965, one float step above π / 2
  static constexpr int kFortyFive = 125;             ///< 45.0
  static constexpr int kSamplesPerMs = 128;          ///< sample rate × 0.001

  /** Builds the state for `context`'s current rate (not null); its buffers enter the context's region list, when it has one. */
  explicit HvDirectFilter(HvSystemInfo* context);
  /** Frees lineB, then lineA, each leaving the region list. */
  virtual ~HvDirectFilter();
  HvDirectFilter(const HvDirectFilter&) = delete;
  HvDirectFilter& operator=(const HvDirectFilter&) = delete;

  HvSystemInfo* context;
  std::array<int32_t, 4> untouched{};  ///< never set by construction; zero
  int32_t firstWord = 0;
  /** −1, −1, 0, 0, 2 / rate, 20 / rate, then zeros. */
  std::array<float, kRateValueCount> rateValues{};
  const float* breakpointTableA = nullptr;  ///< the filter bank's frequency grid
  int32_t breakpointCountA = 0;             ///< 121
  std::array<float, kSectionValueCount> sectionValues{};
  const float* breakpointTableB = nullptr;  ///< the filter bank's damping grid
  int32_t breakpointCountB = 0;             ///< 121
  std::array<float, kFilterValueCount> filterValues{};
  int32_t lineWord = 0;
  int32_t lineLength = 0;  ///< trunc(rate ratio × 1,600)
  SampleBuffer lineA;      ///< tracked, 16-byte aligned, lineLength floats
  DampingCornerSeries corner;  ///< the 6,000 Hz corner's coefficients
  std::array<float, 4> cornerState{};
  SampleBuffer lineB;  ///< as lineA
  std::array<float, 4> lastValues{};
};
