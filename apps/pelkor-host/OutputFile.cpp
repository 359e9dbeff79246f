#include "apps/pelkor-host/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelkor_host {

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, std::string& failure) {
  failure.clear();
  if (path == "-") return std::unique_ptr<OutputFile>(new OutputFile(path, nullptr, STDOUT_FILENO, false));
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    // A FIFO opens when its reader does; a folder is refused here.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
      failure = std::strerror(errno);
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, nullptr, descriptor, true));
  }
  auto replacing = std::make_unique<win::ReplacingFile>(path);
  if (replacing->stream() == nullptr) {
    failure = std::strerror(replacing->error());
    return nullptr;
  }
  const int descriptor = ::fileno(replacing->stream());
  return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(replacing), descriptor, false));
}

OutputFile::OutputFile(std::string path, std::unique_ptr<win::ReplacingFile> replacing, int descriptor,
                       bool ownsDescriptor)
    : path_(std::move(path)), replacing_(std::move(replacing)), descriptor_(descriptor), ownsDescriptor_(ownsDescriptor) {}

OutputFile::~OutputFile() {
  if (ownsDescriptor_ && descriptor_ >= 0) ::close(descriptor_);
}

int OutputFile::descriptor() const { return descriptor_; }

std::FILE* OutputFile::stream() const { return replacing_ != nullptr ? replacing_->stream() : nullptr; }

void OutputFile::fail(int error) {
  if (failure_.empty()) failure_ = std::strerror(error);
}

bool OutputFile::write(const void* bytes, std::size_t size) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t written = ::write(descriptor_, at, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      fail(written < 0 ? errno : EIO);
      return false;
    }
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool OutputFile::finish() {
  if (!failure_.empty()) return false;
  if (replacing_ != nullptr) {
    if (!replacing_->finish()) fail(replacing_->error());
  } else if (ownsDescriptor_) {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) fail(errno);
  }
  return failure_.empty();
}

bool OutputFile::commit() {
  if (!failure_.empty()) return false;
  if (replacing_ != nullptr && !replacing_->commit()) fail(replacing_->error());
  return failure_.empty();
}

}  // namespace pelkor_host
