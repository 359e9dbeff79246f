#include "effects/time/HvScratchLooper.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "effects/base/DisplayForms.h"
#include "effects/base/EffectForms.h"
#include "effects/base/EffectReports.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/NoteValueParameters.h"
#include "effects/base/SlowestTempo.h"
#include "effects/time/LooperPieces.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/NoteValueTables.h"

namespace {

enum Parameter { kSize = 0, kFwdSpin = 1, kFwdSlope = 2, kBwdSpin = 3, kBwdSlope = 4, kGate = 5 };
const char* const kParameterNames[HvScratchLooper::kParameterCount] = {"Size",     "Fwd Spin",  "Fwd Slope",
                                                                       "Bwd Spin", "Bwd Slope", "Gate"};
const float kDefaults[HvScratchLooper::kParameterCount] = {1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f};

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr int32_t kGuardFrames = 2;
constexpr int32_t kNewestFade = 800;   // the capture's newest frames fade out over this many
constexpr float kOldEndFade = 512.0f;  // the head fades in over this many frames from the loop's old end
// Above a spin of 0.5 the spin counts this many times over: from idle, and in a take-over during play.
constexpr float kFastSpinFromIdle = 3.75f;
constexpr float kFastSpinInPlay = 3.0f;

int32_t ringOf(float samplesPerBeat) {
  return std::max(static_cast<int32_t>(samplesPerBeat * 2.0f), HvScratchLooper::kShortestRing);
}

// The parabolic approximation of sin(theta) for theta in 0..2π.
float parabolicSine(float theta) {
  const float x = kPi - theta;
  const float a = x * 1.2732395f - std::fabs(x) * x * 0.4052847f;
  return (std::fabs(a) * a - a) * 0.225f + a;
}

}  // namespace

float triangleFromPhase(float theta) {
  if (theta < kHalfPi) return theta / kHalfPi;
  if (theta < kPi) return 1.0f - (theta - kHalfPi) / kHalfPi;
  if (theta < kPi + kHalfPi) return -(theta - kPi) / kHalfPi;
  return (theta - kPi - kHalfPi) / kHalfPi - 1.0f;
}

HvScratchLooper::HvScratchLooper(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, tableOrDefault(table, halfNoteTable())) {
  ringLeft.init(0, true, true, memoryRegions);
  ringRight.init(0, true, true, memoryRegions);
  // The capture is not tracked: the owner's silencing leaves the frozen material alone.
  captureLeft.init(0, false, true, memoryRegions);
  captureRight.init(0, false, true, memoryRegions);
  ringLength = ringOf(context->samplesPerBeat);
  setName("ScratchLooper");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  resizeBuffers(true);
  for (int i = 0; i < kParameterCount; ++i) setStoredValueAndApply(i, kDefaults[i]);
  addBpmListener(context->tempoListeners, this);
}

HvScratchLooper::~HvScratchLooper() {
  removeBpmListener(context->tempoListeners, this);
  for (SampleBuffer* buffer : {&captureRight, &captureLeft, &ringRight, &ringLeft}) buffer->release();
}

void HvScratchLooper::resizeBuffers(bool newRate) {
  SampleBuffer* const buffers[] = {&ringLeft, &ringRight, &captureLeft, &captureRight};
  if (newRate) {
    // Two beats at the slowest tempo and the guard frames.
    const int32_t capacity = std::max(slowestTempoFrames(context->sampleRate, 2.0), kShortestRing) + kGuardFrames;
    try {
      for (SampleBuffer* buffer : buffers) buffer->resizeFloatBuffer(std::max(capacity, buffer->capacity));
    } catch (const std::bad_alloc&) {
      status = kStatusAllocationFailed;  // the input passes unchanged until a rate change sizes the buffers
      return;
    }
    status = kStatusReady;
  }
  if (!buffersReady()) return;
  for (SampleBuffer* buffer : buffers) buffer->size = ringLength + kGuardFrames;
  if (ringWrite >= ringLength) ringWrite = 0;
}

