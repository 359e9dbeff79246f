#pragma once
// The node kinds of the sequencer's derived-value network. Every derived
// value of the engine is one of these small operations (or a short chain of
// them) on 32-bit floats, run in a fixed order by the trigger that needs it:
// a parameter change, the control tick, or a whole-network operation.
//
// A value above 0 counts as true. Latches compare with the copy stored at
// their previous run, so a value that changes and changes back between two
// runs is never seen. Nodes are straight-line code: they allocate nothing,
// lock nothing and may run on any thread that owns them at the time.
//
// Sums, differences, products and absolute values are plain expressions;
// the arithmetic helpers below cover the conversions that need care.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "foundation/LibraryRandom.h"
#include "plugin/values/ParameterMath.h"

/** A latch copy that no input takes, so that the first run after model initialisation always acts. */
inline constexpr float kNotYetSeen = -1234.1234130859375f;

// ---- arithmetic --------------------------------------------------------------

/** `value` limited to lo..hi (NaN gives lo). */
inline float clampValue(float value, float lo, float hi) {
  if (!(value >= lo)) return lo;
  return value > hi ? hi : value;
}

/**
 * An index into `count` entries (count 1 or more): `value` truncated towards
 * zero and held to 0..count − 1 at both ends; NaN counts as 0.
 */
inline int clampIndex(double value, int count) {
  const int32_t index = truncToInt(value);
  if (index < 0 || count <= 0) return 0;
  return index >= count ? count - 1 : index;
}

/**
 * Unsigned modulo of whole numbers: trunc(`value`) mod trunc(`modulus`), both
 * taken as unsigned 32-bit words (so a negative value wraps the way the
 * engine counts). A modulus of 0 gives 0.
 */
inline float unsignedModulo(double value, double modulus) {
  const auto divisor = static_cast<uint32_t>(truncToInt(modulus));
  if (divisor == 0) return 0.0f;
  return static_cast<float>(static_cast<uint32_t>(truncToInt(value)) % divisor);
}

// ---- select ------------------------------------------------------------------

/** `whenAbove` while `control` is above 0, else `otherwise`. */
inline float selectAbove(float control, float whenAbove, float otherwise) {
  return control > 0.0f ? whenAbove : otherwise;
}

/** `whenZero` while `control` equals 0, else `otherwise`. */
inline float selectZero(float control, float whenZero, float otherwise) {
  return control == 0.0f ? whenZero : otherwise;
}

// ---- latches -----------------------------------------------------------------

/** Acts when its input differs from the copy taken at its previous run. */
class ChangeLatch {
 public:
  /** `initial` is the copy the first run compares with (kNotYetSeen: the first run always acts). */
  explicit ChangeLatch(float initial = 0.0f) : copy(initial) {}

  /** True when `in` differs from the copy; the copy then takes `in`. */
  bool changed(float in) {
    if (in == copy) return false;
    copy = in;
    return true;
  }

  float copy;  ///< the input seen at the previous run
};

/** A change latch that acts only when the new value is above 0. */
class RiseLatch {
 public:
  explicit RiseLatch(float initial = 0.0f) : latch_(initial) {}

  /** True when `in` differs from the copy and is above 0; the copy takes every change. */
  bool rose(float in) { return latch_.changed(in) && in > 0.0f; }

  /** The input seen at the previous run. */
  float copy() const { return latch_.copy; }

 private:
  ChangeLatch latch_;
};

// ---- accumulator -------------------------------------------------------------

/** How an accumulator comes back from its bound. */
enum class AccumulatorWrap {
  kToZero,         ///< the value returns to 0
  kSubtractBound,  ///< the bound is subtracted once (the excess is kept)
};

/**
 * out += increment each run; at the bound or beyond it wraps, and it restarts
 * at 0 when the reset input rises (after the step of that run). Bounds in use:
 * 32000, 2, 4, 8, 32 and loop lengths. T is float or double.
 */
template <typename T>
class Accumulator {
 public:
  explicit Accumulator(AccumulatorWrap wrap = AccumulatorWrap::kToZero, float resetInitial = 0.0f)
      : wrap_(wrap), reset_(resetInitial) {}

  /** One run without a reset input. */
  T advance(T increment, T bound) {
    value += increment;
    if (value >= bound) value = wrap_ == AccumulatorWrap::kToZero ? T(0) : value - bound;
    return value;
  }

  /** One run: advance, then restart at 0 when `reset` rose since the previous run. */
  T run(T increment, T bound, float reset) {
    advance(increment, bound);
    if (reset_.rose(reset)) value = T(0);
    return value;
  }

  T value = T(0);  ///< the accumulated output

 private:
  AccumulatorWrap wrap_;
  RiseLatch reset_;
};

// ---- toggle ------------------------------------------------------------------

/** Flips between two constants on every rise of its input (1/0, 4/3, 1/0.98, 1/0.5). */
class Toggle {
 public:
  /** Starts at `initial`; the first rise gives `other`. */
  Toggle(float initial, float other) : value(initial), other_(other) {}

  /** One run; answers the (possibly flipped) output. */
  float run(float in) {
    if (rise_.rose(in)) {
      const float previous = value;
      value = other_;
      other_ = previous;
    }
    return value;
  }

  float value;  ///< the current output

 private:
  float other_;
  RiseLatch rise_;
};

// ---- random ------------------------------------------------------------------

/**
 * A Park-Miller generator with a state of its own: state = state · 16807 mod
 * 2147483647 on the product's low 32 bits taken as a signed word (the
 * remainder keeps its sign), value = state · 4.656613e-10, in (−1, 1).
 */
class ParkMillerRandom {
 public:
  explicit ParkMillerRandom(int32_t seed) : state(seed) {}

  /** Steps the state and answers the new value. */
  float next() {
    state = parkMillerStep(state);
    return parkMillerBipolar(state);
  }

  int32_t state;  ///< the generator's state
};

// ---- table lookup and lane read ----------------------------------------------

/**
 * A fixed list of pointers to values (menu choices such as resolutions,
 * playback modes, octave shifts): a lookup reads the float that entry
 * trunc(index + 1e-7) points at, the entry held to the list at both ends.
 */
template <size_t N>
class PointerTable {
 public:
  static_assert(N > 0, "a lookup table needs at least one entry");

  /** The float of entry trunc(`index` + 1e-7), clamped to 0..N − 1 (NaN: entry 0); 0 for an unset entry. */
  float read(float index) const {
    const float* entry = entries[static_cast<size_t>(clampIndex(index + 1e-7f, static_cast<int>(N)))];
    return entry != nullptr ? *entry : 0.0f;
  }

  std::array<const float*, N> entries{};  ///< set once by the model initialisation
};

/** The value of a lane row of `stepCount` steps at `step` (truncated, held to the row at both ends; NaN: step 0). */
inline float laneRead(const float* row, int stepCount, double step) {
  if (row == nullptr || stepCount <= 0) return 0.0f;
  return row[clampIndex(step, stepCount)];
}
