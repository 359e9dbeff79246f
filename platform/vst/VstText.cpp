#include "platform/vst/VstText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

bool copyVstText(char* destination, std::size_t capacity, const char* text) {
  if (destination == nullptr || capacity == 0) return false;
  if (text == nullptr) text = "";
  const std::size_t length = std::strlen(text);
  const std::size_t kept = length < capacity ? length : capacity - 1;
  std::memcpy(destination, text, kept);
  destination[kept] = '\0';
  return kept == length;
}

bool printVstText(char* destination, std::size_t capacity, const char* format, ...) {
  if (destination == nullptr || capacity == 0) return false;
  va_list arguments;
  va_start(arguments, format);
  const int needed = std::vsnprintf(destination, capacity, format, arguments);
  va_end(arguments);
  if (needed < 0) {
    destination[0] = '\0';
    return false;
  }
  return static_cast<std::size_t>(needed) < capacity;
}
