#include "foundation/RegistryShortcuts.h"

#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryKey.h"

namespace {

RegistryKey productKey() { return RegistryKey(getProductName().c_str()); }

}  // namespace

bool readRegistryDword(const char* name, int* value) { return productKey().readDword(name, value); }

bool readRegistryString(const char* name, char* value, std::size_t size) {
  return productKey().readString(name, value, size);
}

bool readRegistryString(const char* name, std::string& value) { return productKey().readString(name, value); }

bool writeRegistryString(const char* name, const char* value) { return productKey().writeString(name, value); }

bool writeRegistryDword(const char* name, int value) { return productKey().writeDword(name, value); }

int readRegistryDwordValue(const char* name) {
  int value = 0;
  return productKey().readDword(name, &value) ? value : 0;
}
