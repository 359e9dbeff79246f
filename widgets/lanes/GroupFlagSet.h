#pragma once
// The page mask of the editor: 128 group bits. A control takes part in
// drawing and input only while the bit of its group number is set, so pages
// and tabs switch by setting and clearing bits. Group n is bit n mod 32 of
// word n / 32.

#include <array>
#include <atomic>
#include <cstdint>

/**
 * 128 group flags in four 32-bit words. Each change is one atomic
 * read-modify-write of one word, so the parameter entry may switch pages on
 * another thread while the user-interface thread tests bits. Group numbers
 * outside 0..127 are ignored (and test false).
 */
class GroupFlagSet {
 public:
  static constexpr int kFlagCount = 128;

  /** All bits clear. */
  GroupFlagSet() = default;
  /** A plain value: copies every word. */
  GroupFlagSet(const GroupFlagSet& other);
  GroupFlagSet& operator=(const GroupFlagSet& other);

  /** Sets bit n (0..127). */
  void setFlag(int n);
  /** Clears bit n (0..127). */
  void clearFlag(int n);
  /** True when bit n (0..127) is set. */
  bool testFlag(int n) const;
  /** setFlag when `on`, else clearFlag. */
  void setFlagState(int n, bool on);
  /** Clears all 128 bits. */
  void clearAll();

  /** One-word form: sets bit n mod 32 of the first word (n ≥ 0). */
  void setFirstWordFlag(int n);
  /** One-word form: clears bit n mod 32 of the first word (n ≥ 0). */
  void clearFirstWordFlag(int n);
  /** One-word form: tests bit n mod 32 of the first word (n ≥ 0). */
  bool testFirstWordFlag(int n) const;
  /** One-word form: replaces the whole first word. */
  void setFirstWord(uint32_t bits);

  /** Word i (0..3) as it stands; 0 outside. */
  uint32_t word(int i) const;

 private:
  std::array<std::atomic<uint32_t>, 4> words_{};
};
