#include "effects/time/HvDelay.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/LineSizing.h"
#include "effects/base/SlowestTempo.h"
#include "effects/base/StateVariableFilterPair.h"
#include "effects/time/DelayHighPass.h"
#include "foundation/HvSystemInfo.h"

namespace {

const char* const kParameterNames[HvDelay::kParameterCount] = {"Delay", "Feedback", "Width", "Cutoff"};

constexpr double kFeedbackScale = static_cast<double>(0.98f);
constexpr int32_t kShortestFreeDelay = 128;
constexpr float kFreshFeedback = 0.5f;

/** One bar of `samplesPerBeat`, truncated (0 for a value that is no length). */
uint32_t barLength(float samplesPerBeat) {
  const double bar = 4.0 * static_cast<double>(samplesPerBeat);
  return static_cast<uint32_t>(heldBetween(bar, 0.0, 2147483647.0));
}

}  // namespace

HvDelay::HvDelay(int id, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr),
      filterLeft(1, kDelayHighPassResonance, context),
      filterRight(1, kDelayHighPassResonance, context) {
  setName("Delay");
  for (int i = 0; i < kParameterCount; ++i) setParameterName(i, kParameterNames[i]);
  lineLength = barLength(context->samplesPerBeat);
  allocatedLength = lineLength;
  lineLeft.init(0, true, true, memoryRegions);
  lineRight.init(0, true, true, memoryRegions);
  sizeLinesForRate();
  timeMode = kFreeTime;
  filterLeft.setCoefficient(0.0f);
  filterRight.setCoefficient(0.0f);
  reset();
  // The first bar that differs from this one clears the lines.
  allocatedLength = 0;
  addBpmListener(context->tempoListeners, this);
}

HvDelay::~HvDelay() { removeBpmListener(context->tempoListeners, this); }

bool HvDelay::linesReady() const {
  return status != kStatusAllocationFailed && lineLength > 0 &&
         static_cast<int64_t>(std::min(lineLeft.capacity, lineRight.capacity)) >= static_cast<int64_t>(lineLength);
}

void HvDelay::sizeLinesForRate() {
  linesSizedForRate = context->sampleRate;
  // The bar of the slowest tempo the context keeps, at this rate.
  const uint32_t longest = std::max(barLength(slowestSamplesPerBeat(context->sampleRate)), lineLength);
  try {
    growLine(lineLeft, static_cast<int>(longest));
    growLine(lineRight, static_cast<int>(longest));
    status = kStatusReady;
  } catch (const std::bad_alloc&) {
    // Whatever was grown stays; without both lines the delay passes its input.
    status = kStatusAllocationFailed;
  }
}

void HvDelay::clearLines(uint32_t samples) {
  if (lineLeft.data == nullptr || lineRight.data == nullptr) return;
  const auto held = static_cast<std::size_t>(
      std::min<int64_t>(samples, std::min(lineLeft.capacity, lineRight.capacity)));
  std::fill(lineLeft.data, lineLeft.data + held, 0.0f);
  std::fill(lineRight.data, lineRight.data + held, 0.0f);
}

int32_t HvDelay::heldDelay(int64_t samples) const {
  // The head reads before it writes: a delay of a whole bar less one is the oldest sample.
  const int64_t longest = lineLength > 0 ? static_cast<int64_t>(lineLength) - 1 : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(samples, 0, longest));
}

void HvDelay::processFrame(float*, float*) {}

// Both process operations walk the heads alike: the read before the write,
// each line's input the delayed sample times the feedback plus the input and
// `guard`, then `output` of the frame's input and delayed samples. The two
// channels run side by side, each lane the one-channel arithmetic.
template <typename Output>
void HvDelay::runFrames(float* left, float* right, int frames, double guard, Output output) {
  if (frames < 1 || !linesReady()) return;
  const uint32_t length = lineLength;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  const DoublePair feedbackGain = bothLanes(static_cast<double>(feedback));
  const DoublePair guards = bothLanes(guard);
  // The heads in locals for the block: the line stores cannot move them.
  GlidingReadHead reader = head;
  uint32_t write = writeIndex;
  for (int n = 0; n < frames; ++n) {
    reader.wrapBelow(length);
    if (write >= length) write %= length;
    const ReadPoint point = reader.readPoint(length);
    const DoublePair delayed = GlidingReadHead::readBoth(lineL, lineR, point);
    const DoublePair in = pairAt(left, right, n);
    storePair(lineL, lineR, write, delayed * feedbackGain + in + guards);
    storePair(left, right, n, output(in, delayed));
    if (++write >= length) write = 0;
    reader.position += reader.increment;
  }
  head = reader;
  writeIndex = write;
}

