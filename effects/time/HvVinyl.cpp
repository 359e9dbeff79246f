#include "effects/time/HvVinyl.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineSizing.h"
#include "effects/base/LineReads.h"
#include "effects/base/NoteValueParameters.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"
#include "foundation/WaveformTables.h"

namespace {

const char* const kParameterNames[HvVinyl::kParameterCount] = {"speed", "size", "slope", "g"};
const float kDefaults[HvVinyl::kParameterCount] = {0.8499f, 1.0f, 0.9799f, 1.0f};

constexpr float kLongestDelaySeconds = 0.175f;
constexpr double kRingFramesAt44100 = 8000.0;
constexpr float kMixCeiling = 0.99f;
constexpr float kGateOn = 0.9f;
constexpr double kRampMs = 15.0;

}  // namespace

HvVinyl::HvVinyl(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, wholeNoteTable())),
      ringLeft(8000, context->bufferOwner, true, true),
      ringRight(8000, context->bufferOwner, true, true) {
  setName("vinyl");
  // The library's tables are built on first use: here, not on the audio thread.
  sineWaveTable();
  sineSlopeTable();
  sizeRings(true);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
  wetGain = 0.0f;  // the input passes untouched until setMix
  addBpmListener(context->tempoListeners, this);
}

HvVinyl::~HvVinyl() {
  removeBpmListener(context->tempoListeners, this);
  ringRight.release();
  ringLeft.release();
}

void HvVinyl::sizeRings(bool newRate) {
  sizeScale = context->sampleRate * kLongestDelaySeconds;
  const int32_t frames = static_cast<int32_t>(static_cast<double>(context->rateRatio) * kRingFramesAt44100);
  growLine(ringLeft, frames);
  growLine(ringRight, frames);
  if (newRate) {
    ringLeft.clear();
    ringRight.clear();
  }
  ringLength = std::max(std::min({frames, ringLeft.capacity, ringRight.capacity}), 2);
  writePosition = wrappedInto(writePosition, ringLength);
}

void HvVinyl::sampleRateChanged(bool tempoChange) {
  sizeRings(!tempoChange);
  if (!tempoChange) {
    setParameter(0, getValue(0));
    setParameter(1, getValue(1));
  }
}

void HvVinyl::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
}

void HvVinyl::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      setSpeed(value);
      break;
    case 1:
      sizeTarget = sizeScale * heldUnit(value);
      break;
    case 2:
      slopeTarget = heldUnit(value) * 3.5f + 0.5f;
      break;
    default: {
      const float gateValue = nanAsZero(value);
      if (gate < 0.0f && gateValue > 0.0f) phase = 0.25f;  // the sine's peak, where the delay is longest
      gate = gateValue >= kGateOn ? gateValue : -1.0f;
      break;
    }
  }
}

void HvVinyl::setSpeed(float value) {
  speedFrames = static_cast<float>(noteValueSamples(getSyncList(), context, value, NoteValueDirection::forward));
  // A period below one frame (a note value of no length) stops the wobble;
  // its rate would have no bound.
  rate = speedFrames < 1.0f ? 0.0f : context->sampleRate / speedFrames;
}

bool HvVinyl::getPropertyFlag() { return true; }

void HvVinyl::setMix(float mix) { wetGain = heldUnit(mix) * kMixCeiling; }

void HvVinyl::reset() {}

void HvVinyl::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

void HvVinyl::StepRamp::follow(float newTarget, int32_t calls) {
  if (newTarget != target) {
    target = newTarget;
    count = std::max(calls, 1);  // below 13.4 kHz 15 ms are less than one call: the ramp then jumps at once
    step = (value - newTarget) / static_cast<float>(count);
  }
  if (value != target) {
    --count;
    value -= step;
    if (count <= 0) {
      value = target;
      step = 0.0f;
    }
  }
}

