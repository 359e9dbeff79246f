#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

constexpr int kUpperCaseCapacity = 512;

unsigned char upperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

char* upperCaseInto(char* buffer, const char* text) {
  int i = 0;
  if (text != nullptr) {
    for (; i < kUpperCaseCapacity - 1 && text[i] != '\0'; ++i) {
      buffer[i] = static_cast<char>(upperAscii(static_cast<unsigned char>(text[i])));
    }
  }
  buffer[i] = '\0';
  return buffer;
}

// Per thread, so that the editor's and another thread's calls never share a buffer.
thread_local char upperCaseBuffer1[kUpperCaseCapacity];
thread_local char upperCaseBuffer2[kUpperCaseCapacity];

}  // namespace

void copyBounded(char* dest, const char* src, int n) {
  if (dest == nullptr || n < 0) return;
  int i = 0;
  if (src != nullptr) {
    for (; i < n && src[i] != '\0'; ++i) dest[i] = src[i];
  }
  for (; i <= n; ++i) dest[i] = '\0';
}

char* upperCaseCopy1(const char* text) { return upperCaseInto(upperCaseBuffer1, text); }

char* upperCaseCopy2(const char* text) { return upperCaseInto(upperCaseBuffer2, text); }

bool isAlphaNumeric(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 192;
}

bool addTrailingBackslash(char* path, std::size_t capacity) {
  if (path == nullptr) return false;
  const std::size_t length = strnlen(path, capacity);
  if (length == 0 || length + 2 > capacity || path[length - 1] == kPathSeparator) return false;
  path[length] = kPathSeparator;
  path[length + 1] = '\0';
  return true;
}

bool addTrailingBackslash(std::string& path) {
  if (path.empty() || path.back() == kPathSeparator) return false;
  path += kPathSeparator;
  return true;
}

bool removeTrailingBackslash(char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  const std::size_t length = std::strlen(path);
  if (path[length - 1] != kPathSeparator) return false;
  path[length - 1] = '\0';
  return true;
}

void stripFileName(char* path) {
  if (path == nullptr) return;
  char* last = std::strrchr(path, kPathSeparator);
  if (last != nullptr) {
    last[1] = '\0';
  } else {
    path[0] = '\0';
  }
}

void stripFileName(std::string& path) {
  const std::size_t last = path.rfind(kPathSeparator);
  path.resize(last == std::string::npos ? 0 : last + 1);
}

bool endsWith(const char* text, const char* suffix) {
  if (text == nullptr || suffix == nullptr) return false;
  const std::size_t textLength = std::strlen(text);
  const std::size_t suffixLength = std::strlen(suffix);
  return suffixLength <= textLength && std::memcmp(text + textLength - suffixLength, suffix, suffixLength) == 0;
}

int compareNoCase(const char* a, const char* b) {
  const auto* x = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
  const auto* y = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
  for (;; ++x, ++y) {
    const unsigned char cx = upperAscii(*x);
    const unsigned char cy = upperAscii(*y);
    if (cx != cy || cx == '\0') return static_cast<int>(cx) - static_cast<int>(cy);
  }
}

void sortStringsNoCase(char** items, int n) {
  if (items == nullptr || n < 2) return;
  // Kept a selection sort with strict "below", so equal names end up in the
  // same places as always (program numbers depend on this order).
  for (int i = 0; i < n - 1; ++i) {
    int minimum = i;
    for (int j = i + 1; j < n; ++j) {
      if (compareNoCase(items[j], items[minimum]) < 0) minimum = j;
    }
    if (minimum != i) {
      char* held = items[i];
      items[i] = items[minimum];
      items[minimum] = held;
    }
  }
}