void HvDelay::process(float* left, float* right, int frames) {
  const DoublePair wet = bothLanes(static_cast<double>(wetGain));
  const DoublePair dry = bothLanes(static_cast<double>(dryGain));
  const DoublePair straight = bothLanes(static_cast<double>(straightGain));
  const DoublePair cross = bothLanes(static_cast<double>(width));
  StateVariableFilterPair filters(filterLeft, filterRight);
  runFrames(left, right, frames, kOlderDenormalGuard, [&](DoublePair in, DoublePair delayed) {
    const DoublePair wetted = roundedToFloats(filters.tick(delayed) * wet);
    return straight * wetted + cross * swappedLanes(wetted) + dry * in;
  });
}

void HvDelay::processWet(float* left, float* right, int frames) {
  const DoublePair straight = bothLanes(static_cast<double>(straightGain));
  const DoublePair cross = bothLanes(static_cast<double>(width));
  runFrames(left, right, frames, kNewerDenormalGuard, [&](DoublePair, DoublePair delayed) {
    return straight * delayed + cross * swappedLanes(delayed);
  });
}

void HvDelay::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  received[static_cast<std::size_t>(index)] = true;
  switch (index) {
    case 0:
      setDelayTime(value);
      break;
    case 1:
      setFeedback(value);
      break;
    case 2:
      width = nanAsZero(value);
      straightGain = static_cast<float>(1.0 - static_cast<double>(width));
      break;
    default: {
      const float coefficient = delayHighPassCoefficient(value);
      // A coefficient above 1 keeps the old one (the filter's own rule).
      filterLeft.setCoefficient(coefficient);
      filterRight.setCoefficient(coefficient);
      break;
    }
  }
}

void HvDelay::setFeedback(float value) {
  feedback = static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale);
}

uint32_t HvDelay::noteDelaySamples(float value) const {
  const int32_t step = heldIndex(std::trunc(14.0 * static_cast<double>(heldUnit(value)) + 0.5), 15);
  const int32_t exponent = static_cast<int32_t>((static_cast<double>(step) + 0.5) * 0.5);
  const long double factor = (step % 2 == 1) ? 1.5L : 1.0L;
  const long double power = static_cast<long double>(std::ldexp(1.0f, exponent));
  const long double samples =
      power * 0.03125L * factor * static_cast<long double>(context->samplesPerBeat);
  const uint32_t whole = static_cast<uint32_t>(samples);
  return whole >= lineLength && lineLength > 0 ? lineLength - 1 : whole;
}

void HvDelay::setDelayTime(float value) {
  const float v = heldUnit(value);
  if (timeMode == kNoteTime) {
    head.increment = 1.0f;
    const int32_t oldDelay = delay;
    delay = heldDelay(noteDelaySamples(v));
    if (delay != oldDelay && glide != 0) resampleHistory(oldDelay, delay);
    head.position = GlidingReadHead::positionBehind(writeIndex, delay, lineLength);
    return;
  }
  if (timeMode == kPitchTime) {
    const float note = static_cast<float>(126.0 * static_cast<double>(v) + 0.5);
    const double frequency = static_cast<double>(context->noteToFrequency(note));
    delay = heldDelay(static_cast<int64_t>(static_cast<double>(context->sampleRate) / frequency));
  } else {
    const double whole = static_cast<double>(lineLength > 0 ? lineLength - 1 : 0) * static_cast<double>(v);
    delay = heldDelay(std::max<int64_t>(static_cast<int64_t>(whole), kShortestFreeDelay));
  }
  if (glide == 0) {
    head.jumpBehind(writeIndex, delay, lineLength);
  } else {
    head.aimAt(writeIndex, delay, lineLength, *context);
  }
}

