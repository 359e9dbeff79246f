#pragma once
// The small file holder behind the file-backed chunk of the sample library:
// one open buffered stream, owned, closed before every new open and on
// destruction.

#include <cstdio>

/** One owned file stream (or none). Used by one thread at a time, never the audio thread. */
class HvStreamableFile {
 public:
  /** A holder without a stream. */
  HvStreamableFile() = default;
  /** Closes an open stream. */
  virtual ~HvStreamableFile();
  HvStreamableFile(const HvStreamableFile&) = delete;
  HvStreamableFile& operator=(const HvStreamableFile&) = delete;

  /** Closes an open stream, then opens `path` for reading ("rb"); a null path or one of fewer than 2 characters is refused. True when open. */
  bool openForReading(const char* path);
  /** The same for writing ("w+b": created, or emptied when it exists). */
  bool openForWriting(const char* path);
  /** Closes the stream when one is open; answers whether the close succeeded (true without a stream). */
  bool close();
  /** True while a stream is open. */
  bool isOpen() const { return file != nullptr; }

  /** The open stream, null when none. */
  std::FILE* file = nullptr;

 private:
  bool open(const char* path, const char* mode);
};
