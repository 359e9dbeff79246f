#pragma once
// The parameters that the rate and tempo set-up dispatches again, in order:
// most with their stored normalised value, a few with 0.0. This is what first
// gives the values that the model initialisation only stored their derived
// state.

#include <array>
#include <cstdint>

/** How the set-up dispatches one entry. */
enum ReappliedValue : uint8_t {
  kStoredValue = 0,  ///< the parameter's stored normalised value
  kSendZero = 1,     ///< 0.0
};

/** One entry of the list: an internal parameter index and the value it is sent. */
struct ReappliedParameter {
  int16_t index;
  ReappliedValue value;
};

inline constexpr int kReappliedParameterCount = 111;

/** The 111 entries in dispatch order. */
extern const std::array<ReappliedParameter, kReappliedParameterCount> kReappliedParameters;
