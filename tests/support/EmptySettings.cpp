#include "tests/support/EmptySettings.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win/Registry.h"

namespace testing_support {

void removeProductSettings(const char* product) {
  std::error_code ignored;
  std::filesystem::remove(win::settingsFolder() + "/" + product + ".settings", ignored);
}

}  // namespace testing_support
