#include "effects/time/HvPhaser2.h"

#include <cmath>

#include "effects/base/DisplayForms.h"
#include "effects/base/HeldValues.h"
#include "effects/time/TableLfo.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/WaveformTables.h"

namespace {

constexpr float kGroupInterval = 3.50995f;  // semitones between the groups
constexpr double kFeedbackLimit = 2.0;
constexpr double kHalfPi = 1.570796;

const char* const kParameterNames[HvPhaser2::kParameterCount] = {"F", "color", "depth"};
const float kDefaults[HvPhaser2::kParameterCount] = {0.6299f, 0.4499f, 0.49f};

double d(float x) { return static_cast<double>(x); }
float f(double x) { return static_cast<float>(x); }

}  // namespace

HvPhaser2::HvPhaser2(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table) {
  setName("HvPhaser2");
  prepareWaveTables();
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValue(i, kDefaults[i]);
    setParameter(i, kDefaults[i]);
  }
}

HvPhaser2::~HvPhaser2() = default;

void HvPhaser2::process(float* left, float* right, int frames) {
  for (int k = 0; k < frames; ++k) {
    const float x = left[k];
    const double dry = d(f(d(dryMixGain) * d(x)));
    const float fed = f(d(lowerSections[kSectionsPerGroup - 1].previousOutput) * d(feedbackGain));
    smoother.tick(fed);
    // The feedback without its content below 160 Hz, clipped.
    const double high = heldBetween(d(fed) - d(smoother.state), -kFeedbackLimit, kFeedbackLimit);
    float y = f(-(high + d(x)));
    for (AllPassSection& section : upperSections) y = section.process(y, upperCoefficient);
    for (AllPassSection& section : lowerSections) y = section.process(y, lowerCoefficient);
    const float out = f(d(wetMixGain) * d(y) + dry);
    left[k] = out;
    right[k] = out;
  }
}

void HvPhaser2::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  const double v = d(nanAsZero(value));
  switch (index) {
    case 0: {
      // Held into 0..1, so the LFO keeps its cycle position in range.
      const double held = d(heldUnit(value));
      lfoRate = f(held * held * held * 8.0);
      break;
    }
    case 1:
      centreNote = f(v * 36.0 + 46.0);
      sweepCentre = f(d(centreNote) + d(halfRange));
      break;
    case 2:
      halfRange = f((v * 48.0 + 12.0) * 0.5);
      sweepCentre = f(d(centreNote) + d(halfRange));
      break;
    default:
      break;
  }
}

void HvPhaser2::reset() {}

void HvPhaser2::smoothParameters() {
  advanceCycle(lfoPosition, d(context->tickTime) * d(lfoRate));
  const double s = d(tableLfoAt(sineWaveTable(), sineSlopeTable(), lfoPosition));
  const float sweptNote = f(heldBetween(s * d(halfRange) + d(sweepCentre), 4.0, 127.0));
  const double top = d(nyquist);
  const float upper = f(heldBetween(d(context->noteToFrequency(sweptNote)), 1.0, top));
  const float lower = f(heldBetween(d(context->noteToFrequency(f(d(sweptNote) - d(kGroupInterval)))), 1.0, top));
  upperCoefficient = allPassCoefficient(piOverSampleRate, upper);
  lowerCoefficient = allPassCoefficient(piOverSampleRate, lower);
}

void HvPhaser2::sampleRateChanged(bool) {
  const float rate = context->sampleRate;
  feedbackGain = 0.70710677f;
  smoother.gain = OnePoleSmoother::gainFor(6.2831855f, rate, 160.0f);
  nyquist = f(d(rate) * 0.5);
  piOverSampleRate = f(3.141593 / d(rate));
}

bool HvPhaser2::getPropertyFlag() { return true; }

void HvPhaser2::setMix(float mix) {
  const double m = d(f(d(heldUnit(mix)) * 0.5));
  dryMixGain = f(std::sin((1.0 - m) * kHalfPi));
  wetMixGain = f(std::sin(m * kHalfPi));
}

void HvPhaser2::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}
