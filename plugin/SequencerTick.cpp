// The sequencer's control side in the plug-in: the tick entry that runs the
// key-sync latch, the trigger gate, the trigger drive, the clock with its
// performance actions and the pattern choice, and the follow-ups of the
// sequencer's own settings with their four update routines.

#include "plugin/HvUniClient.h"
#include "plugin/values/ParameterMath.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr float kPageScale = 0.06666667014360428f;  // 1/15: the page switch's normalised step

}  // namespace

void HvUniClient::runSequencerTick(int tickOffset) {
  SequencerControl& s = sequencer;
  if (s.takeRecomputeRequest()) derivedValues.recomputeAll();
  s.keys.runKeySync();
  s.keys.runTriggerGate();

  // The play switch follows the trigger drive.
  const float triggerMode = record(325).derivedValue();
  if (s.clock.runTriggerDrive(triggerMode, s.keys.triggerGate, derivedValues.playTriggerDrive)) {
    setParameter(319, s.clock.triggerValue);
  }

  ClockInputs in;
  in.playButton = record(319).derivedValue();
  in.triggerMode = triggerMode;
  in.hostPlaying = system.playState > 0.0f;
  in.ppqPosition = system.ppqPosition;
  in.stepsPerQuarter = s.timing.stepsPerQuarter.load(kRelaxed);
  in.stepsPerTick = s.timing.stepsPerTick.load(kRelaxed);
  in.clockIncrement = s.timing.clockIncrement.load(kRelaxed);
  in.swingAmount = s.timing.swingAmount.load(kRelaxed);
  in.swingDelayTicks = s.timing.swingDelayTicks.load(kRelaxed);
  in.halfSpeed = record(14).derivedValue();
  in.retrigger = record(13).derivedValue();
  in.slowdown = record(11).derivedValue();
  // The rate control's slowdown term, 0.3 · (0.295 v + 0.005) + 0.005.
  in.slowdownRate = 0.30000001192092896f * (0.29500001668930054f * record(12).normalisedValue() +
                                            0.004999999888241291f) +
                    0.004999999888241291f;
  in.manualStep = record(15).derivedValue();
  in.looper = record(9).derivedValue();
  in.looperLength = static_cast<float>(scaledChoiceIndex(7.0f, 6, record(10).normalisedValue()) + 2);
  in.triggerGate = s.keys.triggerGate;
  in.transposeInUse = s.keys.maps[0].transposeInUse;
  in.retriggerMagnitude = s.retriggerMagnitude.load(kRelaxed);
  in.restartRandom = s.links.restartRandom;
  s.clock.advance(in, rateFields.performanceLines);

  ChainInputs chain;
  chain.positionOdd = s.clock.positionOdd;
  chain.playButton = in.playButton;
  chain.retrigger = in.retrigger;
  chain.patternSeqOn = record(357).derivedValue();
  chain.slotSteps = s.timing.slotSteps.load(kRelaxed);
  chain.keySelectedPattern = s.keys.patternKeySelected;
  chain.lockButton =
      s.timing.takeLockButton(s.links.lockButton != nullptr ? s.links.lockButton->load(std::memory_order_relaxed) : 0.0f);
  chain.pickedPattern = s.timing.pickedPattern.load(kRelaxed);
  // A new pattern brings its 34 settings back through the parameter entry,
  // and the lanes play its rows.
  const int pattern = s.chain.run(chain, s.chainSource());
  if (patternParameters.selectPattern(pattern)) sequencerLanes.pointAtPattern(static_cast<float>(pattern));

  playLaneGroups(tickOffset);
}

void HvUniClient::updateStepAdvance() { sequencer.timing.updateStepAdvance(record(319).derivedValue()); }

void HvUniClient::updateRunState() {
  sequencer.timing.updateRunState(record(15).derivedValue(), record(319).derivedValue());
}

void HvUniClient::updateSwing() { sequencer.timing.updateSwing(rateFields); }

void HvUniClient::updateModTrackPage() {
  const float page = (sequencer.loopBarPageOffset.load(kRelaxed) + record(80).derivedValue()) * kPageScale;
  if (page == sequencer.lastModTrackPage.load(kRelaxed)) return;
  sequencer.lastModTrackPage.store(page, kRelaxed);
  setParameter(46, page);
}

void HvUniClient::sequencerSettingCase(int index, float value) {
  SequencerTiming& timing = sequencer.timing;
  switch (index) {
    case 4:  // swing
      timing.setSwing(record(4).derivedValue(), rateFields);
      break;
    case 15:  // step play
      updateRunState();
      break;
    case 319:  // play
      updateStepAdvance();
      updateRunState();
      break;
    case 325:
      timing.setTriggerMode(record(325).integerValue());
      break;
    case 330:  // step resolution
      timing.setStepResolution(record(330).integerValue(), system, rateFields);
      updateStepAdvance();
      updateSwing();
      break;
    case 353:
      timing.setChainSpeed(record(353).integerValue());
      break;
    case 358:  // the pattern selector under the lock
      timing.setPickedPattern(value);
      timing.noteLockButton(patternLockAreaValues.values[MouseAreaValues::kLeftButton].load(kRelaxed));
      break;
    case 367: {  // loop-bar mode: global (0) or individual (1)
      switchPage(index, value);
      sequencer.loopBarPageOffset.store(8.0f * (1.0f - record(367).derivedValue()), kRelaxed);
      updateModTrackPage();
      modulationTracks.updateRanges(record(367).derivedValue(), sequencerLanes.pitchRange.from.load(kRelaxed),
                                    sequencerLanes.pitchRange.to.load(kRelaxed));
      break;
    }
    case 387:  // transposition by semitones (0) or scale steps (1)
      derivedValues.routing.transpositionMode = record(387).derivedValue();
      derivedValues.routing.route();
      break;
    case 396:  // recording at the playing step (0) or step by step (1)
      sequencer.keys.settings.stepRecording = record(396).derivedValue();
      break;
    default:
      break;
  }
}
