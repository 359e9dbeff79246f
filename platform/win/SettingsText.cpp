#include "platform/win/SettingsText.h"

#include <charconv>

#include "platform/win/Registry.h"

namespace win {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendQuoted(std::string& out, std::string_view bytes) {
  out += '"';
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0xF];
        } else {
          out += c;  // printable ASCII and every byte from 0x80 on stay as they are
        }
    }
  }
  out += '"';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted, escaped field at the front of `rest` and moves `rest` past it.
std::optional<std::string> takeQuoted(std::string_view& rest) {
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  std::string bytes;
  std::size_t i = 1;
  while (i < rest.size()) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return bytes;
    }
    // A raw NUL is refused as the escaped one is: no value byte is NUL, and
    // one taken here would be written back as "\x00", which no read accepts.
    if (c == '\0') return std::nullopt;
    if (c != '\\') {
      bytes += c;
      ++i;
      continue;
    }
    if (i + 1 >= rest.size()) return std::nullopt;
    const char escaped = rest[i + 1];
    i += 2;
    switch (escaped) {
      case '\\': bytes += '\\'; break;
      case '"': bytes += '"'; break;
      case 'n': bytes += '\n'; break;
      case 'r': bytes += '\r'; break;
      case 't': bytes += '\t'; break;
      case 'x': {
        if (i + 1 >= rest.size()) return std::nullopt;
        const int high = hexValue(rest[i]);
        const int low = hexValue(rest[i + 1]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;  // NUL never is a value byte
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

bool takeWord(std::string_view& rest, std::string_view word) {
  if (rest.substr(0, word.size()) != word) return false;
  rest.remove_prefix(word.size());
  return true;
}

}  // namespace

std::optional<SettingsValue> parseSettingsLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a file edited with CR LF line ends
  SettingsValue value;
  if (takeWord(line, "sz ")) {
    value.type = REG_SZ;
  } else if (takeWord(line, "dword ")) {
    value.type = REG_DWORD;
  } else {
    return std::nullopt;
  }
  std::optional<std::string> name = takeQuoted(line);
  if (!name || !takeWord(line, " ")) return std::nullopt;
  value.name = std::move(*name);
  if (value.type == REG_SZ) {
    std::optional<std::string> text = takeQuoted(line);
    if (!text || !line.empty()) return std::nullopt;
    value.text = std::move(*text);
    return value;
  }
  if (line.empty() || line.front() < '0' || line.front() > '9') return std::nullopt;
  const char* end = line.data() + line.size();
  const auto [stop, error] = std::from_chars(line.data(), end, value.number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string formatSettingsLine(const SettingsValue& value) {
  std::string line = value.type == REG_SZ ? "sz " : "dword ";
  appendQuoted(line, value.name);
  line += ' ';
  if (value.type == REG_SZ) {
    appendQuoted(line, value.text);
  } else {
    line += std::to_string(value.number);
  }
  return line;
}

std::vector<SettingsLine> parseSettingsText(std::string_view text) {
  std::vector<SettingsLine> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    SettingsLine parsed;
    parsed.value = parseSettingsLine(line);
    if (!parsed.value) parsed.raw = std::string(line);
    lines.push_back(std::move(parsed));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string formatSettingsText(const std::vector<SettingsLine>& lines) {
  std::string text;
  for (const SettingsLine& line : lines) {
    text += line.value ? formatSettingsLine(*line.value) : line.raw;
    text += '\n';
  }
  return text;
}

bool sameValueName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace win
