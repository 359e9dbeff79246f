#include "foundation/RegistryKey.h"

#include <cstdint>
#include <cstring>

namespace {

const char kMakerKeyPath[] = "Software\\Halvardsoft\\";

}  // namespace

RegistryKey::RegistryKey(const char* subKey) {
  if (subKey == nullptr) return;
  const std::string path = std::string(kMakerKeyPath) + subKey;
  if (win::RegCreateKeyEx(path.c_str(), &key) != win::ERROR_SUCCESS) key = nullptr;
}

RegistryKey::~RegistryKey() {
  if (key != nullptr) win::RegCloseKey(key);
}

bool RegistryKey::readDword(const char* name, int* out) const {
  if (key == nullptr || out == nullptr) return false;
  // A shorter value (an empty text) fills only its own bytes, as the system's read does.
  uint8_t bytes[sizeof(int)];
  std::memcpy(bytes, out, sizeof bytes);
  win::DWORD size = sizeof bytes;
  if (win::RegQueryValueEx(key, name, nullptr, bytes, &size) != win::ERROR_SUCCESS) return false;
  std::memcpy(out, bytes, sizeof bytes);
  return true;
}

bool RegistryKey::readString(const char* name, std::string& out) const {
  if (key == nullptr) return false;
  char buffer[kMaxStringLength + 1];
  win::DWORD type = 0;
  win::DWORD size = sizeof buffer;
  if (win::RegQueryValueEx(key, name, &type, reinterpret_cast<uint8_t*>(buffer), &size) != win::ERROR_SUCCESS) {
    return false;
  }
  // A 32-bit value's raw bytes are no text.
  if (type != win::REG_SZ || size == 0) return false;
  buffer[size - 1] = '\0';
  out.assign(buffer);
  return true;
}

bool RegistryKey::readString(const char* name, char* out, std::size_t outSize) const {
  if (out == nullptr) return false;
  std::string text;
  if (!readString(name, text) || text.size() + 1 > outSize) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

bool RegistryKey::writeDword(const char* name, int value) {
  if (key == nullptr) return false;
  // The store replaces a value of another type in the same atomic rewrite, so
  // there is no separate delete that a failed write could leave behind.
  return win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const uint8_t*>(&value), sizeof value) ==
         win::ERROR_SUCCESS;
}

bool RegistryKey::writeString(const char* name, const char* text) {
  if (key == nullptr || text == nullptr) return false;
  const auto size = static_cast<win::DWORD>(std::strlen(text) + 1);
  return win::RegSetValueEx(key, name, win::REG_SZ, reinterpret_cast<const uint8_t*>(text), size) ==
         win::ERROR_SUCCESS;
}
