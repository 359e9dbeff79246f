#include "effects/time/HvDoubleDelay.h"

#include <algorithm>
#include <cmath>

#include "effects/base/ChannelPairs.h"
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

/** The read `delay` samples behind the write position (held inside the line), after the write. */
inline float readBehind(const float* line, int32_t length, int32_t writePosition, double delay) {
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
  const DoublePair feedback = bothLanes(static_cast<double>(feedbackGain));
  // The glides, the last reads and the write position in locals for the
  // block (the line stores cannot move them); the two channels side by side
  // where they share the arithmetic.
  TimeGlide<double> timeLeft = leftTime;
  TimeGlide<float> timeRight = rightTime;
  float mix = mixCurrent;
  int32_t write = writePosition;
  DoublePair last = {static_cast<double>(lastLeft), static_cast<double>(lastRight)};
  for (int n = 0; n < frames; ++n) {
    gate = heldBetween(gate + gateStep, 0.0f, 1.0f);
    const DoublePair in = pairAt(left, right, n);
    const DoublePair entering = roundedToFloats((last * feedback + in) * bothLanes(static_cast<double>(gate)));
    storePair(lineL, lineR, write, entering + bothLanes(kNewerDenormalGuard));
    last = DoublePair{static_cast<double>(readBehind(lineL, length, write, timeLeft.advance())),
                      static_cast<double>(readBehind(lineR, length, write, static_cast<double>(timeRight.advance())))};
    advanceWrapped(write, length);
    glideTowards(mix, mixStep, target);
    const float m = mix * kMixCeiling;
    const DoublePair w = bothLanes(static_cast<double>(m - std::trunc(m)));
    storePair(left, right, n, in + (last - in) * w);
  }
  leftTime = timeLeft;
  rightTime = timeRight;
  mixCurrent = mix;
  writePosition = write;
  lastLeft = static_cast<float>(last[0]);
  lastRight = static_cast<float>(last[1]);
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
