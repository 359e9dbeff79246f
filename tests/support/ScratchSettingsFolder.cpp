#include "tests/support/ScratchSettingsFolder.h"

#include <cstdlib>

namespace testing_support {

ScratchSettingsFolder::ScratchSettingsFolder() {
  const char* before = std::getenv("PELKOR_CONFIG_DIR");
  hadPrevious_ = before != nullptr;
  if (hadPrevious_) previous_ = before;
  setenv("PELKOR_CONFIG_DIR", dir_.path().c_str(), 1);
}

ScratchSettingsFolder::~ScratchSettingsFolder() {
  if (hadPrevious_) {
    setenv("PELKOR_CONFIG_DIR", previous_.c_str(), 1);
  } else {
    unsetenv("PELKOR_CONFIG_DIR");
  }
}

}  // namespace testing_support