void HvVinyl::smoothParameters() {
  if (wetCurrent == 0.0f && wetGain == 0.0f && wetStep == 0.0f) return;
  wetStep = frameGlideStep(wetGain, wetCurrent, context->smoothingRate, kSymmetricSnapWindow);

  const int32_t rampCalls = static_cast<int32_t>(static_cast<double>(context->ticksPerMs) * kRampMs);
  slopeRamp.follow(slopeTarget, rampCalls);
  slopeStep = (slopeRamp.value - slopeSmoothed) * context->smoothingRate;
  if (slopeStep > -1e-8f && slopeStep < 0.0f) {
    slopeStep = 0.0f;
    slopeSmoothed = slopeTarget;
  }
  sizeRamp.follow(sizeTarget, rampCalls);
  sizeStep = (sizeRamp.value - sizeSmoothed) * context->smoothingRate;
  if (sizeStep > -1e-10f && sizeStep < 1e-10f) {
    sizeStep = 0.0f;
    sizeSmoothed = sizeTarget;
  }
}

void HvVinyl::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  float* ringL = ringLeft.data;
  float* ringR = ringRight.data;
  // Every sample written into the rings carries the newer designs' offset, so a delayed sample the
  // size of the smallest normal float, weighed by the wet gain, never comes out subnormal.
  if (wetCurrent == 0.0f && wetStep == 0.0f) {
    for (int n = 0; n < frames; ++n) {
      ringL[writePosition] = withNewerGuard(left[n]);
      ringR[writePosition] = withNewerGuard(right[n]);
      advanceWrapped(writePosition, ringLength);
    }
    return;
  }

  const float* sine = sineWaveTable();
  const float* sineSlope = sineSlopeTable();
  const float phaseStep = context->sampleTime * rate;
  // The delay never reaches past what the ring holds before the frame just written.
  const float longestDelay = static_cast<float>(ringLength - 2);
  const int32_t length = ringLength;
  // The running values live in locals across the frames: stores to the channels could
  // otherwise alias them and force a reload of each one every frame.
  float phaseNow = phase;
  float slopeNow = slopeSmoothed;
  float sizeNow = sizeSmoothed;
  float wetNow = wetCurrent;
  int32_t write = writePosition;
  const float slopeGoal = slopeRamp.value;
  const float sizeGoal = sizeRamp.value;
  const float slopeDelta = slopeStep;
  const float sizeDelta = sizeStep;
  const float wetDelta = wetStep;
  const float wetGoal = wetGain;
  for (int n = 0; n < frames; ++n) {
    const float inL = left[n];
    const float inR = right[n];
    phaseNow += phaseStep;
    while (phaseNow > 1.0f) phaseNow -= 1.0f;
    const float x = phaseNow * 1024.0f;
    const int k = static_cast<int>(x);
    const int entry = k & 1023;
    const float wave = (x - static_cast<float>(k)) * sineSlope[entry] + sine[entry];

    glideTowards(slopeNow, slopeDelta, slopeGoal);
    glideTowards(sizeNow, sizeDelta, sizeGoal);
    const float u = (wave + 1.0f) * 0.5f;
    float delay = static_cast<float>(std::pow(u, slopeNow)) * sizeNow;
    delay = delay < 1.0f ? 1.0f : std::min(delay, longestDelay);

    float r = static_cast<float>(write) - delay;
    if (r <= -1.0f) r += static_cast<float>(length);
    const ReadPoint point = circularReadPoint(r, length);
    const float f = static_cast<float>(point.fraction);
    // Written before it is read: with a delay below 2 the read may reach this very frame.
    ringL[write] = withNewerGuard(inL);
    const float readL = ringL[point.index] + (ringL[point.next] - ringL[point.index]) * f;
    ringR[write] = withNewerGuard(inR);
    const float readR = ringR[point.index] + (ringR[point.next] - ringR[point.index]) * f;
    advanceWrapped(write, length);

    glideTowards(wetNow, wetDelta, wetGoal);
    left[n] = readL * wetNow + (1.0f - wetNow) * inL;
    right[n] = readR * wetNow + (1.0f - wetNow) * inR;
    oscillator = wave;
    readLeft = readL;
    readRight = readR;
  }
  phase = phaseNow;
  slopeSmoothed = slopeNow;
  sizeSmoothed = sizeNow;
  wetCurrent = wetNow;
  writePosition = write;
}
