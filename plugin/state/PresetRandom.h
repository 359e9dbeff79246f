#pragma once
// The draws of the random preset: the library's 15-bit generator, seeded
// from the clock once, at an instance's first draw (seeding at every call
// would give the same preset twice within one second).

#include <cstdint>

/** The random preset's generator. User-interface thread. */
class PresetRandom {
 public:
  /** Seconds of the clock that seeds the generator. */
  using Clock = std::uint32_t (*)();

  /** The current time in whole seconds. */
  static std::uint32_t secondsNow();

  /** The next value, 0..32767; the first call seeds the generator from `clock`. */
  int next();

  /** Where the seed comes from; tests set a fixed one. */
  Clock clock = secondsNow;

 private:
  bool seeded_ = false;
};