bool HvScratchLooper::buffersReady() const {
  for (const SampleBuffer* buffer : {&ringLeft, &ringRight, &captureLeft, &captureRight}) {
    if (buffer->data == nullptr || buffer->capacity < ringLength + kGuardFrames) return false;
  }
  return true;
}

void HvScratchLooper::sampleRateChanged(bool tempoChange) {
  const int32_t ring = ringOf(context->samplesPerBeat);
  if (ring != ringLength || !tempoChange) {
    ringLength = ring;
    resizeBuffers(!tempoChange);
    // The span in force stays inside a shorter ring (its offset would otherwise run below the capture's start).
    loopLength = std::clamp(loopLength, 2, ringLength);
  }
  if (!tempoChange) setParameter(kSize, getValue(kSize));
}

void HvScratchLooper::bpmChanged() {
  sampleRateChanged(true);
  setParameter(kSize, getValue(kSize));
}

void HvScratchLooper::setParameter(int index, float value) {
  if (!isParameter(index)) {
    reportFixedText(kUnknownParameterText);
    return;
  }
  HvEffect::setParameter(index, value);
  // Spins and slopes are held in 0..1 (NaN as 0): beyond it the head would leave the loop.
  const float v = heldUnit(value);
  float* const pending[] = {nullptr, &pendingFwdSpin, &pendingFwdSlope, &pendingBwdSpin, &pendingBwdSlope};
  switch (index) {
    case kSize:
      setLoopSize(value);
      break;
    case kGate:
      followTrigger(
          gateValue, value, [this] { stop(); }, [this] { capture(); });
      break;
    default:
      if (v != *pending[index]) {
        *pending[index] = v;
        retrigger = true;
      }
      break;
  }
}

void HvScratchLooper::setLoopSize(float value) {
  pendingLoopLength =
      static_cast<int32_t>(noteValueSamples(getSyncList(), context, value, NoteValueDirection::backward));
  if (pendingLoopLength != loopLength) retrigger = true;
}

void HvScratchLooper::takeOver(float fastSpin) {
  fwdSlope = pendingFwdSlope;
  bwdSlope = pendingBwdSlope;
  // At least two frames (the quarter wave's divisor is half the span) and no more than the ring.
  loopLength = std::clamp(pendingLoopLength, 2, ringLength);
  const float k = kHalfPi / static_cast<float>(loopLength >> 1);  // at spin 0 a quarter wave takes the span
  const float fwdFactor = pendingFwdSpin > 0.5f ? fastSpin : 1.0f;
  const float bwdFactor = pendingBwdSpin > 0.5f ? fastSpin : 1.0f;
  fwdStep = k * 0.5f + pendingFwdSpin * k * fwdFactor;
  bwdStep = k * 0.5f + pendingBwdSpin * k * bwdFactor;
}

void HvScratchLooper::capture() {
  if (!buffersReady()) return;
  if (!active) {
    takeOver(kFastSpinFromIdle);
    retrigger = false;
    active = true;
  } else {
    retrigger = true;  // taken over in process, with the blend
  }
  unrollRing(ringLeft.data, ringLength, ringWrite, captureLeft.data);
  unrollRing(ringRight.data, ringLength, ringWrite, captureRight.data);
  for (SampleBuffer* buffer : {&captureLeft, &captureRight}) {
    buffer->data[ringLength] = 0.0f;
    buffer->data[ringLength + 1] = 0.0f;
    for (int32_t i = 0; i < kNewestFade; ++i) {
      buffer->data[ringLength - i] *= static_cast<float>(i) / static_cast<float>(kNewestFade);
    }
  }
  phase = kHalfPi;  // the head starts at the newest frame
}

int HvScratchLooper::start() {
  capture();
  return 1;
}

void HvScratchLooper::stop() { active = false; }

void HvScratchLooper::reset() {}

bool HvScratchLooper::getPropertyFlag() { return true; }

void HvScratchLooper::setMix(float mix) {
  wetGain = mix;
  dryGain = 1.0f - mix;
}

bool HvScratchLooper::hasFeature(int which) { return which == 1 || which == 3; }

void HvScratchLooper::smoothParameters() { mixGlide.update(wetGain, context->smoothingRate); }

