#pragma once
// The sequencer's clock: once per control tick it works out the step
// position, from the engine's own clock or from the host's song position,
// bent by swing and by the performance actions (half speed, retrigger,
// slowdown, manual step, looper). Four control delay lines swing the
// positions: odd steps start up to half a step late, even steps never.

#include <array>

#include "plugin/sequencer/PerformanceLine.h"
#include "plugin/values/DerivedNodes.h"

/** What the clock reads in a tick, gathered after the trigger drive has set the play switch. */
struct ClockInputs {
  float playButton = 0.0f;       ///< the play switch, 0 or 1
  float triggerMode = 0.0f;      ///< 0, 1 or 2
  bool hostPlaying = false;      ///< the host's transport runs
  double ppqPosition = 0.0;      ///< the host's song position in quarter notes
  float stepsPerQuarter = 1.0f;
  double stepsPerTick = 0.0;     ///< the step increment
  double clockIncrement = 0.0;   ///< the increment while playing, else 0
  float swingAmount = 0.0f;
  float swingDelayTicks = 0.0f;
  float halfSpeed = 0.0f;        ///< the performance switches, 0 or 1
  float retrigger = 0.0f;
  float slowdown = 0.0f;
  float slowdownRate = 0.0f;     ///< the slowdown term of the rate control
  float manualStep = 0.0f;
  float looper = 0.0f;
  float looperLength = 2.0f;     ///< 2..8 steps
  float triggerGate = 0.0f;      ///< the selected key map's trigger gate
  float transposeInUse = -1.0f;  ///< key map 0's transposition in use
  float retriggerMagnitude = 0.0f;  ///< the retrigger action's restart part |random + base|
  ParkMillerRandom* restartRandom = nullptr;  ///< the manual step's generator (null: no draw)
};

/**
 * The clock's state, every field the value of its tick step; the public
 * fields are what the pattern chain, the lane playback and the editor read.
 * Audio thread only; allocates nothing.
 */
class SequencerClock {
 public:
  static constexpr double kPhaseWrap = 32000.0;
  static constexpr float kTriggerGateDrive = 0.95f;

  /**
   * Step 1: the trigger drive of `triggerMode` from the trigger gate (mode 0:
   * 0.95 · gate, mode 1: a toggle at each rise of the gate) or the play drive
   * (mode 2). True when `triggerValue` changed: the caller then sets the play
   * switch to it.
   */
  bool runTriggerDrive(float triggerMode, float triggerGate, float playDrive);

  /** Steps 2 to 9 over `lines` (the four control delay lines, in order: clock, retrigger, slowdown, looper). */
  void advance(const ClockInputs& in, std::array<PerformanceLine, 4>& lines);

  /** (map 0's transposition in use + 1) + position: a change above 0 latches the modulation tracks' loops. */
  double loopResetSum = 0.0;

  /** True for the tick in which a new start of the trigger restarted the clock (the roll restarts with it). */
  bool restarted = false;

  double stepPhase = 0.0;
  float triggerValue = 0.0f;
  float triggerSum = 0.0f;
  double baseStep = 0.0;
  float oddStep = 0.0f;
  double swungStep = 0.0;
  float halfSpeedAnchor = 0.0f;
  double halfStep = 0.0;
  float retriggerLatch = 0.0f;
  double retriggerIncrement = 0.0;
  double retriggerStep = 0.0;
  float slowdownLatch = 0.0f;
  float slowdownBase = 0.0f;
  float slowdownAccel = 0.0f;
  float slowdownDecel = 0.0f;
  float slowdownAnchor = 0.0f;
  double slowStep = 0.0;
  float manualCounter = 0.0f;
  float restartToken = 4.0f;  ///< |r₁ + t₁| + the retrigger part; 4 before any draw
  float restartValue = 0.0f;
  double manualOrSlowStep = 0.0;
  float looperLatch = 0.0f;
  float looperAnchor = 0.0f;
  double position = 0.0;
  float positionOdd = 0.0f;

  Accumulator<double> retriggerPhase;
  Accumulator<float> slowdownPhase;
  Accumulator<double> looperPhase;

 private:
  static double swing(PerformanceLine& line, double step, const ClockInputs& in);
  void runManualStep(const ClockInputs& in);

  Toggle triggerToggle_{0.0f, 1.0f};
  ChangeLatch triggerSeen_;
  RiseLatch triggerSumRise_;
  ChangeLatch halfSpeedSeen_;
  ChangeLatch halfStepSeen_;
  ChangeLatch retriggerStepSeen_;
  RiseLatch slowdownRise_;
  ChangeLatch manualKeySeen_{-1.0f};
  RiseLatch restartSample_;
  RiseLatch restartRise_;
  RiseLatch gateRise_;
  float gateBase_ = 4.0f;        ///< t₁: 4 and 3, flipped at each rise of the trigger gate
  float gateRandom_ = 0.0f;      ///< r₁: drawn at each rise of the trigger gate
  ChangeLatch manualOrSlowSeen_;
  ChangeLatch looperLatchSeen_;
};
