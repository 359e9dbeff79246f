#pragma once
// The synthesizer's band-limited sawtooth: a band-limited impulse train whose
// harmonic count follows the pitch, integrated by a leaky integrator with the
// train's mean removed, so that the saw neither aliases nor drifts.

#include <cstdint>

class HvSystemInfo;

/**
 * One sawtooth oscillator. The voice update tells it its frequency once per
 * control tick and lets it render the tick into `buffer`; the per-sample
 * voice code reads the buffer. Audio thread only, except construction.
 */
class BlitSawOsc {
 public:
  static constexpr int kBufferLength = 32;   ///< samples of one control tick
  /** Samples between automatic restarts: so far off that none ever occurs. */
  static constexpr float kNeverRestart = 2.0e9f;

  /** Uses `context` for the sample rate and tick length; restarts, then tunes to 440 Hz. */
  explicit BlitSawOsc(HvSystemInfo* context);

  /**
   * Tunes to `frequency` in Hz: period, mean, phase increment and the odd
   * harmonic count M. Nothing happens for 0, a value that is not finite or
   * not above 0, or the current frequency at an unchanged sample rate.
   */
  void setFrequency(float frequency);

  /** Phase to `startPhase` x pi, integrator and last output to 0, countdown to the interval. */
  void restart();

  /** Renders one control tick (the context's tick length, at most 32 samples) into `buffer`. */
  void render();

  /** Zeroes `buffer` (the voice has fallen silent). */
  void clearBuffer();

  HvSystemInfo* context;
  float buffer[kBufferLength] = {};   ///< the samples of the current tick
  int32_t harmonics = 1;              ///< M, the harmonic count of the impulse train, always odd
  float harmonicsF = 1.0f;            ///< M as a float
  float phaseIncrement = 0.0f;        ///< pi / period: radians per sample of the half-rate phase
  float phase = 0.0f;                 ///< 0 <= phase < pi
  float period = 0.0f;                ///< samples per cycle
  float dcOffset = 0.0f;              ///< 1 / period: the train's mean, taken out before integration
  float integrator = 0.0f;            ///< leaky integrator state
  float lastOutput = 0.0f;            ///< last sample produced
  float frequency = 0.0f;             ///< current frequency in Hz
  float startPhase = 0.0f;            ///< phase taken at a restart, as a fraction of pi
  float restartCountdown = kNeverRestart;  ///< samples to the next automatic restart
  float restartInterval = kNeverRestart;   ///< samples between automatic restarts

 private:
  float tunedSampleRate_ = 0.0f;  // the rate `period` was computed for
};
