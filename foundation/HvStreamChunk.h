#pragma once
// The file-backed chunk of the sample library: an HvChunk whose items go
// straight to a file stream instead of into words in memory. Only its
// integer write and its rewind exist so far; the sample library adds the
// other items.

#include <cstdint>

#include "foundation/HvChunk.h"
#include "foundation/HvStreamableFile.h"

/** A chunk writing to its own file stream. One thread at a time, never the audio thread. */
class HvStreamChunk : public HvChunk, public HvStreamableFile {
 public:
  /** A chunk without a stream (open one with openForWriting or openForReading). */
  HvStreamChunk() = default;

  /**
   * Writes the integer's 4 bytes (little-endian, one item of 4 bytes) to the
   * stream and advances the cursor one word; in the counting pass only the
   * cursor moves. Without a stream, or when the write fails, the write-failed
   * flag is raised.
   */
  void writeInt(int32_t value) override;

  /** Puts the stream back to its first byte and the cursor to word 0; false without a stream or when the stream cannot seek. */
  bool rewind();

  /** True once a write could not go to the stream (sticky). */
  bool hasWriteFailed() const { return writeFailed_; }

 private:
  bool writeFailed_ = false;
};
