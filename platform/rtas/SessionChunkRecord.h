#pragma once
// A session chunk as the library hands it to a process: the record's bytes
// (size word, 52 header bytes, the data) and, outside them, the room the host
// made for it. The size word is the record's total length in bytes, header
// included, little-endian; header bytes 4 to 7 hold the chunk id (most
// significant character first) and bytes 8 to 55 are zero, so one state
// always gives the same record. The capacity travels with the record, not in
// its bytes.

#include <cstddef>
#include <cstdint>

#include "platform/rtas/RtasTypes.h"

class SessionChunkRecord {
 public:
  /** Bytes before the data: the size word and the 52 header bytes. */
  static constexpr std::size_t kHeaderBytes = 56;

  /**
   * A record over `storage` (at least kHeaderBytes bytes, whatever the
   * capacity) that holds `capacity` bytes: the room made for a save, the
   * bytes held for a restore.
   */
  SessionChunkRecord(std::uint8_t* storage, std::size_t capacity) : bytes_(storage), capacity_(capacity) {}

  /** The size word (bytes 0 to 3). */
  std::uint32_t sizeWord() const {
    return static_cast<std::uint32_t>(bytes_[0]) | (static_cast<std::uint32_t>(bytes_[1]) << 8) |
           (static_cast<std::uint32_t>(bytes_[2]) << 16) | (static_cast<std::uint32_t>(bytes_[3]) << 24);
  }
  void setSizeWord(std::uint32_t size) {
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<std::uint8_t>(size >> (8 * i));
  }

  /** The chunk id of the header (bytes 4 to 7). */
  FourCharCode chunkId() const {
    return (static_cast<FourCharCode>(bytes_[4]) << 24) | (static_cast<FourCharCode>(bytes_[5]) << 16) |
           (static_cast<FourCharCode>(bytes_[6]) << 8) | static_cast<FourCharCode>(bytes_[7]);
  }

  /** The room, header included: the record holds at most this many bytes. */
  std::size_t capacity() const { return capacity_; }
  /** The room for data behind the header (0 when the capacity is the header or less). */
  std::size_t dataCapacity() const { return capacity_ > kHeaderBytes ? capacity_ - kHeaderBytes : 0; }

  /** The record's first byte (the size word). */
  std::uint8_t* bytes() { return bytes_; }
  const std::uint8_t* bytes() const { return bytes_; }
  /** Byte kHeaderBytes: the data. */
  std::uint8_t* data() { return bytes_ + kHeaderBytes; }
  const std::uint8_t* data() const { return bytes_ + kHeaderBytes; }

  /** Writes the stand-in's header: size word `size`, the chunk id, then zeros. */
  void writeHeader(FourCharCode chunkId, std::uint32_t size) {
    setSizeWord(size);
    for (int i = 0; i < 4; ++i) bytes_[4 + i] = static_cast<std::uint8_t>(chunkId >> (24 - 8 * i));
    for (std::size_t i = 8; i < kHeaderBytes; ++i) bytes_[i] = 0;
  }

 private:
  std::uint8_t* bytes_;
  std::size_t capacity_;
};
