#include "platform/rtas/NamesText.h"

#include <algorithm>
#include <cstring>

std::string_view nameForLimit(std::string_view names, long maxChars) {
  if (maxChars <= 0) return {};
  const auto limit = static_cast<std::size_t>(maxChars);
  std::string_view shortest = names;
  std::string_view rest = names;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view name = rest.substr(0, end);
    if (name.size() <= limit) return name;
    if (name.size() < shortest.size()) shortest = name;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return shortest.substr(0, limit);
}

void writeLengthPrefixed(std::string_view text, long maxChars, unsigned char* out) {
  if (out == nullptr) return;
  const std::size_t limit = maxChars <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(maxChars), 255);
  const std::size_t length = std::min(text.size(), limit);
  out[0] = static_cast<unsigned char>(length);
  if (length != 0) std::memcpy(out + 1, text.data(), length);
}

void writeZeroTerminated(std::string_view text, long maxChars, char* out) {
  if (out == nullptr) return;
  const std::size_t limit = maxChars <= 0 ? 0 : static_cast<std::size_t>(maxChars);
  const std::size_t length = std::min(text.size(), limit);
  if (length != 0) std::memcpy(out, text.data(), length);
  out[length] = '\0';
}