void HvScratchLooper::writeRing(const float* left, const float* right, int frames) {
  if (ringWrite >= ringLength) ringWrite = 0;
  int done = 0;
  while (done < frames) {
    const int run = std::min(frames - done, ringLength - ringWrite);
    std::copy(left + done, left + done + run, ringLeft.data + ringWrite);
    std::copy(right + done, right + done + run, ringRight.data + ringWrite);
    ringWrite += run;
    if (ringWrite >= ringLength) ringWrite = 0;
    done += run;
  }
}

void HvScratchLooper::process(float* left, float* right, int frames) {
  if (frames < 1 || !buffersReady()) return;
  writeRing(left, right, frames);
  if (!active) return;

  MixGainRamp ramp = mixGlide.beginBlock(frames);
  ramp.scaleByDry(left, right, frames);
  if (retrigger && blendFrames == 0) {
    takeOver(kFastSpinInPlay);
    blendFrames = kBlendFrames;
    retrigger = false;
  }

  const int32_t offset = ringLength - loopLength;  // the head moves over the newest loopLength frames
  const float span = static_cast<float>(loopLength);
  const float fwdRest = 1.0f - fwdSlope;
  const float bwdRest = 1.0f - bwdSlope;
  const int32_t captured = ringLength + kGuardFrames;
  double wet = ramp.wet;
  for (int n = 0; n < frames; ++n) {
    wet += ramp.wetStep;
    const float theta = static_cast<float>(phase);
    const float t = triangleFromPhase(theta);
    const float s = parabolicSine(theta);
    float y = 0.0f;
    if (theta < kHalfPi || theta >= kPi + kHalfPi) {
      y = fwdSlope * (2.0f * t - s) + fwdRest * s;
      phase += fwdStep;
    } else {
      y = bwdSlope * (2.0f * t - s) + bwdRest * s;
      phase += bwdStep;
    }
    if (phase >= kTwoPi) phase = std::fmod(phase, static_cast<double>(kTwoPi));  // a wrap of any size, without a loop
    const float pos = span * (y * 0.5f + 0.5f) + static_cast<float>(offset);
    const float fromOldEnd = pos - static_cast<float>(offset);
    const float g = fromOldEnd < kOldEndFade ? fromOldEnd / kOldEndFade : 1.0f;
    const ReadPoint point = linearReadPoint(pos, captured);
    const float f = static_cast<float>(point.fraction);
    const double scale = static_cast<double>(g) * wet;
    float xL = static_cast<float>(
        (captureLeft.data[point.index] + (captureLeft.data[point.next] - captureLeft.data[point.index]) * f) * scale);
    float xR = static_cast<float>(
        (captureRight.data[point.index] + (captureRight.data[point.next] - captureRight.data[point.index]) * f) *
        scale);
    if (blendFrames > 0) {
      --blendFrames;
      const float b = static_cast<float>(blendFrames) / static_cast<float>(kBlendFrames);
      xL = lastLeft * b + xL * (1.0f - b);
      xR = lastRight * b + xR * (1.0f - b);
      if (blendFrames == 0) {  // the held frame is replaced only when the blend ends
        lastLeft = xL;
        lastRight = xR;
      }
    } else {
      lastLeft = xL;
      lastRight = xR;
    }
    left[n] += xL;
    right[n] += xR;
  }
}

void HvScratchLooper::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  switch (index) {
    case kSize:
      writeNoteValueDisplay(getSyncList(), value, NoteValueDirection::backward, text, textSize);
      break;
    case kFwdSpin:
    case kBwdSpin:
      formatBipolarPercent(value, text, textSize);
      break;
    case kFwdSlope:
    case kBwdSlope:
      formatPercent(value, text, textSize);
      break;
    case kGate:
      writePlaceholderDisplay(text, textSize, kCapitalPlaceholderDisplay);
      break;
    default:
      break;
  }
}

void HvScratchLooper::getValueNames(int index, std::vector<std::string>& names) {
  if (index == kSize) appendNoteValueNames(getSyncList(), NoteValueDirection::backward, names);
}

float HvScratchLooper::getInfo(int which) { return which == 0 ? noteValueCount(getSyncList()) : 0.0f; }
