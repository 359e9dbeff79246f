#include "effects/time/HvChorusTaln.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/DisplayForms.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/MemoryRegions.h"
#include "effects/time/ChorusLineRead.h"
#include "effects/time/TableLfo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/WaveformTables.h"

namespace {

constexpr int32_t kConstructedLength = 2000;
constexpr double kFeedbackScale = static_cast<double>(0.45f);
constexpr double kRampMilliseconds = 240.0;
constexpr double kSumLimit = 3.0;
constexpr SnapWindow kSnap{-static_cast<double>(1e-7f), static_cast<double>(1e-7f)};

const char* const kParameterNames[HvChorusTaln::kParameterCount] = {"rat", "dpth", "feed", "wide"};
const float kDefaults[HvChorusTaln::kParameterCount] = {0.0f, 1.0f, 0.16f, 1.0f};

double d(float x) { return static_cast<double>(x); }

// Writes `sample` and reads the line `delay` samples back. Inline, as the
// channel step below: a call per frame would cost as much as the step.
[[gnu::always_inline]] inline void writeAndRead(ChorusDelayLine& line, float sample, double delay) {
  line.buffer.data[line.writeIndex] = static_cast<float>(d(sample) + kNewerDenormalGuard);
  line.output = readBehind(line.buffer.data, line.writeIndex, line.length, delay);
  advanceWrapped(line.writeIndex, line.length);
}

}  // namespace

HvChorusTaln::HvChorusTaln(int id, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr), controlCounter(context->tickLength) {
  setName("chorus");
  prepareWaveTables();
  const int size = static_cast<int>(static_cast<double>(context->rateRatio) * kConstructedLength);
  try {
    for (ChorusDelayLine* line : {&line1, &line2}) {
      line->writeIndex = 0;
      line->length = kConstructedLength;
      line->buffer.init(size, true, true, memoryRegions);
    }
    enterRegion(memoryRegions, &line2.output, sizeof line2.output);
    enterRegion(memoryRegions, &line1.output, sizeof line1.output);
    for (ChorusDelayLine* line : {&line3, &line4}) {
      line->writeIndex = 0;
      line->length = kConstructedLength;
      line->buffer.init(size, true, true, memoryRegions);
    }
    enterRegion(memoryRegions, &line3.output, sizeof line3.output);
    enterRegion(memoryRegions, &line4.output, sizeof line4.output);
    sampleRateChanged(false);
  } catch (...) {
    leaveOutputRegions();
    throw;
  }
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setParameter(i, kDefaults[i]);
  }
  addBpmListener(context->tempoListeners, this);
}

HvChorusTaln::~HvChorusTaln() {
  removeBpmListener(context->tempoListeners, this);
  leaveOutputRegions();
  for (ChorusDelayLine* line : {&line4, &line3, &line2, &line1}) line->buffer.release();
}

void HvChorusTaln::leaveOutputRegions() {
  for (ChorusDelayLine* line : {&line3, &line4, &line2, &line1}) leaveRegion(memoryRegions, &line->output);
}

const ChorusDelayLine& HvChorusTaln::getLine(int n) const {
  switch (n) {
    case 1:
      return line1;
    case 2:
      return line2;
    case 3:
      return line3;
    default:
      return line4;
  }
}

double HvChorusTaln::longestDelay() const {
  return static_cast<double>(std::max(std::min({line1.length, line2.length, line3.length, line4.length}) - 2, 0));
}

void HvChorusTaln::controlStep() {
  const double rate = d(context->smoothingRate);
  wetStep = static_cast<float>(glideStepWithin(wetTarget, wet, rate, kSnap));
  const double sweep = d(depthValue) * 12.0 + 1.0;  // ms
  advanceCycle(lfoPhase, d(context->tickTime) * d(lfoRate));
  const double lfo = d(tableLfoAt(triangleWaveTable(), triangleSlopeTable(), lfoPhase)) * sweep;
  const float steps = static_cast<float>(d(context->ticksPerMs) * kRampMilliseconds);
  // Targets are held to the lines, so the ramps and glides stay finite.
  const double longest = longestDelay();
  const float targetLeft = static_cast<float>(heldDelay((lfo + sweep + sweep) * d(samplesPerMsLocal), longest));
  rampLeft.follow(targetLeft, steps);
  delayStepLeft = static_cast<float>(glideStepWithin(rampLeft.current, delayLeft, rate, kSnap));
  const float targetRight =
      static_cast<float>(heldDelay(((-lfo + sweep) + sweep) * d(samplesPerMsLocal) + d(widthOffset), longest));
  rampRight.follow(targetRight, steps);
  delayStepRight = static_cast<float>(glideStepWithin(rampRight.current, delayRight, rate, kSnap));
}

[[gnu::always_inline]] inline void HvChorusTaln::processChannel(float input, float& sum, float delay,
                                                                ChorusDelayLine& first, ChorusDelayLine& second,
                                                                float filtered) {
  const double high = d(input) - d(filtered);
  const float s = static_cast<float>(d(feedback) * d(sum) + high);
  writeAndRead(first, s, d(delay));
  writeAndRead(second, s, d(delay) + d(tapOffset));
  sum = static_cast<float>(std::clamp(d(second.output) + d(first.output), -kSumLimit, kSumLimit));
}

