#pragma once
// The name of a bank's current preset, shared by the audio thread (a MIDI
// program change renames the preset it loads) and the host's and editor's
// threads (program names, state writes and reads, preset loads and saves).
//
// The cell holds two slots of fixed capacity. The audio thread writes only
// its own slot, the other threads write the second one, serialised among
// themselves by a mutex the audio thread never takes. Each write draws a
// stamp from the cell's counter; a read answers the text of the slot with
// the newer stamp. Each slot is a sequence lock over atomic words, so a read
// never sees half a write: it retries while one is in progress.
//
// A name longer than the capacity keeps its first kCapacity bytes. No file
// base name comes near it (at most 255 bytes), so every name a state or
// preset file carries is read and written back byte for byte.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

/** One preset name, written from the audio thread or from the user-interface side. */
class PresetNameCell {
 public:
  /** Bytes a name keeps; longer names keep this many from their start. */
  static constexpr std::size_t kCapacity = 1024;

  /** The empty name. */
  PresetNameCell() = default;
  /** A cell holding `name`, written as from the user-interface side. */
  PresetNameCell(std::string_view name);  // NOLINT(google-explicit-constructor): cells read like strings
  PresetNameCell(const char* name) : PresetNameCell(std::string_view(name)) {}  // NOLINT(google-explicit-constructor)
  PresetNameCell(const std::string& name) : PresetNameCell(std::string_view(name)) {}  // NOLINT(google-explicit-constructor)
  /** A cell holding `other`'s current name. */
  PresetNameCell(const PresetNameCell& other);

  /** Sets the name from the host's or editor's threads (any number of them); never from the audio thread. */
  PresetNameCell& operator=(std::string_view name);
  PresetNameCell& operator=(const char* name) { return *this = std::string_view(name); }
  PresetNameCell& operator=(const std::string& name) { return *this = std::string_view(name); }
  /** Takes `other`'s current name, as a user-interface write. */
  PresetNameCell& operator=(const PresetNameCell& other);

  /** Sets the name from the audio thread (one writer only): allocates nothing, locks nothing. */
  void setFromAudioThread(std::string_view name) noexcept;

  /** The name last written on either side. Any thread but the audio thread (it allocates). */
  std::string get() const;

  friend bool operator==(const PresetNameCell& cell, std::string_view name) { return cell.get() == name; }
  // A template, so that a text beside a cell compares as text rather than as a converted cell.
  template <std::same_as<PresetNameCell> Cell>
  friend bool operator==(const Cell& a, const Cell& b) {
    return a.get() == b.get();
  }
  friend std::ostream& operator<<(std::ostream& out, const PresetNameCell& cell);

 private:
  /** One writer's text under a sequence lock: odd `sequence` while a write runs. */
  struct Slot {
    static constexpr std::size_t kWords = kCapacity / sizeof(uint64_t);
    std::atomic<uint32_t> sequence{0};
    std::atomic<uint64_t> stamp{0};
    std::atomic<uint32_t> length{0};
    std::atomic<uint64_t> words[kWords]{};

    void write(std::string_view text, uint64_t newStamp) noexcept;
    /** Copies the text into `out` (kCapacity bytes) whole; answers its stamp and sets `bytes`. */
    uint64_t read(char* out, std::size_t& bytes) const noexcept;
  };

  std::atomic<uint64_t> stamps_{0};
  Slot audioSlot_;
  Slot userSlot_;
  std::mutex userWriters_;
};
