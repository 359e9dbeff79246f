#include "plugin/synth/BlitSawOsc.h"

#include <algorithm>
#include <cmath>

#include "foundation/FastSine.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/synth/OscillatorPhase.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
// Keeps the quotient finite where the train's denominator passes through 0.
constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kIntegratorLeak = 0.995f;
// Keeps M an int for absurdly low frequencies (M = 2 · 1e9 + 1 still fits).
constexpr float kMaxHalfHarmonics = 1.0e9f;

}  // namespace

BlitSawOsc::BlitSawOsc(HvSystemInfo* context) : context(context) {
  restart();
  setFrequency(440.0f);
}

void BlitSawOsc::setFrequency(float newFrequency) {
  if (!(newFrequency > 0.0f) || !std::isfinite(newFrequency)) return;
  // A sample-rate change re-tunes even a held frequency, so that a note held
  // across it keeps its pitch.
  if (newFrequency == frequency && context->sampleRate == tunedSampleRate_) return;
  frequency = newFrequency;
  tunedSampleRate_ = context->sampleRate;
  period = context->sampleRate / newFrequency;
  dcOffset = 1.0f / period;
  phaseIncrement = kPi * dcOffset;
  const float halfHarmonics = std::min(std::floor(period / 2.0f), kMaxHalfHarmonics);
  harmonics = 2 * static_cast<int32_t>(halfHarmonics) + 1;
  harmonicsF = static_cast<float>(harmonics);
}

void BlitSawOsc::restart() {
  phase = wrapPhase(startPhase * kPi, 0.0f, kPi);
  integrator = 0.0f;
  lastOutput = 0.0f;
  restartCountdown = restartInterval;
}

void BlitSawOsc::render() {
  const int count = std::clamp(context->tickLength, 0, kBufferLength);
  // Locals, so that the stores into the buffer cannot be taken to alias the state.
  float p = phase;
  float sum = integrator;
  float countdown = restartCountdown;
  float out = lastOutput;
  for (int k = 0; k < count; ++k) {
    const float x = p * harmonicsF;
    const float w = x - (kTwoPi * std::trunc(x / kTwoPi) + kPi);
    const float numerator = -fastSin(w);  // sin(M · phase)
    const float denominator = fastSinPositive(p) * period + kFloatEpsilon;
    out = numerator / denominator + (sum - dcOffset);
    buffer[k] = out;
    sum = out * kIntegratorLeak;

    countdown -= 1.0f;
    if (countdown <= 0.0f) {
      countdown += restartInterval;
      sum = 0.0f;
      p = startPhase * kTwoPi;
    }
    p = wrapPhase(p + phaseIncrement, 0.0f, kPi);
  }
  phase = p;
  integrator = sum;
  restartCountdown = countdown;
  lastOutput = out;
}

void BlitSawOsc::clearBuffer() { std::fill(std::begin(buffer), std::end(buffer), 0.0f); }
