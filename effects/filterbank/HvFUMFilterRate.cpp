// The filter bank's sample-rate change: everything that follows the rate,
// visited in the order the members lie in the object. Off the audio thread;
// the only place after construction where lines may grow.

#include <algorithm>
#include <cmath>
#include <new>

#include "effects/filterbank/DampingCorner.h"
#include "effects/filterbank/HvFUMFilter.h"
#include "foundation/HvSystemInfo.h"

namespace {

constexpr double kCombLength = 500.0;
constexpr double kDualCombLength = 512.0;

float columnScaleAt(double rate) {
  // 2 / rate is stored first, then scaled: column 10 lies at half the rate.
  const float twoOverRate = static_cast<float>(2.0 / rate);
  return static_cast<float>(static_cast<double>(twoOverRate) * 10.0);
}

float holdStepPerHertzAt(double rate) { return static_cast<float>(1.0 / (rate * 0.5)); }

CombDamping combDampingAt(float rate) {
  const DampingCornerSeries series = dampingCornerSeriesAt(rate);
  return {series.t, series.inputGain, series.feedback};
}

// A line that only grows: a shorter length keeps the block. Whether it grew
// or not it is cleared over its whole capacity.
bool sizeLine(SampleBuffer& line, int length) {
  try {
    line.resize(length);
  } catch (const std::bad_alloc&) {
    return false;
  }
  line.clear();
  return line.data != nullptr;
}

}  // namespace

void HvFUMFilter::sampleRateChanged(bool tempoChange) {
  // Nothing follows the tempo.
  if (tempoChange) return;
  applySampleRate();
  // The columns, comb targets and sampler steps follow the new rate at once.
  recomputeSections();
}

void HvFUMFilter::sizeCombLines(CombResonator& comb, double constructedLength) {
  const int length = static_cast<int>(std::trunc(static_cast<double>(context->rateRatio) * constructedLength));
  const bool leftReady = sizeLine(comb.bufferLeft, length);
  const bool rightReady = sizeLine(comb.bufferRight, length);
  if (!leftReady || !rightReady) status = kStatusAllocationFailed;
  comb.length = static_cast<uint32_t>(length);
  // The write position may stay past a shorter length (the next sample sets
  // it back to 0), but never outside a block.
  const uint32_t block = static_cast<uint32_t>(std::min(comb.bufferLeft.capacity, comb.bufferRight.capacity));
  if (comb.writeIndex >= block) comb.writeIndex = 0;
}

void HvFUMFilter::applySampleRate() {
  const double rate = static_cast<double>(context->sampleRate);
  const float columnScale = columnScaleAt(rate);
  const float holdStep = holdStepPerHertzAt(rate);
  const CombDamping damping = combDampingAt(context->sampleRate);
  const float samplesPerMs = static_cast<float>(rate * static_cast<double>(0.001f));
  status = kStatusReady;

  for (int n = 1; n <= 6; ++n) sectionStage(n).columnScale = columnScale;
  combSamplesPerMs = samplesPerMs;
  combDamping = damping;
  sizeCombLines(comb, kCombLength);
  sectionStage(7).columnScale = columnScale;
  singleType8.sampler.holdStepPerHertz = holdStep;
  sectionStage(8).columnScale = columnScale;
  singleType9.sampler.holdStepPerHertz = holdStep;
  for (int n = 9; n <= 15; ++n) sectionStage(n).columnScale = columnScale;
  dualCombSamplesPerMs = samplesPerMs;
  dualCombDamping = damping;
  sizeCombLines(dualCombA, kDualCombLength);
  sizeCombLines(dualCombB, kDualCombLength);
  sectionStage(16).columnScale = columnScale;
  dualType8.sampler.first.holdStepPerHertz = holdStep;
  sectionStage(17).columnScale = columnScale;
  dualType9.sampler.first.holdStepPerHertz = holdStep;
  sectionStage(18).columnScale = columnScale;
  clipHigh = 2.0f;
  clipLow = -2.0f;
  saturationAmount = 0.25f;
}
