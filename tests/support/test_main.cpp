// Shared main of every test program. Each test process gets its own scratch
// folder for the settings store, HOME and the XDG folders, so no test ever
// touches a real user's settings; the folder is removed at exit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing_support::TempDir scratch;
  const std::filesystem::path root = scratch.path();
  for (const char* sub : {"config", "home", "xdg-config"}) std::filesystem::create_directories(root / sub);
  setenv("PELKOR_CONFIG_DIR", (root / "config").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "xdg-config").c_str(), 1);
  setenv("TMPDIR", root.c_str(), 1);
  return RUN_ALL_TESTS();
}
