#include "effects/time/HvChorusX.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DisplayForms.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/time/TableLfo.h"
#include "foundation/HvSystemInfo.h"

namespace {

constexpr int32_t kConstructedLength = 1000;
constexpr double kNarrowing = 0.707107;
constexpr SnapWindow kGlideSnap{-static_cast<double>(1e-7f), static_cast<double>(1e-7f)};

const char* const kParameterNames[HvChorusX::kParameterCount] = {"F", "depth", "ster"};

double d(float x) { return static_cast<double>(x); }
float f(double x) { return static_cast<float>(x); }

int lineSizeFor(const HvSystemInfo& context) { return static_cast<int>(d(context.rateRatio) * kConstructedLength); }

// The length a line can give: its size, or 0 when its allocation failed.
int32_t usableSize(const SampleBuffer& buffer) { return buffer.data != nullptr ? buffer.size : 0; }

// The per-block glide of a crossfade value; steps within ±1e-7 land at once.
float glideStepOf(float target, float& current, float rate) {
  return frameGlideStep(target, current, rate, kGlideSnap);
}

// input + (wet − input) · amount
inline double crossfade(double input, double wet, double amount) { return input + (wet - input) * amount; }

}  // namespace

HvChorusX::HvChorusX(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table) {
  setName("HvChorusX");
  prepareWaveTables();
  writePosition = 0;
  lineLength = kConstructedLength;
  line.init(lineSizeFor(*context), true, true, memoryRegions);
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValue(i, 1.0f);
    setParameter(i, 1.0f);
  }
}

HvChorusX::~HvChorusX() = default;

void HvChorusX::process(float* left, float* right, int frames) {
  // Without a line (its allocation failed) the input passes unchanged.
  if (lineLength < 3) return;
  float* samples = line.data;
  for (int k = 0; k < frames; ++k) {
    const double in = d(left[k]);
    glideTowards(stereoCurrent, stereoStep, heldUnit(stereoTarget));
    glideTowards(mixCurrent, mixStep, heldUnit(mixTarget));
    *delays += *delaySteps;
    const double x = d(f(in * d(inputGain)));
    emphasisState = preEmphasis(f(x), emphasisState);
    samples[writePosition] = emphasisState;
    for (int j = 0; j < 4; ++j) tapOutputs.setLane(j, readTap(samples, writePosition, lineLength, delays.lane(j)));
    advanceWrapped(writePosition, lineLength);
    const double wetLeft = x + d(tapOutputs.lane(0)) + d(tapOutputs.lane(2));
    const double wetRight = x + d(tapOutputs.lane(1)) + d(tapOutputs.lane(3));
    const double mixLeft = crossfade(in, wetLeft, d(mixCurrent));
    const double mixRight = crossfade(in, wetRight, d(mixCurrent));
    const double mid = (mixLeft + mixRight) * kNarrowing;
    left[k] = f(mid + (mixLeft - mid) * d(stereoCurrent));
    right[k] = f(mid + (mixRight - mid) * d(stereoCurrent));
  }
}

void HvChorusX::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      sweep.setRate(value);
      break;
    case 1:
      sweep.setDepth(value);
      break;
    case 2:
      stereoTarget = value;
      break;
    default:
      break;
  }
}

void HvChorusX::reset() {}

void HvChorusX::smoothParameters() {
  const float rate = context->smoothingRate;
  stereoStep = glideStepOf(heldUnit(stereoTarget), stereoCurrent, rate);
  mixStep = glideStepOf(heldUnit(mixTarget), mixCurrent, rate);
  const std::array<float, 4> targets =
      sweep.advance(context->tickTime, static_cast<float>(std::max(lineLength - 2, 0)));
  for (int j = 0; j < 4; ++j) delayTargets.setLane(j, targets[static_cast<std::size_t>(j)]);
  laneSteps(targets, delays, delaySteps, rate);
}

