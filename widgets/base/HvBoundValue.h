#pragma once
// A read-only binding of a widget to an engine value, polled on the
// user-interface thread's idle pass: either a value the audio thread writes
// (an atomic float, read relaxed) or one the user-interface thread itself
// writes (a plain float, such as the display refresh's). Widgets never write
// through it.

#include <atomic>

/** A binding to one float; unbound reads give the fallback. */
class HvBoundValue {
 public:
  HvBoundValue() = default;
  explicit HvBoundValue(const std::atomic<float>* value) : shared_(value) {}
  explicit HvBoundValue(const float* value) : own_(value) {}

  /** Binds a value the audio thread may write (null unbinds). */
  void bind(const std::atomic<float>* value) {
    shared_ = value;
    own_ = nullptr;
  }
  /** Binds a value only the user-interface thread writes (null unbinds). */
  void bind(const float* value) {
    own_ = value;
    shared_ = nullptr;
  }
  void unbind() {
    shared_ = nullptr;
    own_ = nullptr;
  }
  bool isBound() const { return shared_ != nullptr || own_ != nullptr; }

  /** The value now, or `fallback` when unbound. */
  float read(float fallback = 0.0f) const {
    if (shared_ != nullptr) return shared_->load(std::memory_order_relaxed);
    if (own_ != nullptr) return *own_;
    return fallback;
  }

 private:
  const std::atomic<float>* shared_ = nullptr;
  const float* own_ = nullptr;
};
