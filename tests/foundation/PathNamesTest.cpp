#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/PathNames.h"

namespace {

TEST(PathNames, TakeAPathApart) {
  struct Case {
    std::string path, fileName, baseName, folderName;
  } cases[] = {
      {"/d/a/b/file.hve", "file.hve", "file", "b"},
      {"/d/p/x.y.hve", "x.y.hve", "x.y", "p"},
      {"file.hve", "file.hve", "file", "file.hve"},
      {"a/file", "file", "file", "a/file"},
      {"/d/a/b/", "", "", "b"},
      {"/file", "file", "file", "/file"},
      {"a\\b\\c.hve", "a\\b\\c.hve", "a\\b\\c", "a\\b\\c.hve"},  // a backslash is no separator here
      {"c:/x/y", "y", "y", "x"},
      {"/d/.hidden", ".hidden", "", "d"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(fileNameOfPath(c.path), c.fileName);
    EXPECT_EQ(baseNameOfPath(c.path), c.baseName);
    EXPECT_EQ(folderNameOfPath(c.path), c.folderName);
  }
}

TEST(PathNames, TempFolderFollowsTmpdir) {
  const char* tmpdir = std::getenv("TMPDIR");
  ASSERT_NE(tmpdir, nullptr);  // the shared test main points it at the scratch folder
  EXPECT_EQ(tempFolder(), std::string(tmpdir) + "/");
}

}  // namespace
