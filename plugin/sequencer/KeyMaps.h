#pragma once
// The held notes as the sequencer reads them. Incoming notes never sound by
// themselves: the four held-note slots of the context steer the sequencer.
// Two key maps are evaluated side by side, one per keyboard mode (map 0:
// transposition keys 60..84, map 1: 60..108; pattern keys 36..51 in both),
// and the keyboard mode picks the one the sequencer follows. Notes 52..59
// play the eight performance actions while they are held.
//
// These are the key families of the derived-value network: recompute-all
// and the transport change run them through KeyNetworkHooks, the control
// tick runs the key-sync latch and the trigger gate.

#include <array>
#include <atomic>

#include "plugin/sequencer/DerivedValueNetwork.h"
#include "plugin/values/DerivedNodes.h"

class HvSystemInfo;
class ParameterSink;
struct TranspositionRouting;

/** Where a recorded key goes: the pitch lane's current row. */
class PitchRecordingTarget {
 public:
  /** The pitch group's playing step, the record position outside step recording. */
  virtual float playingPitchStep() const = 0;
  /** Writes `value` (−12..12) into step `step` (0..31) of the pitch lane's current row. Audio thread. */
  virtual void recordPitch(int step, float value) = 0;

 protected:
  ~PitchRecordingTarget() = default;
};

/** The key settings the maps read; the parameter entry writes them from any thread. */
struct KeySettings {
  std::atomic<float> triggerSource{0.0f};  ///< 0: pattern keys gate the sequencer; 1: transposition keys do
  std::atomic<float> keySyncGrid{1.0f};    ///< key-sync grid points per quarter note
  std::atomic<float> keySyncOn{0.0f};      ///< 1 while a key-sync grid is chosen
  std::atomic<float> inputOctave{0.0f};    ///< semitones added to every held note, −24..24
  std::atomic<float> stepRecording{0.0f};  ///< 1: recording writes at its own counter, not at the playing step
};

/** One key map's values; −1 means no key. */
struct KeyMap {
  static constexpr int kSlots = 4;
  static constexpr int kActionCount = 8;

  float transposeLow = 60.0f;   ///< the map's transposition range
  float transposeHigh = 84.0f;
  float keyOffset = 0.0f;       ///< added to an on-screen key for this map (0 or 24)

  std::array<float, kSlots> slotNotes{};       ///< held notes plus the input octave shift
  std::array<float, kSlots> slotVelocities{};  ///< 0: the slot is free
  float transposeCount = 0.0f;
  int transposeSlot = 0;   ///< the stored choice among the transposition slots
  float transposeLive = -1.0f;
  float patternCount = 0.0f;
  int patternSlot = 0;     ///< the stored choice among the pattern slots
  float patternLive = -1.0f;
  float transposeOverride = -1.0f;  ///< the on-screen keyboard's transposition, −1 when none
  float patternOverride = -1.0f;    ///< the on-screen keyboard's pattern, −1 when none
  float transposeLatched = -1.0f;
  float patternLatched = -1.0f;
  float transposeSynced = -1.0f;
  float patternSynced = -1.0f;
  float transposeInUse = -1.0f;
  float patternInUse = -1.0f;
  float patternKeySelected = 0.0f;  ///< the last pattern in use that was 0 or more
  float triggerPick = -1.0f;
  float gate = 0.0f;
  std::array<float, kActionCount> actionKeys{};  ///< held slots per action key 52..59
  float actionKeysPresent = 0.0f;
  ChangeLatch gridCell{kNotYetSeen};             ///< the key-sync grid cell seen last
};

/**
 * Both key maps and the key selection. Runs on the thread of its trigger:
 * note events and ticks on the audio thread, set-up on the host thread.
 * Allocates and locks nothing.
 */
class KeyMaps : public KeyNetworkHooks {
 public:
  /** Performance action parameters of the action keys 52..59. */
  static constexpr std::array<int, KeyMap::kActionCount> kActionParameters{5, 7, 9, 11, 13, 14, 15, 16};
  /** The order in which changed action sums are set. */
  static constexpr std::array<int, KeyMap::kActionCount> kActionOrder{5, 7, 14, 13, 11, 9, 16, 15};

  /** Reads the held notes and position of `context`, writes `routing`'s key and sets actions through `parameters`. */
  KeyMaps(const HvSystemInfo& context, TranspositionRouting& routing, ParameterSink& parameters);

  /** Where a recording writes; null records nothing. */
  void setRecordingTarget(PitchRecordingTarget* target) { recordingTarget_ = target; }

  // KeyNetworkHooks
  void evaluateKeyMap(int map) override;
  void latchKeyMap(int map) override;
  void updateActionKeyPresence(int map) override;
  /** The action-key sums: `updatePerformanceSwitches`. */
  void applyActionKeySums() override;
  void selectKeySelectedPattern() override;
  void updateKeyResetToken() override;
  void writeRecording(float recordingValue) override;
  void updatePlaySelections(int map) override;

  /** The on-screen keyboard's key `k` (−1: none pressed); the next recompute-all applies it. Any thread. */
  void setOnScreenKey(float k) { onScreenKey.store(k, std::memory_order_relaxed); }

  /**
   * Sets each performance action whose sum of held action keys changed to
   * that sum, in the order 5, 7, 14, 13, 11, 9, 16, 15.
   */
  void updatePerformanceSwitches();

  /** Tick step: the key-sync latch of both maps and what follows from it. */
  void runKeySync();
  /** Tick step: both maps' trigger gates and the selected `triggerGate`; the step-recording counter. */
  void runTriggerGate();

  /** The selected map: 0 in keyboard mode 0, else 1. */
  int selectedMap() const;

  std::array<KeyMap, 2> maps;
  KeySettings settings;
  float triggerGate = 0.0f;         ///< the selected map's gate
  float transposeKey = -1.0f;       ///< the selected map's transposition in use
  float patternKeySelected = 0.0f;  ///< the selected map's key-selected pattern, never below 0
  Toggle keyToken{1.0f, 0.98f};     ///< flips at each new transposition key
  float recordGate = 0.0f;
  float recordCounter = 0.0f;       ///< the step-recording position, 0..31
  std::atomic<float> onScreenKey{-1.0f};  ///< the on-screen keyboard's key, −1 when none

 private:
  void resolve(KeyMap& map);
  void applyOnScreenKey(KeyMap& map, float k) const;
  void chooseSlot(const KeyMap& map, float low, float high, int& stored, float& count, int& chosen) const;

  const HvSystemInfo& context_;
  TranspositionRouting& routing_;
  ParameterSink& parameters_;
  PitchRecordingTarget* recordingTarget_ = nullptr;
  std::array<float, KeyMap::kActionCount> lastActionSums_{};
  RiseLatch recordRise_;
  float recordStepToken_ = 1.0f;  // flips between 1 and 0.5 at each step-recorded key
  ChangeLatch recordStepSeen_{1.0f};
  RiseLatch recordingOn_;
};
