#include "plugin/SynthInputs.h"

#include <algorithm>
#include <cmath>

namespace {

// Points of the pulse width over x = 2w: 0.5 at 0 and 1, 0.9 at 2.
constexpr float kSquareWidth = 0.5f;
constexpr float kWidestPulse = 0.9f;

// The model's normalised start values; the state or preset loaded at start
// replaces them.
constexpr float kStartLevel = 0.5299f;
constexpr float kStartWave = 0.89f;
constexpr float kStartDetune = 0.4698f;
constexpr float kStartAmpDecay = 1.0f;
constexpr float kStartAmpSustain = 0.3299f;
constexpr float kStartCutoff = 0.5499f;
constexpr float kStartResonance = 0.5898f;
constexpr float kStartPeak = 0.6599f;
constexpr float kStartFilterDecay = 0.9799f;

}  // namespace

WaveSetting waveSettingFor(float v) {
  const float w = std::trunc(100.0f * v) * 0.01f;
  const float x = 2.0f * w;
  const float waveMix = std::clamp(x, 0.0f, 1.0f);
  float width = kSquareWidth;
  if (x > 1.0f) width = kSquareWidth + (kWidestPulse - kSquareWidth) * (std::min(x, 2.0f) - 1.0f);
  return {w, waveMix, 1.0f - waveMix, width};
}

ResonanceSetting resonanceSettingFor(float v) {
  const float r = 0.98f * v;
  const float damping = std::clamp(2.0f * (1.0f - r), 0.02f, 2.0f);
  const float cube = static_cast<float>(std::pow(static_cast<double>(r), 3.0));
  return {r, damping, 0.5f / (1.0f + 2.0f * cube)};
}

float envelopeTimeMs(float v) { return 1000.0f * v * v * v; }

float filterFrequencyHz(float v) { return 16000.0f * v * v + 45.0f; }

float detuneSemitones(float v) { return 0.5f * v; }

float synthSwitchValue(float v) { return std::min(std::trunc(2.0f * v + 0.001f), 1.0f); }

SynthInputs::SynthInputs() {
  setLevel(kStartLevel);
  setWave(kStartWave);
  setDetune(kStartDetune);
  setAmpAttack(0.0f);
  setAmpDecay(kStartAmpDecay);
  setAmpSustain(kStartAmpSustain);
  setAmpRelease(0.0f);
  setCutoff(kStartCutoff);
  setResonance(kStartResonance);
  setPeak(kStartPeak);
  setFilterAttack(0.0f);
  setFilterDecay(kStartFilterDecay);
  setFilterSustain(0.0f);
  setFilterRelease(0.0f);
}

void SynthInputs::setLevel(float v) {
  ampPeakScale.store(v * synthLevelScale.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

float SynthInputs::setWave(float v) {
  const WaveSetting setting = waveSettingFor(v);
  waveMix.store(setting.waveMix, std::memory_order_relaxed);
  sawMix.store(setting.sawMix, std::memory_order_relaxed);
  pulseWidth.store(setting.pulseWidth, std::memory_order_relaxed);
  return setting.wave;
}

float SynthInputs::setResonance(float v) {
  const ResonanceSetting setting = resonanceSettingFor(v);
  filterDamping.store(setting.damping, std::memory_order_relaxed);
  filterOutGain.store(setting.outputGain, std::memory_order_relaxed);
  return setting.resonance;
}
