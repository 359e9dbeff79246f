#pragma once
// Reading and writing the plug-in's own chunk files (presets and controller
// maps): the five-word header first, then the payload. A file is read only
// when it is whole by its header: word 0 from 5 up to the words the file
// holds, and the file no larger than 64 MiB, so a damaged or hostile file
// never makes the reader take memory it cannot fill or read past its end.

#include <cstdint>

#include "foundation/HvChunk.h"

/** Largest preset or controller-map file the plug-in reads: the chunk loader's 64 MiB. */
inline constexpr std::uint64_t kMaxChunkFileBytes = HvChunk::kMaxFileBytes;

/** What `readChunkFile` found. */
enum class ChunkFileRead {
  kLoaded,        ///< the chunk holds the file's words, cursor at word 5
  kRefused,       ///< missing, short, too large, another magic or a broken length: nothing changed
  kNewerVersion,  ///< written by a newer chunk-format version: nothing changed, the caller tells the user
};

/**
 * Reads the chunk file `path` into `chunk` (which is replaced only on
 * kLoaded). Another magic shows "\t This is no valid <product> format!";
 * every other refusal is silent. User-interface thread (file access).
 */
ChunkFileRead readChunkFile(const char* path, HvChunk& chunk);

/** Writes the stored image of `chunk` (header word 0 × 4 bytes) to `path` through a temporary file renamed over it; false (old file kept) on any failure. User-interface thread. */
bool writeChunkFile(const char* path, const HvChunk& chunk);
