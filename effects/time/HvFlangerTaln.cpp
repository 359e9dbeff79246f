#include "effects/time/HvFlangerTaln.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DenormalGuards.h"
#include "effects/base/Glides.h"
#include "effects/base/HeldValues.h"
#include "effects/base/LineReads.h"
#include "effects/base/MemoryRegions.h"
#include "effects/time/TableLfo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/WaveformTables.h"

namespace {

constexpr int kConstructedLineSize = 88200;
constexpr float kConstructedLength = 44100.0f;
constexpr double kFeedbackScale = static_cast<double>(0.97f);
// Glide steps this small land on their target.
constexpr SnapWindow kSnap{-static_cast<double>(1e-10f), static_cast<double>(1e-10f)};

const char* const kParameterNames[HvFlangerTaln::kParameterCount] = {"dpth", "feed", "rate", "offs", "wide"};
const float kDefaults[HvFlangerTaln::kParameterCount] = {0.7798f, 0.5198f, 0.5198f, 0.32f, 0.4899f};

// The whole samples a line holds: what wraps and reads use.
int32_t wholeSize(const LinearDelayLine& line) { return line.buffer.data != nullptr ? line.buffer.size : 0; }

}  // namespace

HvFlangerTaln::HvFlangerTaln(int id, HvSystemInfo* context)
    : HvEffect(id, kParameterCount, context, nullptr),
      mixerLeft(inputLeft, lineLeft.output, lineLeft.output),
      mixerRight(inputRight, lineRight.output, lineRight.output) {
  for (LinearDelayLine* line : {&lineLeft, &lineRight}) {
    line->buffer.init(kConstructedLineSize, true, true, memoryRegions);
    line->writeIndex = 0;
    line->length = kConstructedLength;
  }
  setName("flanger");
  prepareWaveTables();
  enterRegion(memoryRegions, &lineRight.output, sizeof lineRight.output);
  enterRegion(memoryRegions, &lineLeft.output, sizeof lineLeft.output);
  try {
    sampleRateChanged(false);
  } catch (...) {
    leaveRegion(memoryRegions, &lineRight.output);
    leaveRegion(memoryRegions, &lineLeft.output);
    throw;
  }
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setParameter(i, kDefaults[i]);
  }
}

HvFlangerTaln::~HvFlangerTaln() {
  leaveRegion(memoryRegions, &lineLeft.output);
  leaveRegion(memoryRegions, &lineRight.output);
}

void HvFlangerTaln::processLine(LinearDelayLine& line, MixCrossfader& mixer, float input, float delay, int32_t size) {
  float* samples = line.buffer.data;
  const int32_t write = line.writeIndex;
  samples[write] = static_cast<float>(static_cast<double>(feedback) * static_cast<double>(line.output) +
                                      static_cast<double>(input) + kNewerDenormalGuard);
  // The read comes after the write, so a delay below 1 leans on the sample
  // just written. Delays are held to what the line holds.
  const double held = heldDelay(static_cast<double>(delay), static_cast<double>(size - 2));
  float position = static_cast<float>(static_cast<double>(write) - held);
  if (position < 0.0f) position = static_cast<float>(static_cast<double>(position) + static_cast<double>(size));
  const ReadPoint point = circularReadPoint(static_cast<double>(position), size);
  const double a = static_cast<double>(samples[point.index]);
  line.output = static_cast<float>(a + (static_cast<double>(samples[point.next]) - a) * point.fraction);
  advanceWrapped(line.writeIndex, size);
  mixer.evaluate();
}

void HvFlangerTaln::process(float* left, float* right, int frames) {
  const int32_t sizeLeft = wholeSize(lineLeft);
  const int32_t sizeRight = wholeSize(lineRight);
  // Without lines (their allocation failed) the input passes unchanged.
  if (sizeLeft < 2 || sizeRight < 2) return;
  for (int k = 0; k < frames; ++k) {
    inputLeft = left[k];
    inputRight = right[k];
    glideTowards(delayLeft, delayStepLeft, delayTargetLeft);
    glideTowards(feedback, feedbackStep, feedbackTarget);
    processLine(lineLeft, mixerLeft, inputLeft, delayLeft, sizeLeft);
    glideTowards(delayRight, delayStepRight, delayTargetRight);
    processLine(lineRight, mixerRight, inputRight, delayRight, sizeRight);
    left[k] = mixerLeft.output;
    right[k] = mixerRight.output;
  }
}

