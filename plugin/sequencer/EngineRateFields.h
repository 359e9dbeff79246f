#pragma once
// The engine's values that follow the sample rate and the tempo, derived
// again by the rate and tempo set-up, together with the four control delay
// lines of the performance actions and the editor's display columns.

#include <array>
#include <atomic>

#include "plugin/sequencer/PerformanceLine.h"

class HvSystemInfo;

/**
 * Rate- and tempo-derived fields of the engine. Written by the rate and
 * tempo set-up (host thread at a rate change, audio thread at a tempo
 * change); read by the sequencer tick and the display refresh.
 */
struct EngineRateFields {
  static constexpr int kPerformanceLineCount = 4;
  static constexpr int kKeyCount = 48;
  static constexpr int kRowCount = 49;
  static constexpr int kStepCount = 32;
  static constexpr float kSynthLevelScale = 0.0078125f;  ///< 1/128

  /**
   * The four performance lines, each one second of samples at the context's
   * rate, tracked and aligned in the context's registered-buffer list. Every
   * other field starts at 0 until the first set-up.
   */
  explicit EngineRateFields(const HvSystemInfo& context);

  double ticksPerSecond = 0.0;        ///< control ticks per second
  double secondsPerTick = 0.0;        ///< seconds per control tick
  // The swing setting's parameter entry reads these three on its own thread
  // while the audio thread's set-up may write them again, so they are atomic.
  std::atomic<float> samplesPerMsEngine{0.0f};  ///< samples per millisecond
  std::atomic<float> msPerSample{0.0f};         ///< milliseconds per sample
  std::atomic<float> twoTicks{0.0f};            ///< two control ticks, in samples
  /** The control delay lines of the clock's swing and of the retrigger, slowdown and looper positions. */
  std::array<PerformanceLine, kPerformanceLineCount> performanceLines;
  float ticksPerBeatEngine = 0.0f;    ///< control ticks per beat
  float eighthsPerTick = 0.0f;        ///< eighth notes per control tick
  float synthLevelScale = 0.0f;       ///< the synthesizer level parameter's factor, 1/128
  float filterRadiansPerSample = 0.0f;///< 2π / sample rate, for the synthesizer filter
  std::array<float, kKeyCount> keyPositionsA{};  ///< x of the 48 keys of the first keyboard display
  std::array<float, kKeyCount> keyPositionsB{};  ///< the same for the second display
  // The editor's display refresh reads these two while the audio thread's
  // set-up may write them again, so they are atomic.
  std::array<std::atomic<float>, kRowCount> rowStarts{};    ///< 49·k: the start of each scale's row in the step table
  std::array<std::atomic<float>, kStepCount> stepStarts{};  ///< display column of each step
};

/** Samples in one second at the context's rate: trunc(rateRatio · 44100), the length of every performance line. */
int oneSecondOfSamples(const HvSystemInfo& context);
