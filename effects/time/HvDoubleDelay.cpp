#include "effects/time/HvDoubleDelay.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/LineSizing.h"
#include "effects/time/BeatDivisions.h"
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[HvDoubleDelay::kParameterCount] = {"Time_Left", "Time_Right", "Diff", "Feedback",
                                                                     "Width"};
const float kDefaults[HvDoubleDelay::kParameterCount] = {0.7697f, 0.6498f, 1.0f, 0.64f, 1.0f};

constexpr float kFeedbackScale = 0.8f;
constexpr float kWidthSamples = 32.0f;
// The crossfade never quite reaches the delayed signal alone.
constexpr float kMixCeiling = 0.9999f;

/** Writes `in` plus the guard at the write position, then reads `delay` samples behind it (held inside the line). */
inline float writeThenRead(float* line, int32_t length, int32_t writePosition, double delay, float in) {
  line[writePosition] = static_cast<float>(static_cast<double>(in) + kNewerDenormalGuard);
  double position = static_cast<double>(writePosition) - heldDelay(delay, static_cast<double>(length - 2));
  if (position < 0.0) position += static_cast<double>(length);
  return interpolatedAt(line, circularReadPoint(position, length));
}

}  // namespace

HvDoubleDelay::HvDoubleDelay(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table) {
  setName("Doubledelay");
  lineLeft.init(static_cast<int>(kLineSamplesAt44100), true, true, memoryRegions);
  lineRight.init(static_cast<int>(kLineSamplesAt44100), true, true, memoryRegions);
  lineLength = static_cast<int32_t>(kLineSamplesAt44100);
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
  addBpmListener(context->tempoListeners, this);
}

HvDoubleDelay::~HvDoubleDelay() {
  removeBpmListener(context->tempoListeners, this);
  lineRight.release();
  lineLeft.release();
}

void HvDoubleDelay::process(float* left, float* right, int frames) {
  const int32_t length = lineLength;
  if (frames < 1 || length < 2 || std::min(lineLeft.capacity, lineRight.capacity) < length) return;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  if (mixCurrent == 0.0f && mixStep == 0.0f) {
    for (int n = 0; n < frames; ++n) {
      lineL[writePosition] = 0.0f;
      lineR[writePosition] = 0.0f;
      advanceWrapped(writePosition, length);
    }
    lastLeft = lastRight = 0.0f;
    return;
  }
  const float target = nanAsZero(mixTarget);
  // The line input fades in over the block in which the wet amount leaves 0,
  // and out over every block in which it heads for 0.
  float gate = 1.0f;
  float gateStep = 0.0f;
  if (mixCurrent == 0.0f) {
    gate = 0.0f;
    gateStep = context->smoothingRate;
  } else if (target == 0.0f) {
    gateStep = -context->smoothingRate;
  }
  const double feedback = static_cast<double>(feedbackGain);
  for (int n = 0; n < frames; ++n) {
    gate = heldBetween(gate + gateStep, 0.0f, 1.0f);
    const double g = static_cast<double>(gate);
    const float inLeft = static_cast<float>((static_cast<double>(lastLeft) * feedback + static_cast<double>(left[n])) * g);
    const float inRight =
        static_cast<float>((static_cast<double>(lastRight) * feedback + static_cast<double>(right[n])) * g);
    lastLeft = writeThenRead(lineL, length, writePosition, leftTime.advance(), inLeft);
    lastRight = writeThenRead(lineR, length, writePosition, static_cast<double>(rightTime.advance()), inRight);
    advanceWrapped(writePosition, length);
    glideTowards(mixCurrent, mixStep, target);
    const float m = mixCurrent * kMixCeiling;
    const double w = static_cast<double>(m - std::trunc(m));
    left[n] = static_cast<float>(static_cast<double>(left[n]) + (static_cast<double>(lastLeft) - left[n]) * w);
    right[n] = static_cast<float>(static_cast<double>(right[n]) + (static_cast<double>(lastRight) - right[n]) * w);
  }
}

void HvDoubleDelay::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      rightTime.target = beatDivisionSamples(context->samplesPerBeat, value);
      break;
    case 1:
      leftBaseTime = beatDivisionSamples(context->samplesPerBeat, value);
      leftTime.target = leftBaseTime + widthOffset;
      break;
    case 3:
      feedbackGain = kFeedbackScale * heldUnit(value);
      break;
    case 4:
      widthOffset = kWidthSamples * heldUnit(value);
      leftTime.target = leftBaseTime + widthOffset;
      break;
    default:  // "Diff" is kept and does nothing
      break;
  }
}

void HvDoubleDelay::reset() {}

void HvDoubleDelay::smoothParameters() {
  mixStep = frameGlideStep(nanAsZero(mixTarget), mixCurrent, context->smoothingRate, kTimeGlideSnapWindow);
  rightTime.update(*context, kTimeGlideSnapWindow);
  leftTime.update(*context, kTimeGlideSnapWindow);
}

void HvDoubleDelay::sampleRateChanged(bool tempoChange) {
  // The lines hold the same time at every rate; only a new rate resizes or clears them.
  if (tempoChange) return;
  const auto samples = static_cast<int32_t>(static_cast<double>(context->rateRatio) * kLineSamplesAt44100);
  growLine(lineLeft, samples);
  lineLeft.clear();
  growLine(lineRight, samples);
  lineRight.clear();
  lineLength = samples;
  writePosition = wrappedInto(writePosition, lineLength);
  // Both times follow the new rate, as a tempo change makes them.
  setParameter(0, getValue(0));
  setParameter(1, getValue(1));
}

bool HvDoubleDelay::getPropertyFlag() { return true; }

void HvDoubleDelay::setMix(float mix) { mixTarget = mix; }

void HvDoubleDelay::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

void HvDoubleDelay::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
  setParameter(1, getValue(1));
}