void HvFlangerTaln::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const double v = static_cast<double>(nanAsZero(value));
  switch (index) {
    case 0:
      feedbackTarget = static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale);
      break;
    case 1:
      feedValue = static_cast<float>(v);
      applyModulation();
      break;
    case 2:
      lfoRate = static_cast<float>(
          static_cast<double>(beatRateFactor) *
          static_cast<double>(rateMultipliers[static_cast<std::size_t>(rateChoice(value, rateMultiplierCount))]));
      break;
    case 3:
      offsetSamples = static_cast<float>(static_cast<double>(offsetBase) * (v + 0.1));
      applyModulation();
      break;
    case 4:
      widthOffset = static_cast<float>(static_cast<double>(widthBase) * (v * 0.5));
      break;
    default:
      break;
  }
}

void HvFlangerTaln::applyModulation() {
  modulationAmount = static_cast<float>(static_cast<double>(offsetSamples) * static_cast<double>(feedValue) * 0.9);
}

void HvFlangerTaln::reset() {}

void HvFlangerTaln::smoothParameters() {
  const double rate = static_cast<double>(context->smoothingRate);
  advanceCycle(lfoPhase, static_cast<double>(context->tickTime) * static_cast<double>(lfoRate));
  const double lfo = static_cast<double>(tableLfoAt(triangleWaveTable(), triangleSlopeTable(), lfoPhase)) *
                     static_cast<double>(modulationAmount);
  // Targets are held to the shorter line, so every glide stays finite.
  const double longest = static_cast<double>(std::max(std::min(wholeSize(lineLeft), wholeSize(lineRight)) - 2, 0));
  delayTargetLeft = static_cast<float>(heldDelay(static_cast<double>(offsetSamples) + lfo, longest));
  delayStepLeft = static_cast<float>(glideStepWithin(delayTargetLeft, delayLeft, rate, kSnap));
  feedbackStep = static_cast<float>(glideStepWithin(feedbackTarget, feedback, rate, kSnap));
  delayTargetRight =
      static_cast<float>(heldDelay(static_cast<double>(widthOffset) + static_cast<double>(delayTargetLeft), longest));
  delayStepRight = static_cast<float>(glideStepWithin(delayTargetRight, delayRight, rate, kSnap));
}

void HvFlangerTaln::sizeLine(LinearDelayLine& line, bool tempoChange) {
  const double length = static_cast<double>(context->rateRatio) * 44100.0;
  // Only a real rate change may allocate; the tempo path keeps the lines.
  if (!tempoChange) line.buffer.resize(static_cast<int>(length));
  line.writeIndex += 1;
  line.length = static_cast<float>(length);
  // The Part's float length can round above the whole samples (16 kHz,
  // 32 kHz, 196 kHz): the buffer's size is what the index must stay below.
  line.writeIndex = wrappedInto(line.writeIndex, wholeSize(line));
}

void HvFlangerTaln::sampleRateChanged(bool tempoChange) {
  const double rate = static_cast<double>(context->sampleRate);
  offsetBase = static_cast<float>(rate * 0.004);
  beatRateFactor = static_cast<float>(static_cast<double>(context->samplesPerBeat) / (rate * 0.001) * 0.0005);
  sizeLine(lineLeft, tempoChange);
  widthBase = static_cast<float>(rate * 0.001);
  sizeLine(lineRight, tempoChange);
}

bool HvFlangerTaln::getPropertyFlag() { return true; }

void HvFlangerTaln::setMix(float mix) {
  mixerLeft.setMix(mix);
  mixerRight.setMix(mix);
}

void HvFlangerTaln::getParameterDisplay(int, float, char*, std::size_t) {}