void HvDelay::resampleHistory(int32_t oldDelay, int32_t newDelay) {
  if (!linesReady() || newDelay <= 0) return;
  const int32_t length = static_cast<int32_t>(lineLength);
  const int64_t write = writeIndex;
  float* const lineL = lineLeft.data;
  float* const lineR = lineRight.data;
  const double ratio = static_cast<double>(static_cast<float>(oldDelay)) / static_cast<double>(static_cast<float>(newDelay));
  // Each destination takes the sample at source position p; both walk the
  // way in which no sample still to be read is overwritten.
  auto copy = [&](double p, int64_t i) {
    const int32_t source = reducedModulo(static_cast<int64_t>(std::trunc(p)), length);
    const int32_t destination = reducedModulo(i, length);
    lineL[destination] = lineL[source];
    lineR[destination] = lineR[source];
  };
  if (oldDelay > newDelay) {
    // The old span compressed into the new one, from the newest sample back.
    double p = static_cast<double>(write) - 0.5;
    for (int64_t i = write - 1; i >= write - newDelay; --i, p -= ratio) copy(p, i);
  } else {
    // The old span stretched over the new one, from the oldest sample on.
    double p = static_cast<double>(head.position);
    for (int64_t i = write - newDelay; i <= write - 1; ++i, p += ratio) copy(p, i);
  }
}

void HvDelay::setOption(int which, int value) { applyOption(which, value); }

int HvDelay::applyOption(int which, int value) {
  if (which == 0) timeMode = value;
  if (timeMode == kNoteTime) head.increment = 1.0f;
  if (which == -1) glide = value;
  return value;
}

void HvDelay::reset() {
  head.position = 0.0f;
  width = 0.0f;
  straightGain = 1.0f;
  head.increment = 1.0f;
  delay = 0;
  writeIndex = 0;
  feedback = kFreshFeedback;
  silenceDelayHighPass(filterLeft);
  silenceDelayHighPass(filterRight);
  clearLines(lineLength);
}

void HvDelay::smoothParameters() {
  if (lineLength == 0) return;
  head.steer(writeIndex, delay, lineLength, *context);
}

void HvDelay::wrapHeads() {
  if (lineLength == 0) return;
  writeIndex %= lineLength;
  if (static_cast<uint32_t>(head.position) >= lineLength) head.wrapBelow(lineLength);
}

void HvDelay::sampleRateChanged(bool tempoChange) {
  const bool newRate = !tempoChange && context->sampleRate != linesSizedForRate;
  if (newRate) sizeLinesForRate();
  const uint32_t length = barLength(context->samplesPerBeat);
  if (length == lineLength && !newRate) return;
  lineLength = length;
  if (length > allocatedLength) {
    // Where lines grown to this bar would have been allocated anew, they start from silence.
    allocatedLength = length;
    clearLines(length);
  }
  if (!tempoChange) {
    // A new rate starts from silence with every value received so far
    // applied again, so no time, gain or coefficient falls back to the
    // reset state or keeps the old rate's value.
    reset();
    for (int i = 0; i < kParameterCount; ++i) {
      if (received[static_cast<std::size_t>(i)]) setParameter(i, getValue(i));
    }
  } else {
    wrapHeads();
    setParameter(0, getValue(0));
  }
  wrapHeads();
}

int HvDelay::start() {
  if (linesReady()) clearLines(static_cast<uint32_t>(delay));
  head.position = 0.0f;
  writeIndex = static_cast<uint32_t>(delay);
  head.increment = 1.0f;
  return 1;
}

bool HvDelay::getPropertyFlag() { return true; }

void HvDelay::getParameterDisplay(int index, float value, char* text, std::size_t textSize) {
  if (index == 0 && timeMode == kNoteTime) {
    formatNoteLength(value, text, textSize);
  } else if (index == 0 && timeMode == kPitchTime) {
    formatNoteName(static_cast<float>(126.0 * static_cast<double>(value) + 0.5), text, textSize);
  } else if (isParameter(index)) {
    writePercentDisplay(value, text, textSize);
  }
}

float HvDelay::getInfo(int which) { return which == 0 && timeMode == kPitchTime ? 127.0f : 0.0f; }

void HvDelay::bpmChanged() { sampleRateChanged(true); }