void HvChorusX::sampleRateChanged(bool tempoChange) {
  sweep.msToSamples = f(d(context->sampleRate) * 0.001);
  inputGain = fourTapInputGain();
  const int n = lineSizeFor(*context);
  // Only a real rate change may allocate; the tempo path keeps the line. A
  // failed allocation leaves no line: the length is 0 until one succeeds.
  lineLength = 0;
  if (!tempoChange) line.resize(n);
  lineLength = std::min(n, usableSize(line));
  writePosition = wrappedInto(writePosition, lineLength);
  // The tap depths follow the new rate (they overran a shorter line).
  setParameter(1, getValue(1));
}

bool HvChorusX::getPropertyFlag() { return true; }

void HvChorusX::setMix(float mix) { mixTarget = mix; }

void HvChorusX::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

HvChorusXStereo::HvChorusXStereo(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table) {
  setName("HvChorusXStereo");
  prepareWaveTables();
  writePosition = 0;
  lineLength = kConstructedLength;
  for (SampleBuffer& buffer : lines) buffer.init(lineSizeFor(*context), true, true, memoryRegions);
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValue(i, 1.0f);
    setParameter(i, 1.0f);
  }
}

HvChorusXStereo::~HvChorusXStereo() = default;

void HvChorusXStereo::process(float* left, float* right, int frames) {
  // Without lines (their allocation failed) the input passes unchanged.
  if (lineLength < 3) return;
  for (int k = 0; k < frames; ++k) {
    const double inLeft = d(left[k]);
    const double inRight = d(right[k]);
    glideTowards(mixCurrent, mixStep, heldUnit(mixTarget));
    const float xLeft = f(inLeft * d(inputGain));
    *delays += *delaySteps;
    emphasisLeft = preEmphasis(xLeft, emphasisLeft);
    const float xRight = f(inRight * d(inputGain));
    emphasisRight = preEmphasis(xRight, emphasisRight);
    lines[0].data[writePosition] = emphasisLeft;
    lines[1].data[writePosition] = emphasisLeft;
    lines[2].data[writePosition] = emphasisRight;
    lines[3].data[writePosition] = emphasisRight;
    for (int j = 0; j < 4; ++j) {
      if (delays.lane(j) < 0.0f) delays.setLane(j, 0.0f);
      tapOutputs[static_cast<std::size_t>(j)] =
          readTap(lines[static_cast<std::size_t>(j)].data, writePosition, lineLength, delays.lane(j));
    }
    advanceWrapped(writePosition, lineLength);
    const double wetLeft = d(xLeft) + d(tapOutputs[0]) + d(tapOutputs[1]);
    const double wetRight = d(tapOutputs[2]) + d(xRight) + d(tapOutputs[3]);
    left[k] = f(crossfade(inLeft, wetLeft, d(mixCurrent)));
    right[k] = f(crossfade(inRight, wetRight, d(mixCurrent)));
  }
}

void HvChorusXStereo::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  if (index == 0) sweep.setRate(value);
  if (index == 1) sweep.setDepth(value);
}

void HvChorusXStereo::reset() {}

void HvChorusXStereo::smoothParameters() {
  const float rate = context->smoothingRate;
  mixStep = glideStepOf(heldUnit(mixTarget), mixCurrent, rate);
  // Targets below 0 are 0 (held into the line, which the other twin shares).
  delayTargets = sweep.advance(context->tickTime, static_cast<float>(std::max(lineLength - 2, 0)));
  laneSteps(delayTargets, delays, delaySteps, rate);
}

void HvChorusXStereo::sampleRateChanged(bool tempoChange) {
  sweep.msToSamples = f(d(context->sampleRate) * 0.001);
  inputGain = fourTapInputGain();
  const int n = lineSizeFor(*context);
  int32_t usable = n;
  // A failed allocation leaves a line missing: the length is 0 until one succeeds.
  lineLength = 0;
  for (SampleBuffer& buffer : lines) {
    // Only a real rate change may allocate; the tempo path keeps the lines.
    if (!tempoChange) buffer.resize(n);
    usable = std::min(usable, usableSize(buffer));
  }
  lineLength = usable;
  writePosition = wrappedInto(writePosition, lineLength);
  // The tap depths follow the new rate (they overran a shorter line).
  setParameter(1, getValue(1));
}

bool HvChorusXStereo::getPropertyFlag() { return true; }

void HvChorusXStereo::setMix(float mix) { mixTarget = mix; }

void HvChorusXStereo::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}
