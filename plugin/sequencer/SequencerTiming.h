#pragma once
// The sequencer's step timing and transport values: what the step
// resolution, the play switch, the swing, the trigger mode and the pattern
// chain's speed and direct pick become for the clock. The parameter entry
// writes them on whatever thread sets the parameter; the control tick reads
// them. Every field is a single atomic store, so the tick never sees one torn.

#include <array>
#include <atomic>

class HvSystemInfo;
struct EngineRateFields;

/** Steps per quarter note of each step-resolution choice: "1 / 1" … "1 / 32". */
inline constexpr std::array<float, 10> kStepResolutionFactors{0.25f, 0.5f,     0.666667f, 1.0f, 1.333333f,
                                                              2.0f,  3.0f,     4.0f,      6.0f, 8.0f};
/** The pattern chain's speeds; a quarter of the chosen one is the steps per slot and repeat ("1 Step" … "32 Steps"). */
inline constexpr std::array<float, 6> kChainSpeedFactors{4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 128.0f};

/**
 * The timing fields and their update routines. The routines take their
 * inputs as arguments, so that each runs exactly the arithmetic of its
 * parameter; nothing here allocates or locks.
 */
struct SequencerTiming {
  /**
   * A new step-resolution `choice` (held to 0..9): the factor, samples per
   * step, steps per second, steps per tick (the increment), the step length
   * in ms and the roll's 3- and 4-position rates. The caller then runs
   * `updateStepAdvance` and `updateSwing`.
   */
  void setStepResolution(int choice, const HvSystemInfo& context, const EngineRateFields& rates);
  /** The advance per tick: the increment while the play switch's `playValue` is above 0, else 0. */
  void updateStepAdvance(float playValue);
  /** The run value: the step-play switch's `stepPlayValue` when it is not 0, else the play switch's. */
  void updateRunState(float stepPlayValue, float playValue);
  /** The swing `amount` (0..1 in hundredths) and its shape amount^0.9, then `updateSwing`. */
  void setSwing(float amount, const EngineRateFields& rates);
  /** The swing offset in ticks: shape · step length in ms · samples per ms / (2 · tick length). */
  void updateSwing(const EngineRateFields& rates);
  /** The trigger-mode-2 flag: 1 for `choice` 2 (the host's position drives the steps), else 0. */
  void setTriggerMode(int choice);
  /** The chain speed of `choice` (held to 0..5): steps per slot and repeat. */
  void setChainSpeed(int choice);
  /** The direct pattern pick of the lock control: trunc(15.99 v), held to 0..15 (NaN: 0). */
  void setPickedPattern(float v);
  /**
   * The lock control's left button as its report gave it: a press (0 before,
   * above 0 now) is kept until the next control tick takes it, so that a
   * click released before that tick still reaches the lock. Any thread.
   */
  void noteLockButton(float level);
  /** The lock button as the control tick sees it: `level`, or 1 once for a press kept since the last tick. Audio thread. */
  float takeLockButton(float level);

  std::atomic<float> stepsPerQuarter{1.0f};   ///< the chosen resolution factor
  std::atomic<double> samplesPerStep{0.0};
  std::atomic<double> stepsPerSecond{0.0};
  std::atomic<double> stepsPerTick{0.0};      ///< the step increment per control tick
  std::atomic<double> clockIncrement{0.0};    ///< the advance per tick: the increment while playing, else 0
  std::atomic<float> msPerStep{0.0f};         ///< the step length in milliseconds
  std::atomic<float> runValue{0.0f};          ///< step play when on, else the play switch
  std::atomic<float> swingAmount{0.0f};       ///< 0..1
  std::atomic<float> swingCurve{0.0f};        ///< swingAmount^0.9
  std::atomic<float> swingDelayTicks{0.0f};   ///< the swing offset: half a step in ticks at full swing
  std::atomic<float> hostLocked{0.0f};        ///< 1 in trigger mode 2
  std::atomic<float> slotSteps{1.0f};         ///< steps per chain slot and repeat
  std::atomic<float> pickedPattern{0.0f};     ///< the lock control's pattern, 0..15
  std::atomic<float> lockLevelReported{0.0f}; ///< the lock control's left button at its last report
  std::atomic<bool> lockPressKept{false};     ///< a press reported since the last control tick
  std::atomic<float> rollRate3{0.0f};         ///< 3 · the step increment
  std::atomic<float> rollRate4{0.0f};         ///< 4 · the step increment
};
