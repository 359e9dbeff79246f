// The follow-ups of the global, transport and performance parameters: what
// the pitch, MIDI output, gate, velocity gate, retrigger and modulation
// switch cases derive beside their records.

#include <cmath>

#include "plugin/HvUniClient.h"
#include "plugin/scales/ScaleLookups.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// The single-precision constants of the mappings.
constexpr float kThresholdScale = 0.7999999523162842f;  // one step below 0.8
constexpr float kThresholdBase = 0.10000000149011612f;
constexpr float kSlowdownRateScale = 0.29500001668930054f;
constexpr float kSlowdownRateBase = 0.004999999888241291f;

}  // namespace

float StepSettings::gateDisplayFactor(float g) { return g < 0.5f ? 2.0f * g : 6.0f * (g - 0.5f) + 1.0f; }

void HvUniClient::globalSettingCase(int index, float value) {
  ParameterRecord& own = record(index);
  const int32_t choice = own.integerValue();
  switch (index) {
    case 0: {  // root key: MIDI note 36..84
      const int32_t note = rootNoteForValue(value);
      own.storeDerived(static_cast<float>(note), note);
      break;
    }
    case 1: {  // scale: its rows in the two offset tables
      const ScaleSelection selection = scaleSelectionForValue(value);
      stepSettings.scale.store(selection.scale, kRelaxed);
      stepSettings.stepRowStart.store(selection.stepRowStart, kRelaxed);
      stepSettings.rollRowStart.store(selection.rollRowStart, kRelaxed);
      // The display is the editor's: its refresh recomputes the shown notes.
      stepSettings.pitchDisplayStale.store(true, kRelaxed);
      break;
    }
    case 2:  // MIDI output octave: −36..12 semitones
      own.storeDerived(static_cast<float>(12 * choice - 36), 12 * choice - 36);
      break;
    case 3:  // MIDI output transpose: −12..12 semitones
      own.storeDerived(static_cast<float>(choice - 12), choice - 12);
      break;
    case 6:
      stepSettings.gateDisplay.store(StepSettings::gateDisplayFactor(own.derivedValue()), kRelaxed);
      break;
    case 8: {
      const float threshold = kThresholdScale * value + kThresholdBase;
      own.storeDerived(threshold, choice);
      updateVelocityGate();
      break;
    }
    case 7:
      updateVelocityGate();
      break;
    case 10:  // looper: 2..8 steps
      own.storeDerived(static_cast<float>(choice + 2), choice + 2);
      break;
    case 12:  // slowdown rate 0.005..0.3
      own.storeDerived(kSlowdownRateScale * value + kSlowdownRateBase, choice);
      break;
    case 13:
      updateRetrigger();
      break;
    case 36:  // gate multiplier: the choice is already held to the 15 factors
      stepSettings.gateMultiplier.store(kGateMultiplyFactors[static_cast<size_t>(choice)], kRelaxed);
      break;
    case 37:  // all modulations
      for (int track = 0; track < ModulationSwitches::kTrackCount; ++track) updateTrackGate(track);
      refreshModulationGates();
      break;
    case 80:  // track selector
      updateModTrackPage();
      break;
    default:
      if (index >= 38 && index <= 45) {  // one track's switch
        updateTrackGate(index - 38);
        refreshModulationGates();
      } else if (index >= 48 && index <= 55) {  // one track's target
        modulationSwitches.targets[static_cast<size_t>(index - 48)].store(own.derivedValue(), kRelaxed);
      }
      break;
  }
}

void HvUniClient::updateVelocityGate() {
  // Off is a threshold of 0, also for a threshold derived from NaN, which
  // would otherwise silence every step.
  const float threshold = record(8).derivedValue();
  const float on = record(7).derivedValue();
  stepSettings.velocityThreshold.store(on > 0.0f && threshold == threshold ? on * threshold : 0.0f, kRelaxed);
}

void HvUniClient::updateRetrigger() {
  const float on = record(13).derivedValue();
  if (on != stepSettings.retriggerSeen.load(kRelaxed)) {
    stepSettings.retriggerSeen.store(on, kRelaxed);
    if (on > 0.0f) {
      // The first switch-on after set-up gives 3, then 4, 3, ...
      stepSettings.retriggerBase.store(stepSettings.retriggerBase.load(kRelaxed) == 4.0f ? 3.0f : 4.0f, kRelaxed);
      stepSettings.retriggerRandom.store(retriggerRandom.next(), kRelaxed);
    }
  }
  sequencer.retriggerMagnitude.store(
      std::fabs(stepSettings.retriggerRandom.load(kRelaxed) + stepSettings.retriggerBase.load(kRelaxed)), kRelaxed);
}

void HvUniClient::updateTrackGate(int track) {
  modulationSwitches.updateTrackGate(track, record(38 + track).derivedValue(), record(37).derivedValue());
}

void HvUniClient::refreshModulationGates() {
  modulationSwitches.refreshTrackGates();
  for (int track = 0; track < ModulationSwitches::kTrackCount; ++track) updateInternalGate(track);
}

void HvUniClient::updateInternalGate(int track) {
  modulationSwitches.updateInternalGate(track, record(302 + track).derivedValue());
}
