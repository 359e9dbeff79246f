#include "effects/time/HvTonalDelay.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/SoftSaturation.h"
#include "effects/base/StateVariableFilterPair.h"
#include "effects/time/DelayHighPass.h"
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[HvTonalDelay::kParameterCount] = {"Delay", "Feedback", "Width", "Cutoff", "Level"};

constexpr double kFeedbackScale = static_cast<double>(0.97f);
constexpr float kFreshFeedback = 0.5f;
constexpr int kHighestNote = 126;
// The output clipper: the saturation curve over ±2, where it reaches 1.
constexpr float kClipperLimit = 2.0f;

void clip(float* samples, int frames) {
  for (int n = 0; n < frames; ++n) samples[n] = softSaturated(samples[n], kClipperLimit);
}

}  // namespace

HvTonalDelay::HvTonalDelay(int id, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr),
      filterLeft(1, kDelayHighPassResonance, context),
      filterRight(1, kDelayHighPassResonance, context) {
  setName("Delay");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  glide = 1;
  try {
    lineLeft.init(static_cast<int>(kLineLength), true, true, memoryRegions);
    lineRight.init(static_cast<int>(kLineLength), true, true, memoryRegions);
  } catch (const std::bad_alloc&) {
    // Without both lines the delay passes its input unchanged.
    status = kStatusAllocationFailed;
  }
  levelTarget = 1.0f;
  filterLeft.setCoefficient(0.0f);
  filterRight.setCoefficient(0.0f);
  reset();
  wetStep = 0.0f;
  wetLevel = 0.0f;
  dryStep = 0.0f;
  dryLevel = 1.0f;
}

HvTonalDelay::~HvTonalDelay() = default;

bool HvTonalDelay::linesReady() const {
  return status != kStatusAllocationFailed && lineLeft.capacity >= static_cast<int>(kLineLength) &&
         lineRight.capacity >= static_cast<int>(kLineLength);
}

void HvTonalDelay::process(float* left, float* right, int frames) {
  if (frames < 1) return;
  // Fully dry and at rest: nothing to do, not even the clipper.
  if (wetLevel == 0.0f && wetStep == 0.0f && dryStep == 0.0f && dryLevel == 1.0f) return;
  if (!linesReady()) return;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  const DoublePair feedbackGain = bothLanes(static_cast<double>(feedback));
  const DoublePair guard = bothLanes(kNewerDenormalGuard);
  const float wetTarget = heldUnit(wetGain);
  const float dryTarget = nanAsZero(levelTarget);
  const DoublePair straight = bothLanes(static_cast<double>(straightGain));
  const DoublePair cross = bothLanes(static_cast<double>(width));
  // The two channels side by side, each lane the one-channel arithmetic.
  StateVariableFilterPair filters(filterLeft, filterRight);
  // The heads and levels in locals for the block: the line stores cannot move them.
  GlidingReadHead reader = head;
  uint32_t write = writeIndex;
  float wetNow = wetLevel;
  float dryNow = dryLevel;
  for (int n = 0; n < frames; ++n) {
    glideTowards(wetNow, wetStep, wetTarget);
    glideTowards(dryNow, dryStep, dryTarget);
    reader.wrapBelow(kLineLength);
    if (write >= kLineLength) write %= kLineLength;
    const ReadPoint point = reader.readPoint(kLineLength);
    const DoublePair delayed = GlidingReadHead::readBoth(lineL, lineR, point);
    const DoublePair wet = bothLanes(static_cast<double>(wetNow));
    const DoublePair in = pairAt(left, right, n);
    // The wet level scales what enters the lines, and through the feedback every repeat.
    const DoublePair entering = roundedToFloats(delayed * feedbackGain + in + guard);
    storePair(lineL, lineR, write, entering * wet);
    if (++write >= kLineLength) write = 0;
    const DoublePair wetted = roundedToFloats(filters.tick(delayed) * wet);
    const DoublePair dry = bothLanes(static_cast<double>(dryNow));
    storePair(left, right, n, cross * swappedLanes(wetted) + straight * wetted + dry * in);
    reader.position += reader.increment;
  }
  head = reader;
  writeIndex = write;
  wetLevel = wetNow;
  dryLevel = dryNow;
  clip(left, frames);
  clip(right, frames);
}

