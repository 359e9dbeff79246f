#include "tests/support/EmptySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryShortcuts.h"
#include "platform/win/Registry.h"

namespace testing_support {

void removeProductSettings(const char* product) {
  std::error_code ignored;
  std::filesystem::remove(win::settingsFolder() + "/" + product + ".settings", ignored);
}

void startWithEmptySettings() {
  const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&info, 1, 1);
  removeProductSettings("Pelkor");
}

void writeSetting(const char* name, const char* text) { ASSERT_TRUE(writeRegistryString(name, text)); }

std::string settingText(const char* name) {
  std::string text;
  return readRegistryString(name, text) ? text : std::string("<missing>");
}

}  // namespace testing_support
