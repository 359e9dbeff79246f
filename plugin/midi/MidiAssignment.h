#pragma once
// MIDI-learn bindings: one binding {tag, sub} names the control a controller
// (or channel aftertouch) drives and the sub-element within it (a lane step,
// a track). The plug-in keeps one ordered list of them per controller number
// and one for channel aftertouch.
//
// A list is shared by the audio thread, which applies it and appends learnt
// bindings, and the user-interface side, which edits, saves and loads it.
// Every edit of the user-interface side runs while the engine is held off
// (EngineWriterGuard), so the audio thread never meets a change in the middle
// of a walk, and never waits. The audio thread's own appends go into capacity
// reserved beforehand (a full list refuses them) and publish the new count
// after the entry, so readers on other threads read the count first and see
// only whole entries.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

/** One binding: the parameter index of the control and the sub-element within it. */
struct MidiAssignment {
  int16_t tag = 0;  ///< the bound control's parameter index (0..585)
  int16_t sub = 0;  ///< the sub-element the editor gave the armed control; 0 for a binding chosen by number

  friend bool operator==(const MidiAssignment&, const MidiAssignment&) = default;

  /** The binding as one 32-bit word: tag in the low half, sub in the high half. */
  constexpr uint32_t packed() const {
    return static_cast<uint16_t>(tag) | (static_cast<uint32_t>(static_cast<uint16_t>(sub)) << 16);
  }
  /** The binding of a word made by `packed`. */
  static constexpr MidiAssignment unpack(uint32_t word) {
    return {static_cast<int16_t>(static_cast<uint16_t>(word & 0xFFFFu)),
            static_cast<int16_t>(static_cast<uint16_t>(word >> 16))};
  }
};

/**
 * One ordered list of bindings (the same binding may appear twice). Readers
 * on any thread use `size` and `at`; `tryAppend` and `clear` never allocate
 * or free and may run on the audio thread; every other change may allocate
 * and runs on the user-interface side while the engine is held off.
 */
class MidiAssignmentList {
 public:
  /** Free entries every list keeps for the audio thread's appends. */
  static constexpr int32_t kReservedEntries = 32;

  /** An empty list with kReservedEntries of capacity. */
  MidiAssignmentList();
  MidiAssignmentList(const MidiAssignmentList&) = delete;
  MidiAssignmentList& operator=(const MidiAssignmentList&) = delete;

  /** The published number of entries. Any thread. */
  int32_t size() const { return count_.load(std::memory_order_acquire); }
  /** True when the list holds nothing. Any thread. */
  bool empty() const { return size() == 0; }
  /** Entry `index` (0 .. size − 1; any other index gives {0, 0}). Any thread. */
  MidiAssignment at(int32_t index) const;
  /** Entries the list can hold without allocating. */
  int32_t capacity() const { return capacity_; }

  /** Appends without allocating; false (nothing changed) when the list is full. Audio thread too. */
  bool tryAppend(MidiAssignment entry) noexcept;
  /** Empties the list, keeping its capacity. Audio thread too. */
  void clear() noexcept;

  /** Appends, growing when needed, and keeps at least one entry free. User-interface side, engine held off. */
  void append(MidiAssignment entry);
  /** Makes room for `entries` in total plus kReservedEntries free ones. User-interface side, engine held off (or before it runs). */
  void reserve(int32_t entries);
  /** Removes every entry for which `remove(entry)` is true, keeping the order of the others; answers how many went. Engine held off. */
  template <typename Predicate>
  int32_t removeIf(Predicate remove);
  /** Exchanges the contents of two lists (no allocation). Engine held off. */
  void swap(MidiAssignmentList& other) noexcept;

 private:
  std::unique_ptr<std::atomic<uint32_t>[]> entries_;
  int32_t capacity_ = 0;
  std::atomic<int32_t> count_{0};
};

template <typename Predicate>
int32_t MidiAssignmentList::removeIf(Predicate remove) {
  const int32_t count = size();
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t word = entries_[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
    if (remove(MidiAssignment::unpack(word))) continue;
    entries_[static_cast<std::size_t>(kept++)].store(word, std::memory_order_relaxed);
  }
  count_.store(kept, std::memory_order_release);
  return count - kept;
}

/** Number of controller lists: one per MIDI controller number 0..127. */
inline constexpr int kControllerCount = 128;

/** The 128 controller lists, controller 0 first. */
using ControllerAssignmentLists = std::array<MidiAssignmentList, kControllerCount>;
