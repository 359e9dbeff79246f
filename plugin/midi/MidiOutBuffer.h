#pragma once
// The engine's MIDI output for one host block: a VST 2 event list of preset
// MIDI records that the block fills (due notes, modulation-track controllers,
// pitch-bend events) and hands to the host at its end. The list, its event
// pointers and its records are one allocation made at construction; the
// records are reused for every block.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/vst/VstEvents.h"

/**
 * A block of `capacity` MIDI events. Built and destroyed off the audio
 * thread; every other call on the audio thread (the engine block), without
 * a lock and without allocating.
 */
class MidiOutBuffer {
 public:
  /** The engine's capacity: 256 events per host block. */
  static constexpr uint32_t kDefaultCapacity = 256;
  /** Highest controller number that `addControllerEvent` turns into a message (130, pitch bend). */
  static constexpr uint8_t kLastController = 130;

  /**
   * Allocates and zeroes the block: the list header, `capacity` + 1 event
   * pointers (pointer i at record i, the last one null) and `capacity`
   * records preset to type MIDI and 32 bytes. Throws std::bad_alloc when
   * memory runs out.
   */
  explicit MidiOutBuffer(uint32_t capacity = kDefaultCapacity);
  ~MidiOutBuffer();
  MidiOutBuffer(const MidiOutBuffer&) = delete;
  MidiOutBuffer& operator=(const MidiOutBuffer&) = delete;

  /** Forgets the events added since the last commit. */
  void clear() { count_ = 0; }

  /**
   * Publishes the events added since the last commit or clear as the list's
   * event count and starts the next block empty. True when the list holds an
   * event (send it), false when it is empty.
   */
  bool commit();

  /** The next record, counted as filled; the caller checks `count()` < `capacity()` first. */
  VstMidiEvent* nextEvent() { return &events_[count_++]; }

  /**
   * Appends the three-byte message {`status` | (`channel` & 15), `data1`,
   * `data2`} at `deltaFrames` samples into the block; dropped without notice
   * when the block is full.
   */
  void addMidiEvent(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2, uint8_t channel);

  /**
   * Appends what a modulation track sends for `controller`: 0..127 a control
   * change with `value`, 128 channel aftertouch, 129 a program change, 130 a
   * pitch bend with `value` as its upper seven bits; above 130 nothing. On
   * channel `channel` & 15, at `deltaFrames`; dropped when the block is full.
   */
  void addControllerEvent(int32_t deltaFrames, uint8_t controller, uint8_t value, uint8_t channel);

  /** The list handed to the host; its count is the one of the last commit. */
  VstEvents* block() { return block_; }
  /** The first of the `capacity()` records. */
  VstMidiEvent* events() { return events_; }
  /** Records in the block. */
  uint32_t capacity() const { return capacity_; }
  /** Records filled since the last commit or clear. */
  uint32_t count() const { return count_; }

 private:
  std::unique_ptr<std::byte[]> storage_;
  VstEvents* block_ = nullptr;
  VstMidiEvent* events_ = nullptr;
  uint32_t capacity_;
  uint32_t count_ = 0;
};
