#pragma once
// The step note's settings as the parameter entry derives them from the
// global, transport and performance parameters: the scale's table rows, the
// gate multiplier and display factor, the velocity gate's threshold, the
// retrigger action's restart part and the pitch display's refresh request.
// Written by the parameter entry on any thread, read by the control tick
// and the editor's idle pass (relaxed atomics).

#include <array>
#include <atomic>
#include <cstdint>

/** The gate multiplier's factors, by choice 0..14. */
inline constexpr std::array<float, 15> kGateMultiplyFactors{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f,
                                                           2.0f,   3.0f,  4.0f,   5.0f, 6.0f,   7.0f,  8.0f};

/** The settings; every field one relaxed atomic. */
struct StepSettings {
  /** The gate display factor of master gate `g`: 2g below 0.5, else 6(g − 0.5) + 1 (0..4, 1 at 0.5). */
  static float gateDisplayFactor(float g);

  std::atomic<int32_t> scale{0};           ///< 0..33
  std::atomic<float> stepRowStart{0.0f};   ///< 49 · scale
  std::atomic<float> rollRowStart{0.0f};   ///< 55 · scale
  /**
   * Set when the scale changes or the pitch lanes are edited on the audio
   * thread; the display refresh recomputes the shown notes and clears it.
   */
  std::atomic<bool> pitchDisplayStale{false};

  std::atomic<float> gateMultiplier{1.0f};     ///< the factor the gate multiplier chooses
  std::atomic<float> gateDisplay{0.0f};        ///< the master gate's display factor
  std::atomic<float> velocityThreshold{0.0f};  ///< velocity gate switch × threshold

  // The retrigger action: the switch state last seen, the base that
  // alternates 3 / 4 at each switch-on (4 before the first), the last draw.
  std::atomic<float> retriggerSeen{0.0f};
  std::atomic<float> retriggerBase{4.0f};
  std::atomic<float> retriggerRandom{0.0f};
};
