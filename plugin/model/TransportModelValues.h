#pragma once
// The engine state that belongs to the transport and performance controls of
// the main page: the six values each mouse area reports into the engine, the
// playback-mode selectors with their step positions, the random targets of
// the random sequencer lane, the generators of the performance actions, and
// the remembered inputs of the derived values that must see their first
// input as a change.

#include <array>
#include <atomic>
#include <cstdint>

#include "foundation/HvMouseAreaChunk.h"
#include "plugin/values/DerivedNodes.h"

/**
 * The six engine floats a mouse area reports into (left button, right
 * button, x, y, shift key, control key; buttons and keys 0.0 or 1.0, x and y
 * normalised to the area). The editor writes them right before it dispatches
 * the area's index, and the area's state record (an `HvMouseAreaChunk`)
 * reads and writes them through its targets. All 0.0 after construction.
 */
struct MouseAreaValues {
  enum Value { kLeftButton = 0, kRightButton, kX, kY, kShiftKey, kControlKey, kCount };
  static_assert(kCount == HvMouseAreaChunk::kTargetCount, "a mouse area reports six values");

  MouseAreaValues() = default;
  MouseAreaValues(const MouseAreaValues&) = delete;
  MouseAreaValues& operator=(const MouseAreaValues&) = delete;

  /** Points the six targets of `chunk` at these values, in order. */
  void linkTo(HvMouseAreaChunk& chunk);

  // Written by the editor, the state reader and the parameter entry on any
  // thread (a learned controller arrives on the audio thread): atomic.
  std::array<std::atomic<float>, kCount> values{};
};

/**
 * A playback mode's candidates: the step positions the per-block engine
 * computes on every step (forward, backward, random, and the forward
 * position times 2, 3 and 4) and the table of seven pointers the mode picks
 * from: entries 0..5 in that order, entry 6 the times-4 position again. The
 * random position is drawn from the selector's own generator over a range
 * scaled by `randomScale`. Set up once while the model is built; afterwards
 * only the audio thread touches it. Not copyable: the table points into it.
 */
class PlaybackModeSelector {
 public:
  static constexpr int kCandidateCount = 7;

  PlaybackModeSelector() = default;
  PlaybackModeSelector(const PlaybackModeSelector&) = delete;
  PlaybackModeSelector& operator=(const PlaybackModeSelector&) = delete;

  /** Every position 0.0, the random scale 1.0, the generator at `seed`, the table pointing at the positions. */
  void init(int32_t seed);

  /** The position the mode value chooses: entry trunc(`mode` + 1e-7), held to the table (NaN: forward). */
  float selectedPosition(float mode) const { return candidates.read(mode); }

  float position = 0.0f;           ///< forward
  float backwardPosition = 0.0f;
  float randomPosition = 0.0f;
  float doublePosition = 0.0f;     ///< forward × 2
  float triplePosition = 0.0f;     ///< forward × 3
  float quadruplePosition = 0.0f;  ///< forward × 4
  float randomScale = 1.0f;        ///< the range of the random position
  ParkMillerRandom random{0};
  PointerTable<kCandidateCount> candidates;
};

/**
 * A Park-Miller generator whose state more than one thread may step (the
 * retrigger's, stepped by the parameter entry, which the editor, the host and
 * the audio thread all call). The state is one atomic word stepped without a
 * lock, so every caller gets its own step of the sequence.
 */
class SharedParkMillerRandom {
 public:
  /** Restarts from `seed`. */
  void seed(int32_t seed) { state.store(seed, std::memory_order_relaxed); }
  /** One step: state := state · 16807 mod 2147483647 (low 32 bits, sign kept); answers state · 2⁻³¹. Any thread, lock-free. */
  float next();

  std::atomic<int32_t> state{0};
};

/**
 * The random sequencer lane's targets: per lane choice 0..17 one engine float
 * that holds the magnitude of the lane's last draw (choice 0 writes a value
 * nothing reads; 10..17 are the modulation tracks' overrides, 17 only reached
 * through files). Audio thread after construction.
 */
class RandomTargets {
 public:
  static constexpr int kCount = 18;

  RandomTargets() = default;
  RandomTargets(const RandomTargets&) = delete;
  RandomTargets& operator=(const RandomTargets&) = delete;

  /** Every value 0.0; entry k points at value k. */
  void init();
  /** Stores `magnitude` into the target of lane choice trunc(`choice`), held to 0..17 (NaN: 0). */
  void store(float choice, float magnitude) {
    float* target = entries[static_cast<std::size_t>(clampIndex(choice, kCount))];
    if (target != nullptr) *target = magnitude;
  }
  /** The value of target `choice` (held to 0..17). */
  float value(int choice) const { return values[static_cast<std::size_t>(clampIndex(choice, kCount))]; }

  std::array<float, kCount> values{};
  std::array<float*, kCount> entries{};
};

/**
 * The remembered inputs of the global derived values: each derived value
 * that recomputes only on a change of its input keeps its last input here.
 * The model starts all of them at kNotYetSeen, so that the first
 * recomputation propagates every input, zeros included. Any thread (relaxed).
 */
struct ChangeCaches {
  static constexpr int kCount = 24;

  ChangeCaches() = default;
  ChangeCaches(const ChangeCaches&) = delete;
  ChangeCaches& operator=(const ChangeCaches&) = delete;

  /** Every cache to kNotYetSeen. */
  void reset();

  std::array<std::atomic<float>, kCount> inputs{};
};
