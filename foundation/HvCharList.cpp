#include "foundation/HvCharList.h"

#include <cstring>

HvCharList::~HvCharList() { clear(); }

void HvCharList::clear() {
  if (items != nullptr) {
    for (int32_t i = 0; i < count; ++i) delete[] items[i];
    delete[] items;
  }
  items = nullptr;
  count = 0;
}

void HvCharList::add(const char* text) {
  const char* source = text != nullptr ? text : "";
  const std::size_t length = std::strlen(source);
  char* copy = new char[length + 1];
  std::memcpy(copy, source, length + 1);
  char** grown = new char*[static_cast<std::size_t>(count) + 1];
  for (int32_t i = 0; i < count; ++i) grown[i] = items[i];
  grown[count] = copy;
  delete[] items;
  items = grown;
  ++count;
}

HvString::HvString(int size) : text(size > 0 ? new char[static_cast<std::size_t>(size)]() : nullptr) {}

HvString::HvString(char* text) : text(text) {}

HvString::HvString(char* text, bool owned) : text(text), owned(owned ? 1 : 0) {}

HvString::~HvString() {
  if (text != nullptr && owned != 0) delete[] text;
}
