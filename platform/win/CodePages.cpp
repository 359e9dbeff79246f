#include "platform/win/CodePages.h"

#include <cstring>
#include <vector>

#include "platform/win/ShellRecord.h"

namespace win {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `text[i]`; false for an invalid one, which
// then counts as one byte. Overlong forms and surrogates are invalid.
bool decodeUtf8(const unsigned char* text, std::size_t size, std::size_t& i, char32_t& out) {
  const unsigned char lead = text[i];
  int extra = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, smallest = 0x10000;
  } else {
    ++i;
    return false;
  }
  if (i + extra >= size) {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = text[i + k];
    if ((next & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += 1 + extra;
  out = value;
  return true;
}

void appendUtf16(char32_t value, std::vector<WCHAR>& wide) {
  if (value < 0x10000) {
    wide.push_back(static_cast<WCHAR>(value));
  } else {
    value -= 0x10000;
    wide.push_back(static_cast<WCHAR>(0xD800 + (value >> 10)));
    wide.push_back(static_cast<WCHAR>(0xDC00 + (value & 0x3FF)));
  }
}

int convert(UINT codePage, DWORD flags, const char* text, int bytes, WCHAR* wide, int units) {
  if (codePage != CP_ACP && codePage != CP_UTF8) return 0;
  if (text == nullptr || bytes == 0 || bytes < -1 || units < 0 || (units > 0 && wide == nullptr)) return 0;
  const std::size_t size = bytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(text);
  std::vector<WCHAR> converted;
  converted.reserve(size);
  for (std::size_t i = 0; i < size;) {
    char32_t value = 0;
    if (!decodeUtf8(data, size, i, value)) {
      if ((flags & MB_ERR_INVALID_CHARS) != 0) return 0;
      value = kReplacement;
    }
    appendUtf16(value, converted);
  }
  const int needed = static_cast<int>(converted.size());
  if (units == 0) return needed;
  if (needed > units) return 0;
  std::memcpy(wide, converted.data(), converted.size() * sizeof(WCHAR));
  return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int bytes, WCHAR* wide, int units) {
  const int result = convert(codePage, flags, text, bytes, wide, units);
  std::string given;
  if (text != nullptr && bytes == -1) given = text;
  if (text != nullptr && bytes > 0) given.assign(text, static_cast<std::size_t>(bytes));
  recordOleShellCall({OleShellCallKind::multiByteToWideChar, given, result, text});
  return result;
}

bool wideToUtf8(const WCHAR* wide, std::string& utf8) {
  utf8.clear();
  if (wide == nullptr) return false;
  for (std::size_t i = 0; wide[i] != 0; ++i) {
    char32_t value = wide[i];
    if (value >= 0xD800 && value <= 0xDBFF) {
      const char32_t low = wide[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) return false;
      value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    } else if (value >= 0xDC00 && value <= 0xDFFF) {
      return false;
    }
    if (value < 0x80) {
      utf8 += static_cast<char>(value);
    } else if (value < 0x800) {
      utf8 += static_cast<char>(0xC0 | (value >> 6));
      utf8 += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (value >> 12));
      utf8 += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (value & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (value >> 18));
      utf8 += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (value & 0x3F));
    }
  }
  return true;
}

}  // namespace win
