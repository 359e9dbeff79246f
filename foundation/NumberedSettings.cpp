#include "foundation/NumberedSettings.h"

#include <algorithm>

#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryKey.h"

namespace {

std::string numberedName(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

void pushRecentValue(const char* prefix, const char* value, int count) {
  if (prefix == nullptr || value == nullptr) return;
  RegistryKey key(getProductName().c_str());
  if (!key.isOpen()) return;
  const int last = std::max(count, 0);

  int moved = last;
  for (int i = last; i >= 0; --i) {
    std::string text;
    if (key.readString(numberedName(prefix, i).c_str(), text) && text == value) {
      moved = i;
      break;
    }
  }
  // Each entry above the freed place moves one down the list; each write
  // replaces the old value in one step, so a failed write loses nothing.
  for (int j = moved; j >= 1; --j) {
    std::string older;
    if (key.readString(numberedName(prefix, j - 1).c_str(), older)) {
      key.writeString(numberedName(prefix, j).c_str(), older.c_str());
    }
  }
  key.writeString(numberedName(prefix, 0).c_str(), value);
}

void readNumberedSettings(const char* prefix, std::vector<std::string>* out, int count) {
  if (prefix == nullptr || out == nullptr) return;
  RegistryKey key(getProductName().c_str());
  if (!key.isOpen()) return;
  for (int n = 0; n < count; ++n) {
    std::string text;
    if (key.readString(numberedName(prefix, n).c_str(), text)) out->push_back(std::move(text));
  }
}
