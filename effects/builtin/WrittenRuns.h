#pragma once
// A delay line's latest writes as runs of one value each, so that a settled
// delay can tell what a stretch of its line holds without reading it: the
// stretch lies a delay time back, long out of the cache. Writes are counted
// from the start; writes of no one value are kept as runs of unknown
// samples. Real-time safe: a fixed ring of runs, the oldest given up.

#include <bit>
#include <cstdint>

class WrittenRuns {
 public:
  static constexpr uint64_t kCapacity = 32;

  /** Forgets every run (the writes go on being counted): nothing is known of the line. */
  void clear() { first_ = next_; }

  /** `samples` more writes of `value`. */
  void add(float value, uint32_t samples) { push(std::bit_cast<uint32_t>(value), true, samples); }

  /** `samples` more writes of values not recorded. */
  void addUnknown(uint32_t samples) { push(0, false, samples); }

  enum class Answer { held, notHeld, unknown };

  /**
   * Whether each sample written `youngest` to `oldest` writes ago (1 = the
   * latest, youngest ≤ oldest) has the bits of `value`: unknown where the
   * stretch reaches writes of unknown values or older than the runs kept.
   */
  Answer holds(uint32_t youngest, uint32_t oldest, float value) {
    if (first_ == next_ || youngest == 0 || youngest > oldest || oldest > written_) return Answer::unknown;
    const uint64_t from = written_ - oldest;
    const uint64_t to = written_ - youngest;
    // A settled delay's reads move on with its writes: the run they fell in
    // last time, or one of the next, holds them now.
    uint64_t k = cursor_ < first_ || cursor_ >= next_ ? next_ - 1 : cursor_;
    if (run(k).begin > from || run(k).end <= from) {
      while (run(k).begin > from) {
        if (k == first_) return Answer::unknown;
        --k;
      }
      while (run(k).end <= from) ++k;  // the newest run ends at written_, past `from`
      cursor_ = k;
    }
    const Run& found = run(k);
    if (!found.known) return Answer::unknown;
    if (found.bits != std::bit_cast<uint32_t>(value)) return Answer::notHeld;
    if (to < found.end) return Answer::held;
    // Known runs side by side hold other values: past this one the stretch is not all `value`.
    return run(k + 1).known ? Answer::notHeld : Answer::unknown;
  }

  /** Whether the latest `samples` writes all had the bits of `value`. */
  bool latestHold(float value, uint32_t samples) const {
    if (first_ == next_) return false;
    const Run& newest = run(next_ - 1);
    return newest.known && newest.bits == std::bit_cast<uint32_t>(value) && newest.end - newest.begin >= samples;
  }

 private:
  struct Run {
    uint64_t begin;  ///< the count of writes before its first one
    uint64_t end;    ///< and after its last one
    uint32_t bits;
    bool known;
  };

  Run& run(uint64_t k) { return runs_[k % kCapacity]; }
  const Run& run(uint64_t k) const { return runs_[k % kCapacity]; }

  void push(uint32_t bits, bool known, uint32_t samples) {
    if (samples == 0) return;
    const uint64_t begin = written_;
    written_ += samples;
    if (first_ != next_) {
      Run& newest = run(next_ - 1);
      if (newest.known == known && (!known || newest.bits == bits)) {
        newest.end = written_;
        return;
      }
    }
    run(next_) = Run{begin, written_, bits, known};
    ++next_;
    if (next_ - first_ > kCapacity) first_ = next_ - kCapacity;
  }

  Run runs_[kCapacity] = {};
  uint64_t written_ = 0;  ///< writes so far
  uint64_t first_ = 0;    ///< the oldest run kept
  uint64_t next_ = 0;     ///< the run after the newest
  uint64_t cursor_ = 0;   ///< where the last question found its stretch
};
