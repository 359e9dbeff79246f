#pragma once
// One output of a render (WAV, MIDI file, session chunk). A path that names
// a plain file, or nothing yet, is written into a temporary file beside it,
// which takes its place only when the whole run has succeeded; a path that
// names something else that exists (a FIFO, a device such as /dev/null) is
// written in place, never replaced; "-" is standard output. Every failure
// carries the system's reason.

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/win/FileAccess.h"

namespace pelkor_host {

class OutputFile {
 public:
  /** Opens `path` for writing (see above); `failure` gets "reason" when it cannot be opened, and the answer is null. */
  static std::unique_ptr<OutputFile> open(const std::string& path, std::string& failure);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /** The path as typed ("-" for standard output). */
  const std::string& path() const { return path_; }
  /** True for a temporary plain file, which may be read back and seeked in; false for a stream written in place. */
  bool seekable() const { return replacing_ != nullptr; }
  /** The file's descriptor. */
  int descriptor() const;
  /** The temporary file's stream (seekable outputs only; null otherwise). */
  std::FILE* stream() const;

  /** Writes all `size` bytes at the descriptor's position; false with `failure()` set when it cannot. */
  bool write(const void* bytes, std::size_t size);

  /** Flushes and closes; for a temporary file also syncs it. False with `failure()` set. */
  bool finish();
  /** Renames the finished temporary file over the target (nothing to do in place). False with `failure()` set. */
  bool commit();

  /** Why the last step failed: the system's text ("No such file or directory"). */
  const std::string& failure() const { return failure_; }
  /** Records a failure found by a writer of this file (the system's reason of errno `error`, or `text`). */
  void fail(int error);

 private:
  OutputFile(std::string path, std::unique_ptr<win::ReplacingFile> replacing, int descriptor, bool ownsDescriptor);

  std::string path_;
  std::unique_ptr<win::ReplacingFile> replacing_;
  int descriptor_ = -1;
  bool ownsDescriptor_ = false;
  std::string failure_;
};

}  // namespace pelkor_host
