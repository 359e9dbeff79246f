// Step 3 of the model build: the transport, performance, pattern-sequencer,
// recording and settings controls of the editor's main page, with the engine
// state that belongs to them, and the first preset category. The records are
// stored, not dispatched: the first rate and tempo set-up applies them.

#include <initializer_list>

#include "plugin/HvUniClient.h"

namespace {

// The start values that are not 0, as single-precision constants.
constexpr float kLooperStepsNormalised = 0.16666699945926666f;  // 3 steps
constexpr float kMasterGateTimeNormalised = 0.1847f;
constexpr float kMasterGateTimeValue = 738 * 0.0002500000118743628f;  // 0.1845
constexpr float kVelocityThresholdNormalised = 0.919375f;
constexpr float kVelocityThresholdValue = 0.7999999523162842f * kVelocityThresholdNormalised + 0.10000000149011612f;
constexpr float kSlowdownRateNormalised = 0.1793220043182373f;
constexpr float kSlowdownRateValue = 0.05790000036358833f;
constexpr float kStepResolutionNormalised = 0.699999988079071f;  // choice 7, 1/16
constexpr float kChainSpeedNormalised = 0.027777833864092827f;   // choice 0, "1 Step"
constexpr float kChainSpeedValue = 0.16666699945926666f;
constexpr float kRecordModeNormalised = 0.25f;                   // off
constexpr float kInputOctaveNormalised = 0.5f;                   // no shift
constexpr float kInputOctaveValue = -9.999999974752427e-07f;

// The seeds of the engine's generators.
constexpr int32_t kRetriggerSeed = 31107;
constexpr int32_t kStepPlaySeed = 30191;
constexpr int32_t kPitchDirectionSeed = 18007;
constexpr int32_t kPerformanceModeSeed = 11337;
constexpr int32_t kRandomLaneSeed = 15457;
constexpr int32_t kVelocityModeSeed = 12287;
constexpr int32_t kGateModeSeed = 27753;

}  // namespace

void HvUniClient::initTransportModel() {
  const auto switches = [this](std::initializer_list<int> indices) {
    for (int index : indices) markSwitch(index);
  };

  // Recording and the fully assigned keyboard's mouse area, whose six values start at 0.
  switches({555});
  linkMouseArea(548, mouseAreas.keyboardArea, keyboardAreaValues);
  initRecord(487, kInputOctaveNormalised, kInputOctaveValue);
  switches({496, 495});  // 493, the key-sync choice, starts at OFF
  changeCaches.reset();

  // The trigger source is a per-user setting ("trigger", off when absent).
  markSwitch(486);
  initKeptInRegistry(486, 0.0f);
  switches({558, 557});

  presetCategories.push_back(globalPresetsCategory());

  switches({333, 332});
  initRecord(330, kStepResolutionNormalised, 7.0f);
  // Swing (4) starts at 0.

  // The trigger mode too ("triggermode", 0 when absent).
  markSwitch(325);
  initKeptInRegistry(325, 0.0f);

  // The performance actions and their position histories: the play switch and
  // half speed, retrigger, slowdown and the looper each read one of the four
  // lines, which the rate fields hold one second long at the context's rate
  // from the start.
  // The master gate time and the velocity threshold, which the gate and
  // velocity-gate switches put to use.
  initRecord(6, kMasterGateTimeNormalised, kMasterGateTimeValue);
  initRecord(8, kVelocityThresholdNormalised, kVelocityThresholdValue);
  switches({319, 14, 13, 11});
  initRecord(12, kSlowdownRateNormalised, kSlowdownRateValue);
  switches({15});
  retriggerRandom.seed(kRetriggerSeed);
  stepPlayRandom.state = kStepPlaySeed;
  switches({9});
  initRecord(10, kLooperStepsNormalised, 3.0f);
  linkMouseArea(358, mouseAreas.patternLockArea, patternLockAreaValues);

  // The pattern sequencer.
  switches({357, 356, 355});
  initRecord(353, kChainSpeedNormalised, kChainSpeedValue);
  switches({538, 539, 544, 536, 537});  // the global lane commands

  // The playback-mode selectors: the pitch direction (363), the performance
  // group (509), and the velocity and gate groups (499, 504), which belong
  // to the scale step's stretch but are kept here with the other three.
  pitchDirectionSelector.init(kPitchDirectionSeed);
  switches({369});
  performanceModeSelector.init(kPerformanceModeSeed);
  velocityModeSelector.init(kVelocityModeSeed);
  gateModeSelector.init(kGateModeSeed);
  switches({524, 525, 526, 522, 523, 532, 533});  // the performance lanes' commands

  // The random sequencer lane draws into its targets.
  randomLaneRandom.state = kRandomLaneSeed;
  randomTargets.init();

  markSwitch(396);
  initRecord(396, kRecordModeNormalised, 0.5f);
  switches({393, 394, 409, 395, 389, 390, 391, 392, 410});  // the pitch lane's commands
}
