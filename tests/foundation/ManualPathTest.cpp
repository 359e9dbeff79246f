#include <gtest/gtest.h>

#include "foundation/ManualPath.h"
#include "tests/support/EmptySettings.h"

namespace {

using testing_support::startWithEmptySettings;
using testing_support::writeSetting;

TEST(ManualPath, LiesInTheManualFolderUnderTheInstallPath) {
  const struct {
    const char* installPath;
    bool folderOnly;
    const char* path;
  } cases[] = {
      {"/opt/p", false, "/opt/p/Manual/Manual.htm"},
      {"/opt/p/", false, "/opt/p/Manual/Manual.htm"},
      {"/opt/p", true, "/opt/p/Manual/"},
  };
  for (const auto& c : cases) {
    startWithEmptySettings();
    writeSetting("installpath", c.installPath);
    const ManualLocation manual = manualLocation(c.folderOnly);
    EXPECT_TRUE(manual.found) << c.installPath;
    EXPECT_EQ(manual.path, c.path) << c.installPath << " " << c.folderOnly;
  }
}

TEST(ManualPath, WithoutAnInstallPathReadsEmptyAndIsNotFound) {
  for (const bool emptySetting : {false, true}) {
    startWithEmptySettings();
    if (emptySetting) writeSetting("installpath", "");
    const ManualLocation page = manualLocation(false);
    EXPECT_EQ(page.path, "emptyManual.htm");
    EXPECT_FALSE(page.found);
    EXPECT_EQ(manualLocation(true).path, "empty");
  }
}

}  // namespace
