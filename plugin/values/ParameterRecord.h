#pragma once
// The storage of one scalar parameter of the engine: the normalised value as
// the parameter entry last received it, the parameter in its own units, and
// that value truncated. The parameter entry writes it from any thread (the
// editor, the host, the audio thread) while the others read it, so each field
// is an atomic accessed with relaxed order: a reader sees every field whole,
// and the fields of one record need no order among themselves.

#include <atomic>
#include <cstdint>

/** One scalar parameter; its descriptor points at `normalised`. Any thread. */
struct ParameterRecord {
  std::atomic<float> normalised{0.0f};  ///< as received, by contract 0..1 (nothing clamps it)
  std::atomic<float> value{0.0f};       ///< in the parameter's own units (a note, a choice, a factor)
  std::atomic<int32_t> integer{0};      ///< `value` truncated toward zero

  /** The normalised value last stored. */
  float normalisedValue() const { return normalised.load(std::memory_order_relaxed); }
  /** The derived value. */
  float derivedValue() const { return value.load(std::memory_order_relaxed); }
  /** The derived integer. */
  int32_t integerValue() const { return integer.load(std::memory_order_relaxed); }

  /** Stores the received value. */
  void storeNormalised(float v) { normalised.store(v, std::memory_order_relaxed); }
  /** Stores the derived value and its integer. */
  void storeDerived(float v, int32_t i) {
    value.store(v, std::memory_order_relaxed);
    integer.store(i, std::memory_order_relaxed);
  }
};

static_assert(std::atomic<float>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free,
              "records are written on the audio thread: their fields must be lock-free");
