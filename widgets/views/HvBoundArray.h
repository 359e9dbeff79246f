#pragma once
// A read-only binding of a widget to an engine array of floats, the array
// form of HvBoundValue: elements of an array the audio thread writes (atomic
// floats, read relaxed) or of one the user-interface thread writes (plain
// floats). Polled on the user-interface thread's idle pass; never written.

#include <atomic>
#include <cstddef>

/** A binding to an array of floats; unbound reads give 0. */
class HvBoundArray {
 public:
  HvBoundArray() = default;
  explicit HvBoundArray(const float* values) : own_(values) {}
  explicit HvBoundArray(const std::atomic<float>* values) : shared_(values) {}

  bool isBound() const { return own_ != nullptr || shared_ != nullptr; }
  /** Element i (the caller keeps i inside the array), 0 when unbound. */
  float read(std::size_t i) const {
    if (shared_ != nullptr) return shared_[i].load(std::memory_order_relaxed);
    if (own_ != nullptr) return own_[i];
    return 0.0f;
  }

 private:
  const float* own_ = nullptr;
  const std::atomic<float>* shared_ = nullptr;
};
