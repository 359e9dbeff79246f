#pragma once
// A buffer of a given size fenced by guard bytes on both sides, for handing
// to code that must not write past what it was given. The usable bytes start
// filled with a non-zero pattern, so a missing terminator shows too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class GuardedBuffer {
 public:
  /** Guard bytes on each side. */
  static constexpr std::size_t kGuardBytes = 32;
  /** The guards' byte. */
  static constexpr std::uint8_t kGuardByte = 0xA5;
  /** The usable bytes' starting content. */
  static constexpr std::uint8_t kFillByte = 0xCC;

  /** A buffer of `size` usable bytes. */
  explicit GuardedBuffer(std::size_t size);

  /** The first usable byte. */
  char* data() { return reinterpret_cast<char*>(bytes_.data() + kGuardBytes); }
  const char* data() const { return reinterpret_cast<const char*>(bytes_.data() + kGuardBytes); }
  std::size_t size() const { return size_; }

  /** Whether every guard byte is untouched. */
  bool guardsIntact() const;
  /** Whether a zero byte lies within the usable bytes. */
  bool terminated() const;
  /** The usable bytes up to the first zero (all of them when there is none). */
  std::string text() const;

 private:
  std::size_t size_;
  std::vector<std::uint8_t> bytes_;
};

/** What a text query through a guarded buffer gave. */
struct TextAnswer {
  std::intptr_t answer = 0;    ///< what the call answered
  std::string text;            ///< the buffer up to its terminator
  bool terminated = false;     ///< a terminator lies within the buffer
  bool guardsIntact = false;   ///< nothing was written outside the buffer
};

}  // namespace testing_support
