// The extension a save answer gets: added once when the name lacks it,
// whatever the letter case of the one typed.

#include <gtest/gtest.h>

#include <string>

#include "foundation/FileExtension.h"

namespace {

TEST(FileExtension, IsAddedOnceWhenTheAnswerDoesNotEndInItInAnyCase) {
  const struct {
    const char* path;
    const char* extension;
    const char* saved;
  } cases[] = {
      {"/d/Mine", "hve", "/d/Mine.hve"},
      {"/d/Mine.hve", "hve", "/d/Mine.hve"},
      {"/d/Mine.HVE", "hve", "/d/Mine.HVE"},
      {"/d/Mine.Hve", "hve", "/d/Mine.Hve"},
      {"/d/Mine.", "hve", "/d/Mine.hve"},      // a typed dot is not doubled
      {"/d/Minehve", "hve", "/d/Minehve.hve"},  // the letters alone are no extension
      {"/d/Mine.hve.txt", "hve", "/d/Mine.hve.txt.hve"},
      {"/d/Mine.hvm", "hve", "/d/Mine.hvm.hve"},
      {"/d/v1.2", "hvm", "/d/v1.2.hvm"},
      {"/d/Mine", "", "/d/Mine"},
      {"", "hve", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withFileExtension(c.path, c.extension), c.saved) << c.path << " as " << c.extension;
    EXPECT_TRUE(c.extension[0] == '\0' || c.path[0] == '\0' || hasFileExtension(c.saved, c.extension)) << c.path;
    EXPECT_EQ(withFileExtension(c.saved, c.extension), c.saved) << "twice: " << c.path;
  }
  EXPECT_FALSE(hasFileExtension("hve", "hve"));
  EXPECT_TRUE(hasFileExtension(".hve", "hve"));
}

}  // namespace
