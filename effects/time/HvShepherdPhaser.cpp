#include "effects/time/HvShepherdPhaser.h"

#include <algorithm>
#include <cmath>

#include "effects/base/DisplayForms.h"
#include "effects/base/HeldValues.h"
#include "foundation/HvSystemInfo.h"

namespace {

constexpr float kTwoPi = 6.283186f;
constexpr float kQuarterCycle = 1.5707965f;
constexpr double kFeedbackLimit = 2.0;
constexpr double kHalfPi = 1.570796;
constexpr float kDispersionFrequency = 900.0f;
// Both chains' corners in signal order; each chain's top corner is used as
// it is, the others are held to half the sample rate.
constexpr std::array<float, HvShepherdPhaser::kChainSections> kChainAFrequencies{5.4135f,  41.118f,  167.359f,
                                                                                 671.372f, 2694.36f, 11976.9f};
constexpr std::array<float, HvShepherdPhaser::kChainSections> kChainBFrequencies{18.786f,  83.5065f, 335.134f,
                                                                                 1344.41f, 5471.87f, 41551.7f};

const char* const kParameterNames[HvShepherdPhaser::kParameterCount] = {"F", "Dir"};

double d(float x) { return static_cast<double>(x); }
float f(double x) { return static_cast<float>(x); }

void chainCoefficients(const std::array<float, HvShepherdPhaser::kChainSections>& frequencies, float piOverRate,
                       float half, std::array<float, HvShepherdPhaser::kChainSections>& coefficients) {
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    const bool top = i + 1 == frequencies.size();
    coefficients[i] = allPassCoefficient(piOverRate, top ? frequencies[i] : std::min(frequencies[i], half));
  }
}

// One chain of six sections on v, the first taking the shared history as its previous input.
float runChain(std::array<AllPassSection, HvShepherdPhaser::kChainSections>& sections,
               const std::array<float, HvShepherdPhaser::kChainSections>& coefficients, float v, float history) {
  float y = sections[0].processWith(v, coefficients[0], history);
  for (std::size_t i = 1; i < sections.size(); ++i) y = sections[i].process(y, coefficients[i]);
  return y;
}

}  // namespace

HvShepherdPhaser::HvShepherdPhaser(int id, HvSystemInfo* context, const NoteValueSplit* table)
    : HvEffect(id, kParameterCount, context, table) {
  setName("HvShepherdPhaser_");
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValue(i, 1.0f);
    setParameter(i, 1.0f);
  }
}

HvShepherdPhaser::~HvShepherdPhaser() = default;

void HvShepherdPhaser::process(float* left, float* right, int frames) {
  for (int k = 0; k < frames; ++k) {
    const float x = left[k];
    previousFeedback = currentFeedback;
    currentFeedback = f(d(lastOutput) * d(feedbackGain));
    const float mean = f((d(previousFeedback) + d(currentFeedback)) * 0.5);
    smoother.tick(mean);
    // The feedback without its content below 120 Hz, clipped.
    const double high = heldBetween(d(mean) - d(smoother.state), -kFeedbackLimit, kFeedbackLimit);
    float v = f(d(x) + high);
    for (AllPassSection& section : dispersionSections) v = section.process(v, dispersionCoefficient);
    const float branchA = runChain(chainASections, chainACoefficients, v, chainInputHistory);
    const float branchB = runChain(chainBSections, chainBCoefficients, v, chainInputHistory);
    chainInputHistory = v;

    float position = f(d(lfoPosition) + d(shiftIncrement));
    while (position >= 1.0f) position = f(d(position) - 1.0);
    lfoPosition = position;
    const float angle = f(d(lfoPosition) * d(kTwoPi));
    float cosineAngle = f(d(angle) + d(kQuarterCycle));
    if (cosineAngle > kTwoPi) cosineAngle = f(d(cosineAngle) - d(kTwoPi));
    const double sineTerm = d(f(std::sin(d(angle)) * d(branchA)));
    const double cosineTerm = d(f(std::sin(d(cosineAngle)) * d(branchB)));
    lastOutput = f(shiftDirection == 0 ? cosineTerm - sineTerm : cosineTerm + sineTerm);
    const float out = f(d(wetMixGain) * d(lastOutput) + d(dryMixGain) * d(x));
    left[k] = out;
    right[k] = out;
  }
}

void HvShepherdPhaser::setParameter(int index, float value) {
  if (!isParameter(index)) return;
  HvEffect::setParameter(index, value);
  if (index == 0) {
    // Held into 0..1, so the oscillator's increment stays well below a cycle.
    const double frequency = d(heldUnit(value)) * 2.0 + 0.05;
    shiftIncrement = f(1.0 / (d(context->sampleRate) / frequency));
  } else if (index == 1) {
    shiftDirection = heldIndex((d(value) + 0.5) + 0.000001, 2);
  }
}

void HvShepherdPhaser::reset() {}

void HvShepherdPhaser::smoothParameters() {}

void HvShepherdPhaser::sampleRateChanged(bool) {
  const float rate = context->sampleRate;
  feedbackGain = f(d(f(1.0 / std::sqrt(2.0))) * 0.98);
  smoother.gain = OnePoleSmoother::gainFor(kTwoPi, rate, 120.0f);
  const float piOverRate = f(3.141593 / d(rate));
  const float half = f(d(rate) / 2.0);
  dispersionCoefficient = allPassCoefficient(piOverRate, std::min(kDispersionFrequency, half));
  chainCoefficients(kChainAFrequencies, piOverRate, half, chainACoefficients);
  chainCoefficients(kChainBFrequencies, piOverRate, half, chainBCoefficients);
}

bool HvShepherdPhaser::getPropertyFlag() { return true; }

void HvShepherdPhaser::setMix(float mix) {
  const double r = d(f(std::sqrt(d(f(d(heldUnit(mix)) * 0.25)))));
  dryMixGain = f(std::sin((1.0 - r) * kHalfPi));
  wetMixGain = f(std::sin(r * kHalfPi));
}

void HvShepherdPhaser::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writePlaceholderDisplay(text, textSize);
}
