#pragma once
// The file-backed chunk of the sample library: an HvChunk whose items go
// straight to a file stream and come straight from it instead of words in
// memory. The bytes in the file are exactly the words a memory chunk would
// hold (little-endian), so a file written here loads as a chunk file and a
// chunk file reads here item by item.
//
// The cursor counts the words moved through the stream since the last
// rewind; the counting pass only moves it. Reads are bounded by the file: a
// read past its end yields 0 (an absent string, zeroed bytes) and raises the
// sticky overrun flag, as the memory chunk does past its words. The word
// buffer of the memory chunk stays empty, and setCursor does not seek; after
// opening another file, rewind starts the cursor and the flag over.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "foundation/HvChunk.h"
#include "foundation/HvStreamableFile.h"

/** A chunk reading and writing its own file stream. One thread at a time, never the audio thread (it does I/O). */
class HvStreamChunk : public HvChunk, public HvStreamableFile {
 public:
  /** A chunk without a stream (open one with openForWriting or openForReading). */
  HvStreamChunk() = default;

  /**
   * Writes the integer's 4 bytes (little-endian, one item of 4 bytes) to the
   * stream and advances the cursor one word; in the counting pass only the
   * cursor moves. Without a stream, or when the write fails, the write-failed
   * flag is raised. The other writes follow the same rule.
   */
  void writeInt(int32_t value) override;
  /** Writes the float's IEEE bits as one word. */
  void writeFloat(float value) override;
  /** Writes the floats one word each, as writeFloat does. */
  void writeFloats(const float* values, int32_t count) override;
  /** Writes the length word and the bytes, zero-padded to whole words; null or "" is the single word 0. */
  void writeString(const char* text) override;
  /** Writes the first 4·(n/4) bytes of `source` (zeros for a null source) as n/4 words; answers n/4. */
  int32_t writeBytes(const void* source, int32_t byteCount) override;

  /** Reads one word as an integer; 0 and the overrun flag when the file ends first. The other word reads build on it. */
  int32_t readInt() override;
  /** Reads the floats one word each, as readFloat does. */
  void readFloats(float* out, int32_t count) override;
  /**
   * Reads a length word L and L bytes, moving past the padding. L = 0 answers
   * absent; a negative L or one beyond the bytes left in the file answers
   * absent, raises the overrun flag and moves to the file's end.
   */
  std::optional<std::string> readString() override;
  /** Reads 4·(n/4) bytes into `destination` as n/4 words; answers n/4. When the file holds fewer: zeroes them, overrun, at the file's end. */
  int32_t readBytes(void* destination, int32_t byteCount) override;
  /** Reads `byteCount` bytes as they are (not whole words; the cursor does not move). A short file zeroes the rest and raises the overrun flag. */
  void readRaw(void* destination, int32_t byteCount) override;
  /** Moves one word back in the stream (not before its start). */
  void stepBack() override;
  /** Reads past `wordCount` words; past the file's end: at its end, overrun. */
  void skipWords(int32_t wordCount) override;

  /**
   * Puts the stream back to its first byte, the cursor to word 0 and clears
   * the overrun flag (the write-failed flag stays); false without a stream
   * or when the stream cannot seek.
   */
  virtual bool rewind();

  /**
   * The two-pass write into the freshly opened stream: a counting pass of
   * `write(*this)`, then a storing pass from the stream's first byte, in which
   * `writeHeader` finds the counted total in the cursor. `write` begins with
   * `writeHeader`. True when every item reached the stream, the storing pass
   * wrote exactly the counted words and the stream was flushed.
   */
  template <typename PayloadWriter>
  bool writeToStream(PayloadWriter&& write);

  /** True once a write could not go to the stream (sticky). */
  bool hasWriteFailed() const { return writeFailed_; }

 protected:
  /** The whole words of the file (0 without a stream). */
  int32_t storedWords() const override;

 private:
  /** Writes `byteCount` bytes (zeros for a null source) outside the counting pass; raises the write-failed flag when they do not all go. */
  void putBytes(const void* source, std::size_t byteCount);
  /** Reads exactly `byteCount` bytes, or zeroes `destination`, moves to the file's end and raises the overrun flag; answers whether they were read. */
  bool takeBytes(void* destination, std::size_t byteCount);
  /** Bytes between the stream's position and the file's end (0 without a stream). */
  int64_t bytesLeft() const;
  /** The stream's position and its file's length in bytes; false without a stream or when it cannot seek. */
  bool positionAndLength(int64_t& position, int64_t& length) const;
  void overrunToEnd();

  bool writeFailed_ = false;
};

template <typename PayloadWriter>
bool HvStreamChunk::writeToStream(PayloadWriter&& write) {
  if (file == nullptr) return false;
  resetForCounting();
  write(*this);
  if (hasOverrun()) return false;
  const int32_t total = cursor();
  if (!rewind()) return false;
  setCursor(total);  // writeHeader stores the counted total and rewinds the cursor
  setCountOnly(false);
  write(*this);
  return !writeFailed_ && !hasOverrun() && cursor() == total && std::fflush(file) == 0;
}
