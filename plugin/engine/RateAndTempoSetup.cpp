#include "plugin/engine/RateAndTempoSetup.h"

#include "effects/base/HvEffect.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/engine/ReappliedParameters.h"
#include "plugin/sequencer/EngineRateFields.h"
#include "plugin/synth/SynthVoices.h"
#include "plugin/values/EngineInterfaces.h"

namespace {

// x of each key within one octave of the keyboard displays, in pixels.
constexpr float kKeyOffsets[12] = {14, 24, 42, 48, 72, 86, 96, 112, 120, 138, 144, 168};
constexpr float kOctaveWidth = 168.0f;
constexpr float kScaleRowLength = 49.0f;  // entries per scale in the step table

}  // namespace

RateAndTempoSetup::RateAndTempoSetup(HvSystemInfo& context, EngineRateFields& fields,
                                     const RateSetupTargets& targets)
    : context_(context), fields_(fields), targets_(targets) {}

void RateAndTempoSetup::updateRateAndTempo(float sampleRate) {
  context_.setSampleRate(sampleRate);
  deriveTickFields();
  sizePerformanceLines();
  deriveBeatFields();
  if (targets_.synth != nullptr) {
    targets_.synth->setSawRestartSchedule(BlitSawOsc::kNeverRestart, BlitSawOsc::kNeverRestart, 0.0f);
  }
  fields_.filterRadiansPerSample = 6.283185f / context_.sampleRate;
  if (targets_.delay != nullptr) {
    targets_.delay->reset();
    targets_.delay->sampleRateChanged(false);
    targets_.delay->start();
  }
  fillDisplayColumns();
  reapplyParameters();
  if (targets_.network != nullptr) {
    targets_.network->recomputeAll();
    targets_.network->transportChanged();
  }
}

void RateAndTempoSetup::deriveTickFields() {
  const double rate = context_.sampleRate;
  // Set up again at every tempo change on the audio thread: fields other
  // threads read are written only when the rate or the tick changed.
  if (fields_.ticksPerSecond == rate / context_.tickLengthFloat) return;
  fields_.ticksPerSecond = rate / context_.tickLengthFloat;
  fields_.secondsPerTick = 1.0 / fields_.ticksPerSecond;
  const auto samplesPerMs = static_cast<float>(rate * 0.001);
  fields_.samplesPerMsEngine = samplesPerMs;
  fields_.msPerSample = 1.0f / samplesPerMs;
  fields_.twoTicks = 2.0f * context_.tickLengthFloat;
}

void RateAndTempoSetup::sizePerformanceLines() {
  const int samples = oneSecondOfSamples(context_);
  for (PerformanceLine& line : fields_.performanceLines) line.setLength(samples);
}

void RateAndTempoSetup::deriveBeatFields() {
  fields_.ticksPerBeatEngine = context_.samplesPerBeat / context_.tickLengthFloat;
  fields_.eighthsPerTick = 8.0f / fields_.ticksPerBeatEngine;
  fields_.synthLevelScale = EngineRateFields::kSynthLevelScale;
}

void RateAndTempoSetup::fillDisplayColumns() {
  // Every step is one display column wide, so the running sum is the step itself.
  for (int k = 0; k < EngineRateFields::kStepCount; ++k) fields_.stepStarts[k].store(static_cast<float>(k), std::memory_order_relaxed);
  for (int k = 0; k < EngineRateFields::kKeyCount; ++k) {
    const float x = kOctaveWidth * static_cast<float>(k / 12) + kKeyOffsets[k % 12];
    fields_.keyPositionsA[k] = x;
    fields_.keyPositionsB[k] = x;
  }
  for (int k = 0; k < EngineRateFields::kRowCount; ++k) fields_.rowStarts[k].store(kScaleRowLength * static_cast<float>(k), std::memory_order_relaxed);
}

void RateAndTempoSetup::reapplyParameters() {
  ParameterSink* sink = targets_.parameters;
  if (sink == nullptr) return;
  for (const ReappliedParameter& entry : kReappliedParameters) {
    const float value = entry.value == kSendZero ? 0.0f : sink->storedValue(entry.index);
    sink->setParameter(entry.index, value);
  }
}
