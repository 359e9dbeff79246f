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
  if (path.empty()) return;
  target_ = writeTarget(path);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = target_ + ".tmp-" + std::to_string(::getpid()) + "-" +
                 std::to_string(temporaryCounter.fetch_add(1, std::memory_order_relaxed));
    // Mode 0666 under the user's umask, as a plain create would give.
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return;
  }
  if (fd < 0) return;
  FileDescriptor file(fd);
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
    file.close();
    ::unlink(temporary_.c_str());
    return;
  }
  stream_ = ::fdopen(file.get(), "wb");
  if (stream_ == nullptr) {
    file.close();
    ::unlink(temporary_.c_str());
    return;
  }
  file.release();
}

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::commit() {
  if (stream_ == nullptr) return false;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  bool ok = std::fflush(stream) == 0 && std::ferror(stream) == 0;
  ok = ok && ::fsync(::fileno(stream)) == 0;
  // A delayed write error can show only at the close.
  ok = std::fclose(stream) == 0 && ok;
  ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) ::unlink(temporary_.c_str());
  return ok;
}

void ReplacingFile::abandon() {
  if (stream_ == nullptr) return;
  std::fclose(stream_);
  stream_ = nullptr;
  ::unlink(temporary_.c_str());
}

}  // namespace win
