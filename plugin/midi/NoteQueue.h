#pragma once
// The note queue: the note-ons and note-offs that the step evaluation
// schedules, kept as a list ordered by time in which every entry holds its
// distance in samples from the entry before it. Once per control tick the
// engine moves the queue on by the tick length and hands the entries that
// became due to the voices and to the MIDI output.
//
// All entries come from a fixed pool of 256; the queue allocates nothing
// after construction.

#include <array>
#include <cstdint>

/**
 * One scheduled event. `status` is 0x90 plus the channel; a velocity of 0
 * makes it a note-off. `delta` counts samples from the previous entry's
 * time (or from now, for the first entry).
 */
struct NoteQueueEntry {
  uint8_t status = 0;
  uint8_t note = 0;                ///< 0..127
  uint8_t velocity = 0;            ///< 1..127 for a note-on, 0 for a note-off
  uint32_t delta = 0xFFFFFFFFu;    ///< samples after the previous entry
  NoteQueueEntry* next = nullptr;  ///< following entry, null at the end

  /** Links this entry in directly behind `previous`. */
  void linkBehind(NoteQueueEntry& previous) {
    next = previous.next;
    previous.next = this;
  }
};

/**
 * Time-ordered queue of pending note events over a pool of 256 entries.
 * Entries of equal time keep their insertion order. Audio thread only (the
 * engine block); no lock, no allocation.
 */
class NoteQueue {
 public:
  static constexpr uint32_t kPoolSize = 256;
  /** MIDI status of a note-on on channel 1. */
  static constexpr uint8_t kNoteOnStatus = 0x90;

  /** Every pool entry fresh, nothing pending. */
  NoteQueue();
  NoteQueue(const NoteQueue&) = delete;
  NoteQueue& operator=(const NoteQueue&) = delete;

  /**
   * Schedules a note-on of `note` with `velocity` due now and its note-off
   * `length` samples later, both with status 0x90 | (`channel` & 15). The
   * note-on goes behind every entry already due now. A sounding note (its
   * note-off is the note's first entry) is first switched off directly before
   * the new note-on; a note still waiting to start is replaced with all its
   * entries. When the pool has no room for the whole note, nothing changes
   * and the note is dropped. `time` must be 0, the one value the engine uses.
   */
  void insertNote(uint32_t time, int note, int velocity, uint32_t length, int channel);

  /**
   * Moves the queue `frames` samples on. True when an entry's remaining
   * distance ran out on the way; an entry that reaches 0 exactly at the end,
   * with nothing due before it, waits for the next call.
   */
  bool advance(uint32_t frames);

  /** Unlinks and returns the first entry when it is due (distance 0), else null. The entry stays readable until the next insert. */
  NoteQueueEntry* popDue();

  /**
   * Takes a free pool entry, searching from slot `allocCount` mod 256 on, and
   * fills it as {0x90, `note`, `velocity`, `delta`, no next}; it counts as
   * taken until it leaves the list. Null when every entry is taken. Does not
   * link the entry.
   */
  NoteQueueEntry* allocateEntry(uint32_t delta, int note, int velocity);

  /** First entry of the list; null when the queue is empty. */
  const NoteQueueEntry* head() const { return head_; }
  /** Allocation counter: the search for the next entry starts at this slot (mod 256). */
  uint32_t allocCount() const { return allocCount_; }
  /** Entries taken from the pool and not yet handed out or removed, 0..256. */
  uint32_t pendingCount() const { return takenCount_; }

 private:
  uint32_t slotOf(const NoteQueueEntry* entry) const;
  void release(NoteQueueEntry* entry);
  void restartWithNote(int note, int velocity, uint32_t length, uint8_t status);
  /** Unlinks `entry` (behind `previous`, null for the head); its successor takes over its distance. */
  void removeEntry(NoteQueueEntry* previous, NoteQueueEntry* entry);
  /** Links `entry` behind `previous`, or in front of the list when `previous` is null. */
  void linkAfter(NoteQueueEntry* previous, NoteQueueEntry* entry);
  NoteQueueEntry* takeEntry(uint32_t delta, int note, int velocity, uint8_t status);

  std::array<NoteQueueEntry, kPoolSize> pool_{};
  std::array<bool, kPoolSize> taken_{};
  uint32_t takenCount_ = 0;
  uint32_t allocCount_ = 0;
  NoteQueueEntry* head_ = nullptr;
};
