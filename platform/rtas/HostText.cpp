#include "platform/rtas/HostText.h"

#include <algorithm>
#include <vector>

namespace {
constexpr std::size_t kGuardBytes = 64;
constexpr char kGuard = '\x5A';
}  // namespace

HostText readHostText(long maxChars, const std::function<void(char* buffer, long maxChars)>& write) {
  const long limit = std::max(maxChars, 0L);
  const std::size_t room = static_cast<std::size_t>(limit) + 1;
  std::vector<char> buffer(room + kGuardBytes, kGuard);
  std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(room), '\0');
  write(buffer.data(), limit);
  HostText result;
  const auto end = std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(room), '\0');
  result.terminated = end != buffer.begin() + static_cast<std::ptrdiff_t>(room);
  result.text.assign(buffer.begin(), end);
  result.guardsIntact = std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(room), buffer.end(),
                                    [](char c) { return c == kGuard; });
  return result;
}
