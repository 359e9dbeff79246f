#include "tests/support/GuardedBuffer.h"

#include <algorithm>
#include <cstring>

namespace testing_support {

GuardedBuffer::GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kGuardBytes, kGuardByte) {
  std::fill_n(bytes_.begin() + kGuardBytes, size_, kFillByte);
}

bool GuardedBuffer::guardsIntact() const {
  const auto isGuard = [](std::uint8_t byte) { return byte == kGuardByte; };
  return std::all_of(bytes_.begin(), bytes_.begin() + kGuardBytes, isGuard) &&
         std::all_of(bytes_.end() - kGuardBytes, bytes_.end(), isGuard);
}

bool GuardedBuffer::terminated() const { return std::memchr(data(), 0, size_) != nullptr; }

std::string GuardedBuffer::text() const {
  const void* end = std::memchr(data(), 0, size_);
  const std::size_t length = end == nullptr ? size_ : static_cast<const char*>(end) - data();
  return std::string(data(), length);
}

}  // namespace testing_support
