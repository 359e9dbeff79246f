#include "effects/time/HvLevelDelay.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/LineSizing.h"
#include "effects/base/SlowestTempo.h"
#include "effects/base/SoftSaturation.h"
#include "effects/time/BeatDivisions.h"
#include "foundation/HvSystemInfo.h"

namespace {

// The names are seven characters, as they were always shown.
const char* const kParameterNames[HvLevelDelay::kParameterCount] = {"Time_Le", "diff", "Feedbac", "width", "dry"};
const float kDefaults[HvLevelDelay::kParameterCount] = {0.0f, 0.2699f, 0.1499f, 0.7198f, 0.0f};

constexpr float kCrossScale = 0.19f;
constexpr float kFeedbackScale = 0.79f;
constexpr float kWidthSamples = 64.0f;
constexpr double kExtraSamples = 65.0;
constexpr double kConstructionBeats = 6.0;

/** One bar of `samplesPerBeat` and 65 samples, truncated. */
int32_t barPlusExtra(float samplesPerBeat) {
  return static_cast<int32_t>(heldBetween(static_cast<double>(samplesPerBeat) * 4.0 + kExtraSamples, 0.0, 2147483647.0));
}

/** Writes the saturated `in` plus the guard, then reads `delay` samples behind it (held inside the line). */
inline float writeThenRead(float* line, int32_t length, int32_t writePosition, float delay, float in) {
  // A position between −1 and 0 reads sample 0; one at −1 or below comes round by a line.
  float position = static_cast<float>(writePosition) -
                   static_cast<float>(heldDelay(static_cast<double>(delay), static_cast<double>(length - 2)));
  if (position <= -1.0f) position += static_cast<float>(length);
  line[writePosition] = static_cast<float>(static_cast<double>(softSaturated(in)) + kNewerDenormalGuard);
  return interpolatedAt(line, circularReadPoint(static_cast<double>(position), length));
}

}  // namespace

HvLevelDelay::HvLevelDelay(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table) {
  setName("Talndelay");
  lineLength = static_cast<int32_t>(static_cast<double>(context->samplesPerBeat) * kConstructionBeats);
  allocatedLength = lineLength;
  lineRight.init(0, true, true, memoryRegions);
  lineLeft.init(0, true, true, memoryRegions);
  sizeLinesForRate();
  addBpmListener(context->tempoListeners, this);
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
}

HvLevelDelay::~HvLevelDelay() {
  removeBpmListener(context->tempoListeners, this);
  lineLeft.release();
  lineRight.release();
}

void HvLevelDelay::sizeLinesForRate() {
  // A bar of the slowest tempo at this rate, or what construction asks, whichever is longer.
  const int32_t longest =
      std::max(barPlusExtra(slowestSamplesPerBeat(context->sampleRate)), std::max(lineLength, allocatedLength));
  growLine(lineRight, longest);
  growLine(lineLeft, longest);
}

void HvLevelDelay::process(float* left, float* right, int frames) {
  const int32_t length = lineLength;
  if (frames < 1 || length < 2 || std::min(lineLeft.capacity, lineRight.capacity) < length) return;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  if (mixCurrent <= 0.0f && mixStep <= 0.0f && dryCurrent == 1.0f && dryStep == 0.0f) {
    for (int n = 0; n < frames; ++n) {
      lineL[writePosition] = 0.0f;
      lineR[writePosition] = 0.0f;
      advanceWrapped(writePosition, length);
    }
    return;
  }
  const float mixEnd = nanAsZero(mixTarget);
  const float dryEnd = nanAsZero(dryTarget);
  for (int n = 0; n < frames; ++n) {
    const float inLeft = left[n];
    const float inRight = right[n];
    const float leftDelay = leftTime.advance();
    glideTowards(mixCurrent, mixStep, mixEnd);
    glideTowards(dryCurrent, dryStep, dryEnd);
    const float a = inLeft + feedbackGain * lastLeft;
    const float rightDelay = rightTime.advance();
    // The right line hears the left line's output of the frame before, the
    // left line the right line's output of this frame.
    const float b = inRight + feedbackGain * lastRight + crossGain * lastLeft;
    lastRight = writeThenRead(lineR, length, writePosition, rightDelay, b);
    const float c = a + crossGain * lastRight;
    lastLeft = writeThenRead(lineL, length, writePosition, leftDelay, c);
    advanceWrapped(writePosition, length);
    const float wetLeft = lastLeft * mixCurrent;
    const float dryLeft = inLeft * dryCurrent;
    left[n] = wetLeft + dryLeft;
    const float dryRight = inRight * dryCurrent;
    const float wetRight = lastRight * mixCurrent;
    right[n] = dryRight + wetRight;
  }
}

void HvLevelDelay::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const float v = heldUnit(value);
  switch (index) {
    case 0:
      leftTime.target = beatDivisionSamples(context->samplesPerBeat, value);
      timeScale = 1.0f - v * 0.9f;
      widthOffset = widthValue * kWidthSamples * timeScale;
      rightTime.target = leftTime.target + widthOffset;
      break;
    case 1:
      crossGain = v * kCrossScale;
      break;
    case 2:
      feedbackGain = v * kFeedbackScale;
      break;
    case 3:
      widthValue = v;
      widthOffset = v * kWidthSamples * timeScale;
      rightTime.target = leftTime.target + widthOffset;
      break;
    default:
      dryTarget = value;
      break;
  }
}

void HvLevelDelay::reset() {}

void HvLevelDelay::smoothParameters() {
  leftTime.update(*context, kSymmetricSnapWindow);
  rightTime.update(*context, kSymmetricSnapWindow);
  const float rate = context->smoothingRate;
  mixStep = frameGlideStep(nanAsZero(mixTarget), mixCurrent, rate, kSymmetricSnapWindow);
  dryStep = frameGlideStep(nanAsZero(dryTarget), dryCurrent, rate, kSymmetricSnapWindow);
}

void HvLevelDelay::sampleRateChanged(bool tempoChange) {
  if (!tempoChange) sizeLinesForRate();
  lineLength = barPlusExtra(context->samplesPerBeat);
  if (lineLength > allocatedLength) {
    // Where lines grown to this bar would have been allocated anew, they start from silence.
    allocatedLength = lineLength;
    lineLeft.clear();
    lineRight.clear();
  }
  writePosition = wrappedInto(writePosition, lineLength);
  if (!tempoChange) {
    // The time and the width follow the new rate, as a tempo change makes them.
    setParameter(0, getValue(0));
    setParameter(3, getValue(3));
  }
}

bool HvLevelDelay::getPropertyFlag() { return true; }

void HvLevelDelay::setMix(float mix) { mixTarget = mix; }

void HvLevelDelay::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

void HvLevelDelay::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
  setParameter(3, getValue(3));
}
