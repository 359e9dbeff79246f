#include "plugin/sequencer/SequencerTiming.h"

#include <cmath>

#include "foundation/HvSystemInfo.h"
#include "plugin/sequencer/EngineRateFields.h"
#include "plugin/values/DerivedNodes.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr float kSwingShapePower = 0.8999999761581421f;  // 0.9 in single precision
constexpr float kPickScale = 15.99f;

}  // namespace

void SequencerTiming::setStepResolution(int choice, const HvSystemInfo& context, const EngineRateFields& rates) {
  const float factor = kStepResolutionFactors[static_cast<size_t>(clampIndex(choice, 10))];
  stepsPerQuarter.store(factor, kRelaxed);
  const double perStep = static_cast<double>(context.samplesPerBeat) / factor;
  const double perSecond = static_cast<double>(context.sampleRate) / perStep;
  const double increment = perSecond * rates.secondsPerTick;
  samplesPerStep.store(perStep, kRelaxed);
  stepsPerSecond.store(perSecond, kRelaxed);
  stepsPerTick.store(increment, kRelaxed);
  msPerStep.store(static_cast<float>(rates.msPerSample * perStep), kRelaxed);
  rollRate3.store(static_cast<float>(3.0 * increment), kRelaxed);
  rollRate4.store(static_cast<float>(4.0 * increment), kRelaxed);
}

void SequencerTiming::updateStepAdvance(float playValue) {
  clockIncrement.store(playValue > 0.0f ? stepsPerTick.load(kRelaxed) : 0.0, kRelaxed);
}

void SequencerTiming::updateRunState(float stepPlayValue, float playValue) {
  runValue.store(stepPlayValue != 0.0f ? stepPlayValue : playValue, kRelaxed);
}

void SequencerTiming::setSwing(float amount, const EngineRateFields& rates) {
  swingAmount.store(amount, kRelaxed);
  swingCurve.store(static_cast<float>(std::pow(static_cast<double>(amount), static_cast<double>(kSwingShapePower))),
                   kRelaxed);
  updateSwing(rates);
}

void SequencerTiming::updateSwing(const EngineRateFields& rates) {
  const float a = swingCurve.load(kRelaxed) * msPerStep.load(kRelaxed);
  const float b = a * rates.samplesPerMsEngine;
  // No tick length yet (before the first rate set-up): no offset rather than a division by 0.
  const float twoTicks = rates.twoTicks.load(kRelaxed);
  swingDelayTicks.store(twoTicks > 0.0f ? b / twoTicks : 0.0f, kRelaxed);
}

void SequencerTiming::setTriggerMode(int choice) { hostLocked.store(choice == 2 ? 1.0f : 0.0f, kRelaxed); }

void SequencerTiming::setChainSpeed(int choice) {
  slotSteps.store(kChainSpeedFactors[static_cast<size_t>(clampIndex(choice, 6))] * 0.25f, kRelaxed);
}

void SequencerTiming::setPickedPattern(float v) {
  pickedPattern.store(static_cast<float>(clampIndex(static_cast<double>(v * kPickScale), 16)), kRelaxed);
}

void SequencerTiming::noteLockButton(float level) {
  const float before = lockLevelReported.exchange(level, kRelaxed);
  if (level > 0.0f && !(before > 0.0f)) lockPressKept.store(true, std::memory_order_release);
}

float SequencerTiming::takeLockButton(float level) {
  const bool pressed = lockPressKept.exchange(false, std::memory_order_acq_rel);
  return pressed ? 1.0f : level;
}
