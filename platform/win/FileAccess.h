#pragma once
// Stand-in for the runtime's whole-file reads and writes, made safe: a read
// succeeds only when it got every byte asked for, and a write replaces the
// target only once the new content is completely on disk, so a failed write
// keeps the old file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace win {

/**
 * Reads the first `size` bytes of the plain file `path` into `buffer`.
 * True only when all `size` bytes were read; on a short file the bytes read
 * so far are in `buffer` and the answer is false. Pipes and devices are
 * refused without waiting on them. Any thread.
 */
bool readFileExactly(const std::string& path, void* buffer, std::size_t size);

/**
 * The length in bytes of the plain file `path` (a link is followed to the
 * file it names); nothing when it is missing or no plain file. Any thread.
 */
std::optional<std::uint64_t> plainFileSize(const std::string& path);

/**
 * Writes `size` bytes to `path`: into a temporary file beside it first, which
 * is flushed, closed and then renamed over the target (a link is followed to
 * the file it names; an existing file keeps its permissions). False, with the
 * old file untouched, when any step fails (missing folder, full disk, ...).
 * Any thread.
 */
bool writeFileReplacing(const std::string& path, const void* data, std::size_t size);

/**
 * A new file written through a buffered stream ("wb") into a temporary file
 * beside `path`, which takes the target's place only on `commit` (a link is
 * followed to the file it names; an existing file keeps its permissions).
 * Destroyed without a successful commit, it removes the temporary file and
 * the target stays as it was. For writers that seek back (length fields).
 * One thread at a time; any thread but the audio thread.
 */
class ReplacingFile {
 public:
  /** Creates the temporary file; `stream()` is null when that failed (missing folder, no rights; see `error()`). */
  explicit ReplacingFile(const std::string& path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  /** The open stream of the temporary file, null when none was created or it was committed or abandoned. */
  std::FILE* stream() const { return stream_; }

  /**
   * Flushes, syncs and closes the stream; the temporary file waits for
   * `commit` (or goes with `abandon` or the destructor). True only when
   * every step succeeded; otherwise the temporary file is removed.
   */
  bool finish();

  /**
   * `finish` unless done, then renames the temporary file over the target.
   * True only when every step succeeded; otherwise the temporary file is
   * removed and the old target kept.
   */
  bool commit();

  /** Closes and removes the temporary file; the target stays as it was. */
  void abandon();

  /** The system's error number of the step that failed (0 while none did). */
  int error() const { return error_; }

 private:
  bool fail();

  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  bool pending_ = false;  // the temporary file exists and has not been renamed
  int error_ = 0;
};

}  // namespace win
