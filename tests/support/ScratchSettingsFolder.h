#pragma once
// Points the settings store at a new, empty folder for one test and back at
// the process's folder afterwards: a test binary run as one process shares
// its store between tests, and some tests need to see it empty.

#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

class ScratchSettingsFolder {
 public:
  /** Sets PELKOR_CONFIG_DIR to a new empty folder. */
  ScratchSettingsFolder();
  /** Restores PELKOR_CONFIG_DIR and removes the folder. */
  ~ScratchSettingsFolder();
  ScratchSettingsFolder(const ScratchSettingsFolder&) = delete;
  ScratchSettingsFolder& operator=(const ScratchSettingsFolder&) = delete;

  const TempDir& folder() const { return dir_; }

 private:
  TempDir dir_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace testing_support
