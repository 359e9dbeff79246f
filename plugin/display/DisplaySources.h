#pragma once
// What the editor's display refresh reads of the engine's playing state. The
// audio thread owns the sequencer's positions, the key maps and the
// transposition; once per control tick it publishes the few values the
// displays show here, one relaxed atomic each, and the refresh on the
// user-interface thread reads them without touching the engine's own fields.

#include <array>
#include <atomic>
#include <cstddef>

#include "plugin/lanes/TrackAndDisplayLanes.h"

class KeyMaps;

/** The engine's values behind the displays, as published at the last control tick. */
struct DisplaySourceValues {
  static constexpr int kSlots = 4;

  float patternLocked = 0.0f;  ///< 1 while the lock holds the picked pattern
  float pattern = 0.0f;        ///< the pattern the chain chose, 0..15
  float slotIndex = 0.0f;      ///< the pattern sequencer's slot, 0..7
  float pitchStep = 0.0f;      ///< `mainStep`, the pitch group's step
  float performanceStep = 0.0f;
  float velocityStep = 0.0f;
  float gateStep = 0.0f;
  std::array<float, kModulationTrackCount> trackSteps{};  ///< each track's `stepIndex`
  float scaleStepTransposition = 12.0f;  ///< T_s (12: none)
  float semitoneTransposition = 12.0f;   ///< T_t (12: none)
  /** Per held-note slot of key map 0: the action key it holds as 0..7 (52..59), −1 when none. */
  std::array<float, kSlots> slotActions{-1.0f, -1.0f, -1.0f, -1.0f};
  float patternInUse = -1.0f;        ///< key map 0's pattern key, −1 when none
  float transposeInUse = -1.0f;      ///< key map 0's transposition key, −1 when none
  float fullTransposeInUse = -1.0f;  ///< key map 1's transposition key, −1 when none
};

/**
 * Per held-note slot of `maps`' map 0, the action index a(s): the held note
 * (after the input octave) less 52 while it is one of the action keys 52..59,
 * else −1; an action key of the on-screen keyboard takes slot 0's place while
 * it is held. Audio thread (it reads the maps).
 */
std::array<float, DisplaySourceValues::kSlots> slotActionIndices(const KeyMaps& maps);

/**
 * The published values, one relaxed atomic float per value: each value is
 * read whole, and together they may mix two ticks.
 */
class DisplaySources {
 public:
  /** Starts with the values of an engine that has not played. */
  DisplaySources() { publish(DisplaySourceValues{}); }

  /** Stores every value. Audio thread, once per control tick; allocates nothing. */
  void publish(const DisplaySourceValues& values);
  /** The values as last published. Any thread. */
  DisplaySourceValues read() const;

 private:
  static constexpr std::size_t kFloatCount = sizeof(DisplaySourceValues) / sizeof(float);
  std::array<std::atomic<float>, kFloatCount> floats_;
};