void HvTonalDelay::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  received[static_cast<std::size_t>(index)] = true;
  switch (index) {
    case 0:
      setNote(value);
      break;
    case 1:
      feedback = static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale);
      break;
    case 2:
      width = nanAsZero(value);
      straightGain = static_cast<float>(1.0 - static_cast<double>(width));
      break;
    case 3: {
      const float coefficient = delayHighPassCoefficient(value);
      filterLeft.setCoefficient(coefficient);
      filterRight.setCoefficient(coefficient);
      break;
    }
    default:
      levelTarget = value;
      break;
  }
}

void HvTonalDelay::setNote(float value) {
  const int32_t note = heldIndex(std::trunc(126.0 * static_cast<double>(heldUnit(value)) + 0.5), kHighestNote + 1);
  const double frequency =
      static_cast<double>(context->noteFrequency[static_cast<std::size_t>(note - HvSystemInfo::kLowestNote)].value);
  // The lowest notes' periods outgrow the line above about 176.4 kHz: the
  // head, which reads before it writes, reaches back at most a line less one.
  const double period = std::trunc(static_cast<double>(context->sampleRate) / frequency);
  delay = static_cast<int32_t>(heldBetween(period, 0.0, static_cast<double>(kLineLength - 1)));
  if (glide == 0) {
    head.jumpBehind(writeIndex, delay, kLineLength);
  } else {
    head.aimAt(writeIndex, delay, kLineLength, *context);
  }
}

void HvTonalDelay::setOption(int which, int value) {
  if (which == -1) glide = value;
}

void HvTonalDelay::reset() {
  head.position = 0.0f;
  width = 0.0f;
  wetStep = 0.0f;
  wetLevel = 0.0f;
  dryStep = 0.0f;
  straightGain = 1.0f;
  delay = 0;
  writeIndex = 0;
  feedback = kFreshFeedback;
  head.increment = 1.0f;
  dryLevel = 1.0f;
  silenceDelayHighPass(filterLeft);
  silenceDelayHighPass(filterRight);
  if (linesReady()) {
    lineLeft.clear();
    lineRight.clear();
  }
}

void HvTonalDelay::smoothParameters() {
  const float rate = context->smoothingRate;
  wetStep = frameGlideStep(heldUnit(wetGain), wetLevel, rate);
  dryStep = frameGlideStep(nanAsZero(levelTarget), dryLevel, rate);
  head.steer(writeIndex, delay, kLineLength, *context);
}

void HvTonalDelay::sampleRateChanged(bool tempoChange) {
  if (tempoChange) return;
  // The bare reset would fall back to feedback 0.5, no width or filter and a
  // full-line echo; every value received so far is applied again at the new
  // rate instead.
  reset();
  for (int i = 0; i < kParameterCount; ++i) {
    if (received[static_cast<std::size_t>(i)]) setParameter(i, getValue(i));
  }
}

int HvTonalDelay::start() {
  if (linesReady()) {
    lineLeft.clear();
    lineRight.clear();
  }
  head.position = 0.0f;
  writeIndex = static_cast<uint32_t>(delay);
  head.increment = 1.0f;
  return 1;
}

bool HvTonalDelay::getPropertyFlag() { return true; }

void HvTonalDelay::setMix(float mix) { wetGain = mix; }

void HvTonalDelay::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == 0) {
    formatNoteName(static_cast<float>(126.0 * static_cast<double>(value) + 0.5), text, textSize);
  } else if (isParameter(index)) {
    writePercentDisplay(value, text, textSize);
  }
}

float HvTonalDelay::getInfo(int which) { return which == 0 ? 127.0f : 0.0f; }
