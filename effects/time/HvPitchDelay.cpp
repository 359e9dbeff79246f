#include "effects/time/HvPitchDelay.h"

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
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[HvPitchDelay::kParameterCount] = {"Delay_Left", "Delay_Right", "Feedback"};
const float kDefaults[HvPitchDelay::kParameterCount] = {0.5f, 0.5f, 0.78f};

constexpr double kDriftAtZero = static_cast<double>(0.9f);
constexpr double kDriftRange = static_cast<double>(1.9f);
constexpr float kFeedbackScale = 0.97f;
constexpr float kGrainGain = 0.77f;
constexpr float kLowPassHz = 5000.0f;
constexpr float kHighPassHz = 70.0f;
constexpr double kGrainBeats = 0.125;
constexpr double kConstructionBeats = 0.25;
// "Delay_Right" by ⌊4v⌋; 4 (v = 1) keeps the window.
const int kWindowChoices[4] = {kFlatTopWindow, kSineWindow, kHannWindow, kTriangleWindow};

int32_t grainFor(float samplesPerBeat, double beats) {
  return static_cast<int32_t>(heldBetween(static_cast<double>(samplesPerBeat) * beats, 0.0, 2147483647.0));
}

/** The grain tap `delay` samples behind the sample just written, the delay held inside the line. */
inline float tap(const float* line, int32_t length, int32_t writePosition, float delay) {
  double position = static_cast<double>(writePosition) - heldDelay(static_cast<double>(delay), length - 2.0);
  if (position < 0.0) position += static_cast<double>(length);
  return interpolatedAt(line, circularReadPoint(position, length));
}

/** One channel of one frame: the filtered, saturated feedback into the line, then the two windowed grains. */
inline float grainFrame(float input, float* line, int32_t length, int32_t writePosition, float& grainSum,
                        OnePoleFilter& lowPass, OnePoleFilter& highPass, float feedbackGain, float delayA, float weightA,
                        float delayB, float weightB) {
  const float fed = static_cast<float>(static_cast<double>(highPass.highPass(lowPass.lowPass(grainSum))) * feedbackGain +
                                       static_cast<double>(input));
  line[writePosition] = static_cast<float>(static_cast<double>(softSaturated(fed)) + kNewerDenormalGuard);
  grainSum = static_cast<float>(static_cast<double>(tap(line, length, writePosition, delayA)) * weightA +
                                static_cast<double>(tap(line, length, writePosition, delayB)) * weightB);
  return grainSum;
}

/** A grain delay one frame on: past the end it starts again at 0, below 0 at the end. */
inline void drift(float& delay, double amount, int32_t length) {
  delay = static_cast<float>(static_cast<double>(delay) + amount);
  if (delay >= static_cast<float>(length)) {
    delay = 0.0f;
  } else if (!(delay >= 0.0f)) {
    delay = static_cast<float>(length - 1);
  }
}

}  // namespace

HvPitchDelay::HvPitchDelay(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table),
      lowPassLeft(context),
      highPassLeft(context),
      lowPassRight(context),
      highPassRight(context) {
  setName("Delay16");
  grainLength = grainFor(context->samplesPerBeat, kConstructionBeats);
  allocatedLength = grainLength + 1;
  lineLeft.init(0, true, true, memoryRegions);
  lineRight.init(0, true, true, memoryRegions);
  sizeLinesForRate();
  grainWindow.setLength(grainLength);
  grainWindow.setWindow(kFlatTopWindow);
  restartGrains();
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
  addBpmListener(context->tempoListeners, this);
}

HvPitchDelay::~HvPitchDelay() {
  removeBpmListener(context->tempoListeners, this);
  lineRight.release();
  lineLeft.release();
}

void HvPitchDelay::sizeLinesForRate() {
  // A quarter beat and one sample at the slowest tempo, or what construction asks.
  const int32_t longest =
      std::max(grainFor(slowestSamplesPerBeat(context->sampleRate), kConstructionBeats) + 1, allocatedLength);
  growLine(lineLeft, longest);
  growLine(lineRight, longest);
}

void HvPitchDelay::restartGrains() {
  grainDelayA = static_cast<float>(grainLength - 1);
  grainDelayB = static_cast<float>(grainLength / 2);
}

void HvPitchDelay::process(float* left, float* right, int frames) {
  const int32_t length = grainLength;
  if (frames < 1 || length < 2 || std::min(lineLeft.capacity, lineRight.capacity) < length) return;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  const double mixEnd = static_cast<double>(nanAsZero(mixTarget));
  for (int n = 0; n < frames; ++n) {
    glideTowards(mixCurrent, mixStep, mixEnd);
    const double wet = mixCurrent;
    const double dry = static_cast<double>(static_cast<float>(1.0 - mixCurrent));
    const float weightA = grainWindow.windowValue(grainDelayA) * kGrainGain;
    const float weightB = grainWindow.windowValue(grainDelayB) * kGrainGain;
    const float sumLeft = grainFrame(left[n], lineL, length, writePosition, grainSumLeft, lowPassLeft, highPassLeft,
                                     feedbackGain, grainDelayA, weightA, grainDelayB, weightB);
    left[n] = static_cast<float>(static_cast<double>(left[n]) * dry + static_cast<double>(sumLeft) * wet);
    const float sumRight = grainFrame(right[n], lineR, length, writePosition, grainSumRight, lowPassRight,
                                      highPassRight, feedbackGain, grainDelayA, weightA, grainDelayB, weightB);
    right[n] = static_cast<float>(static_cast<double>(right[n]) * dry + static_cast<double>(sumRight) * wet);
    drift(grainDelayA, grainDrift, length);
    drift(grainDelayB, grainDrift, length);
    advanceWrapped(writePosition, length);
  }
}

void HvPitchDelay::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const float v = heldUnit(value);
  switch (index) {
    case 0:
      grainDrift = kDriftAtZero - kDriftRange * static_cast<double>(v);
      break;
    case 1: {
      const int choice = static_cast<int>(4.0f * v);
      if (choice < 4) grainWindow.setWindow(kWindowChoices[choice]);
      break;
    }
    default:
      feedbackGain = kFeedbackScale * v;
      break;
  }
}

void HvPitchDelay::reset() {}

void HvPitchDelay::smoothParameters() {
  mixStep = glideStepWithin(static_cast<double>(nanAsZero(mixTarget)), mixCurrent,
                            static_cast<double>(context->smoothingRate), kSymmetricSnapWindow);
}

void HvPitchDelay::sampleRateChanged(bool tempoChange) {
  if (!tempoChange) sizeLinesForRate();
  grainLength = grainFor(context->samplesPerBeat, kGrainBeats);
  grainWindow.setLength(grainLength);
  if (grainLength > allocatedLength) {
    // Where lines grown to this grain would have been allocated anew, they start from silence.
    allocatedLength = grainLength;
    lineLeft.clear();
    lineRight.clear();
  }
  writePosition = wrappedInto(writePosition, grainLength);
  setParameter(0, getValue(0));
  setParameter(1, getValue(1));
  highPassLeft.setFrequency(kHighPassHz);
  lowPassLeft.setFrequency(kLowPassHz);
  highPassRight.setFrequency(kHighPassHz);
  lowPassRight.setFrequency(kLowPassHz);
  restartGrains();
}

bool HvPitchDelay::getPropertyFlag() { return true; }

void HvPitchDelay::setMix(float mix) { mixTarget = mix; }

void HvPitchDelay::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

void HvPitchDelay::bpmChanged() { sampleRateChanged(true); }
