#include "platform/win/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/win/FileDescriptor.h"

namespace win {
namespace {

// The file a write to `path` lands in: the target of a link, else `path`.
std::string writeTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (resolved) return resolved.get();
  }
  return path;
}

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

bool readFileExactly(const std::string& path, void* buffer, std::size_t size) {
  if (path.empty() || (buffer == nullptr && size > 0)) return false;
  // Non-blocking open so that a pipe without a writer cannot hang the caller.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return false;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(file.get(), bytes + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::uint64_t> plainFileSize(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool writeFileReplacing(const std::string& path, const void* data, std::size_t size) {
  if (path.empty() || (data == nullptr && size > 0)) return false;
  ReplacingFile file(path);
  if (file.stream() == nullptr) return false;
  if (size > 0 && std::fwrite(data, 1, size, file.stream()) != size) return false;
  return file.commit();
}

ReplacingFile::ReplacingFile(const std::string& path) {
  if (path.empty()) {
    error_ = ENOENT;
    return;
  }
  target_ = writeTarget(path);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = target_ + ".tmp-" + std::to_string(::getpid()) + "-" +
                 std::to_string(temporaryCounter.fetch_add(1, std::memory_order_relaxed));
    // Mode 0666 under the user's umask, as a plain create would give.
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      error_ = errno;
      return;
    }
  }
  if (fd < 0) {
    error_ = EEXIST;
    return;
  }
  FileDescriptor file(fd);
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
    error_ = errno;
    file.close();
    ::unlink(temporary_.c_str());
    return;
  }
  stream_ = ::fdopen(file.get(), "wb");
  if (stream_ == nullptr) {
    error_ = errno;
    file.close();
    ::unlink(temporary_.c_str());
    return;
  }
  file.release();
  pending_ = true;
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::fail() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  abandon();
  return false;
}

bool ReplacingFile::finish() {
  if (stream_ == nullptr) return pending_;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  errno = 0;
  bool ok = std::fflush(stream) == 0 && std::ferror(stream) == 0;
  ok = ok && ::fsync(::fileno(stream)) == 0;
  const int failed = errno;
  // A delayed write error can show only at the close.
  const bool closed = std::fclose(stream) == 0;
  if (!ok) errno = failed;
  if (!ok || !closed) return fail();
  return true;
}

bool ReplacingFile::commit() {
  if (!pending_ || !finish()) return false;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail();
  pending_ = false;
  return true;
}

void ReplacingFile::abandon() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (pending_) ::unlink(temporary_.c_str());
  pending_ = false;
}

}  // namespace win