void HvChorusTaln::process(float* left, float* right, int frames) {
  // Without lines (their allocation failed) the input passes unchanged.
  if (std::min({line1.length, line2.length, line3.length, line4.length}) < 3) return;
  const int32_t stepCount = context->tickLength;
  for (int k = 0; k < frames; ++k) {
    if (controlCounter.countFrame(stepCount)) controlStep();
    inputLeft = left[k];
    inputRight = right[k];

    // The low-pass recursion takes the output from two frames back.
    ChorusLowPassState& fl = filterLeft;
    fl.outputTwoBack = fl.outputOneBack;
    fl.outputOneBack = fl.currentOutput;
    fl.previousInput = fl.currentInput;
    glideTowards(wet, wetStep, wetTarget);
    glideTowards(delayLeft, delayStepLeft, rampLeft.current);
    fl.currentInput = inputLeft;
    fl.currentOutput = static_cast<float>(d(filterB) * d(inputLeft) + d(filterA) * d(fl.outputTwoBack) +
                                          d(filterB) * d(fl.previousInput));
    processChannel(inputLeft, sumLeft, delayLeft, line1, line2, fl.currentOutput);
    left[k] = static_cast<float>(d(inputLeft) + (d(sumLeft) - d(inputLeft)) * d(wet));

    glideTowards(delayRight, delayStepRight, rampRight.current);
    ChorusLowPassState& fr = filterRight;
    fr.outputTwoBack = fr.outputOneBack;
    fr.outputOneBack = static_cast<float>(d(fr.currentOutput) + kNewerDenormalGuard);
    fr.previousInput = fr.currentInput;
    fr.currentInput = static_cast<float>(d(inputRight) + kNewerDenormalGuard);
    fr.currentOutput = static_cast<float>(d(filterB) * d(inputRight) + d(filterA) * d(fr.outputTwoBack) +
                                          d(filterB) * d(fr.previousInput));
    processChannel(inputRight, sumRight, delayRight, line3, line4, fr.currentOutput);
    right[k] = static_cast<float>(d(inputRight) + (d(sumRight) - d(inputRight)) * d(wet));
  }
}

void HvChorusTaln::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const double v = d(nanAsZero(value));
  switch (index) {
    case 0:
      lfoRate = static_cast<float>(
          d(beatRateFactor) * d(rateMultipliers[static_cast<std::size_t>(rateChoice(value, rateMultiplierCount))]));
      break;
    case 1:
      depthValue = static_cast<float>(v);
      tapOffset = static_cast<float>(v * 128.0);
      break;
    case 2:
      feedback = static_cast<float>(d(heldUnit(value)) * kFeedbackScale);
      break;
    case 3:
      widthOffset = static_cast<float>(d(samplesPerMsLocal) * (v * 0.5));
      break;
    default:
      break;
  }
}

void HvChorusTaln::reset() {}

void HvChorusTaln::sizeLine(ChorusDelayLine& line, bool tempoChange) {
  const int n = static_cast<int>(d(context->rateRatio) * kConstructedLength);
  // Only a real rate change may allocate; the tempo path keeps the lines. A
  // failed allocation leaves no line: its length is 0 until one succeeds.
  line.length = 0;
  if (!tempoChange) line.buffer.resize(n);
  line.length = line.buffer.data != nullptr ? std::min(n, line.buffer.size) : 0;
  line.writeIndex = wrappedInto(line.writeIndex, line.length);
}

void HvChorusTaln::sampleRateChanged(bool tempoChange) {
  const double rate = d(context->sampleRate);
  beatRateFactor = static_cast<float>(d(context->samplesPerBeat) / (rate * 0.001) * 0.0005);
  samplesPerMsLocal = static_cast<float>(rate * 0.001);
  // 100 Hz at every practical rate; the two other rules guard the extremes.
  cutoff = 100.0f;
  if (rate * 0.46382192 < 100.0) {
    cutoff = static_cast<float>(rate * 0.46382192);
  } else if (rate * 4.0690105e-05 > 100.0) {
    cutoff = static_cast<float>(rate * 4.0690105e-05);
  }
  const double x = 3.14159 / rate * d(cutoff);
  const double x2 = x * x;
  const double x3 = x2 * x;
  // The fifth-order term's 1.333333 (not 2/15) is the design's own.
  const double t = x + x3 * 0.333333 + x3 * x2 * 1.333333;
  filterA = static_cast<float>((1.0 - t) / (1.0 + t));
  filterB = static_cast<float>(t / (1.0 + t));
  for (ChorusDelayLine* line : {&line1, &line2, &line3, &line4}) sizeLine(*line, tempoChange);
}

bool HvChorusTaln::getPropertyFlag() { return false; }

void HvChorusTaln::setMix(float mix) {
  const double m = d(heldUnit(mix));
  wetTarget = static_cast<float>(m * m);
}

void HvChorusTaln::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}

void HvChorusTaln::bpmChanged() {
  sampleRateChanged(true);
  setParameter(0, getValue(0));
}
