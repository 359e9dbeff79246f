#pragma once
// One block of VST MIDI events: a VstEvents header with room for `capacity`
// event pointers and, behind it, `capacity` MIDI event records, all in one
// zeroed allocation made at construction. Each record is prepared once
// (MIDI type, 32 bytes, played live); appending changes only its frame
// offset and its first three data bytes. Appends beyond the capacity are
// dropped; commit publishes the count as the header's numEvents.
//
// Owned and used by one thread at a time (the audio thread once built);
// nothing here allocates after construction.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/vst/VstEvents.h"

class VstEventBuffer {
 public:
  /** A buffer of `capacity` events (0 counts as 1). Throws std::bad_alloc when memory runs out. */
  explicit VstEventBuffer(unsigned long capacity = 256);
  ~VstEventBuffer();
  VstEventBuffer(const VstEventBuffer&) = delete;
  VstEventBuffer& operator=(const VstEventBuffer&) = delete;

  /** Appends the first three bytes of `message` at `deltaFrames`; dropped when the buffer is full. */
  void append(const unsigned char* message, long deltaFrames);
  /** numEvents := the events appended since the last commit, count := 0; true when numEvents is not 0. */
  bool commit();
  /** Forgets the events appended since the last commit. */
  void clear() { count_ = 0; }

  /** The header the plug-in reads (holds the last committed events). */
  VstEvents* events() const { return block_; }
  /** Event record `index` (0 to capacity - 1). */
  VstMidiEvent* event(std::size_t index) const { return firstEvent_ + index; }
  std::uint32_t capacity() const { return capacity_; }
  /** Events appended since the last commit. */
  std::uint32_t count() const { return count_; }

 private:
  std::unique_ptr<std::byte[]> storage_;
  VstEvents* block_;
  VstMidiEvent* firstEvent_;
  std::uint32_t capacity_;
  std::uint32_t count_ = 0;
};
