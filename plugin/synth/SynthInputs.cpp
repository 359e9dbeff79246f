#include "plugin/synth/SynthInputs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "plugin/values/ParameterMath.h"

namespace {

float pulsePoint(double position) {
  constexpr int kLast = static_cast<int>(kPulseWidthPoints.size()) - 1;
  if (!(position > 0.0)) return kPulseWidthPoints[0];  // NaN and below the table
  return kPulseWidthPoints[static_cast<std::size_t>(std::min(static_cast<int>(std::min(position, 8.0)), kLast))];
}

}  // namespace

float pulseWidthAt(float x) {
  // The two offsets are the single-precision constants the engine has always
  // used: the lower point of a whole x is x itself, the upper the next one.
  const float lower = pulsePoint(static_cast<double>(x) + 1.0000000116860974e-07);
  const float upper = pulsePoint(static_cast<double>(x) + 0.9999989867210388);
  if (!(x > 0.0f)) return lower;
  return lower + (upper - lower) * (x - std::trunc(x));
}

WaveSetting waveSettingFor(float v) {
  const float w = std::trunc(100.0f * v) * 0.01f;
  const float x = 2.0f * w;
  const float waveMix = std::clamp(x, 0.0f, 1.0f);
  return {w, waveMix, 1.0f - waveMix, pulseWidthAt(x)};
}

PanSetting panSettingFor(float v) {
  // The single-precision numbers just below 1000 and nearest 0.001: v = 1 gives 0.999.
  const float d = std::trunc(999.9999389648438f * clampUnit(v)) * 0.0010000000474974513f;
  return {d, std::sqrt(1.0f - d), std::sqrt(d)};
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
  setLevel(SynthStartValues::kLevel);
  setPan(SynthStartValues::kPan);
  setWave(SynthStartValues::kWave);
  setDetune(SynthStartValues::kDetune);
  setAmpAttack(0.0f);
  setAmpDecay(SynthStartValues::kAmpDecay);
  setAmpSustain(SynthStartValues::kAmpSustain);
  setAmpRelease(0.0f);
  setCutoff(SynthStartValues::kCutoff);
  setResonance(SynthStartValues::kResonance);
  setPeak(SynthStartValues::kPeak);
  setFilterAttack(0.0f);
  setFilterDecay(SynthStartValues::kFilterDecay);
  setFilterSustain(0.0f);
  setFilterRelease(0.0f);
}

void SynthInputs::setLevel(float v) {
  ampPeakScale.store(v * synthLevelScale.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

float SynthInputs::setPan(float v) {
  const PanSetting setting = panSettingFor(v);
  panLeftGain.store(setting.leftGain, std::memory_order_relaxed);
  panRightGain.store(setting.rightGain, std::memory_order_relaxed);
  return setting.pan;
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
