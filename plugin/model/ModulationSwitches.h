#pragma once
// The modulation tracks' switches as the parameter entry derives them: each
// track's gate (its own switch times the all-modulations switch), the array
// of the eight gates and its copy that the internal modulation reads, each
// track's internal gate (its internal-modulation switch times its gate), and
// the eight modulation targets. The parameter entry writes them on any
// thread; the tracks read them in the control tick (relaxed atomics).

#include <array>
#include <atomic>

/** The eight tracks' gates and targets. */
struct ModulationSwitches {
  static constexpr int kTrackCount = 8;
  using Values = std::array<std::atomic<float>, kTrackCount>;

  /** Track `track` (0..7): gate := its switch value × the all-modulations switch value. */
  void updateTrackGate(int track, float trackSwitch, float allModulations);
  /** The gate array := every track gate, then its copy := the gate array. */
  void refreshTrackGates();
  /** Track `track`'s internal gate := its internal switch value × its gate (from the copy). */
  void updateInternalGate(int track, float internalSwitch);

  Values trackGates{};     ///< 0 freezes a track's output
  Values gateArray{};
  Values gateCopy{};       ///< what the internal gates read
  Values internalGates{};  ///< above 0: the track drives its synthesizer or delay parameter
  Values targets{};        ///< 0..127 a controller, 128 aftertouch, 129 program change
};
