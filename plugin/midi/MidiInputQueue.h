#pragma once
// The plug-in's pending MIDI input: the host delivers a block's events before
// the block, they are translated into input records here and wait, in
// arrival order, until the engine's control tick finds them due and applies
// them.
//
// The records live in a ring reserved at construction, so nothing on the
// audio thread ever allocates. A host that floods the plug-in with
// controllers cannot push notes out: from three-quarters full only note
// records (note-on, note-off, all-notes-off) are still taken, and those only
// until the ring is full.

#include <atomic>
#include <cstdint>
#include <memory>

#include "plugin/midi/MidiEventRecord.h"

struct VstEvents;

/**
 * Queue of pending input records. Built and destroyed off the audio thread;
 * every other call comes from the audio thread (the host's event delivery
 * between blocks and the engine's control tick), so the queue has no guard.
 */
class MidiInputQueue {
 public:
  /** Records the ring holds. */
  static constexpr int32_t kCapacity = 4096;
  /** From this many pending records on, only note records are taken. */
  static constexpr int32_t kNotesOnlyFill = kCapacity / 4 * 3;

  /** Reserves the ring; throws std::bad_alloc when memory runs out. */
  MidiInputQueue();
  ~MidiInputQueue();
  MidiInputQueue(const MidiInputQueue&) = delete;
  MidiInputQueue& operator=(const MidiInputQueue&) = delete;

  /**
   * Translates each MIDI event of `events` into a record and queues it.
   * Skipped: null entries, events that are not MIDI, polyphonic aftertouch,
   * system messages and stray data bytes. While `modelEditing` is set,
   * controllers (except all-notes-off on channel 1), channel aftertouch and
   * program changes are dropped; program changes also whenever
   * `ignoreProgramChange` is not exactly 0.0. Both flags are read once per
   * event. A null list queues nothing. Answers 1 always.
   */
  int processEvents(const VstEvents* events, const std::atomic<bool>& modelEditing,
                    const std::atomic<float>& ignoreProgramChange);

  /**
   * Appends `record` unless the ring's fill rule refuses it (see the class
   * comment); true when it was queued. Refusals are counted.
   */
  bool append(const MidiEventRecord& record);

  /**
   * Ages the first record by `frames` samples (the control tick's length,
   * above 0; other values change nothing); the records behind it wait
   * unaged. Saturates instead of wrapping below the smallest delta.
   */
  void ageFirstRecord(int32_t frames);

  /**
   * When the first record is due (delta 0 or less), copies it to `out`,
   * removes it and answers true; otherwise leaves `out` alone and answers
   * false. Only the first record counts, even when one behind it is overdue.
   */
  bool popDueRecord(MidiEventRecord& out);

  /**
   * Cancels the first queued note-on of `note` (its code becomes -1, so it
   * is ignored when applied): a note-off that finds its note not yet held.
   * True when one was found.
   */
  bool cancelQueuedNoteOn(int32_t note);

  /** Records waiting, 0..kCapacity. */
  int32_t size() const { return count_; }
  /** True when no record waits. */
  bool empty() const { return count_ == 0; }
  /** The `index`-th waiting record from the front; `index` must be below size(). */
  const MidiEventRecord& recordAt(int32_t index) const { return ring_[slot(index)]; }
  /** Records refused because the ring was too full, since construction. */
  uint64_t refusedCount() const { return refused_; }

 private:
  static bool isNoteRecord(int32_t code);
  /** The internal code of one MIDI message, or kNone when it is not queued. */
  static int32_t codeFor(int32_t status, int32_t data1, int32_t data2, const std::atomic<bool>& modelEditing,
                         const std::atomic<float>& ignoreProgramChange);
  int32_t slot(int32_t index) const { return (head_ + index) & (kCapacity - 1); }

  std::unique_ptr<MidiEventRecord[]> ring_;
  int32_t head_ = 0;
  int32_t count_ = 0;
  uint64_t refused_ = 0;
};
