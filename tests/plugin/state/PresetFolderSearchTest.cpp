// Finding the folder of a named preset below a root: in a sub-folder, directly
// in the root, deep down with its true path, first in listing order, never
// through a linked folder and no deeper than the search's limit.

#include "plugin/state/PresetFolderSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeFile;

class PresetFolderSearch : public ::testing::Test {
 protected:
  /** Creates the file `relative` below the root, with its folders. */
  std::string put(const std::string& relative) {
    const fs::path file = dir.path() / "root" / relative;
    fs::create_directories(file.parent_path());
    writeFile(file.string(), "x");
    return file.string();
  }
  std::string root() const { return (dir.path() / "root").string(); }

  TempDir dir;
};

TEST_F(PresetFolderSearch, FindsTheFolderThatHoldsTheFileAtAnyDepth) {
  const std::string inBass = put("Bass/a.hve");
  const std::string deep = put("One/Two/Three/deep.hve");
  const std::string direct = put("b.hve");
  const struct {
    const char* file;
    const char* folder;
    std::string path;
    bool belowRoot;
  } cases[] = {
      {"a.hve", "Bass", inBass, true},
      {"deep.hve", "Three", deep, true},
      {"b.hve", "root", direct, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    for (const std::string& from : {root(), root() + "/"}) {
      const auto found = searchPresetFile(from, c.file);
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->folderName, c.folder);
      EXPECT_EQ(fs::path(found->path), fs::path(c.path));
      EXPECT_EQ(found->belowRoot, c.belowRoot);
    }
  }
}

TEST_F(PresetFolderSearch, TheFirstInListingOrderWinsAndNamesMatchExactly) {
  put("A/x.hve");
  put("x.hve");  // after "A" in byte order
  put("B/x.hve");
  EXPECT_EQ(searchPresetFile(root(), "x.hve")->folderName, "A");
  EXPECT_FALSE(searchPresetFile(root(), "X.hve").has_value());
  EXPECT_FALSE(searchPresetFile(root(), "x.hv").has_value());
  EXPECT_FALSE(searchPresetFile(root(), "A").has_value());  // a folder is no preset file
}

TEST_F(PresetFolderSearch, NothingForAMissingFileFolderOrAnEmptyPath) {
  put("Bass/a.hve");
  EXPECT_FALSE(searchPresetFile(root(), "none.hve").has_value());
  EXPECT_FALSE(searchPresetFile(root() + "/missing", "a.hve").has_value());
  EXPECT_FALSE(searchPresetFile("", "a.hve").has_value());
  EXPECT_FALSE(searchPresetFile(root(), "").has_value());
}

TEST_F(PresetFolderSearch, LinkedFoldersAreNotFollowedSoALoopEnds) {
  put("Real/a.hve");
  fs::create_directory_symlink(dir.path() / "root", dir.path() / "root" / "Loop");
  fs::create_directories(dir.path() / "outside");
  writeFile((dir.path() / "outside" / "o.hve").string(), "x");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "root" / "Linked");

  EXPECT_FALSE(searchPresetFile(root(), "none.hve").has_value());
  EXPECT_FALSE(searchPresetFile(root(), "o.hve").has_value());
  EXPECT_EQ(searchPresetFile(root(), "a.hve")->folderName, "Real");
}

TEST_F(PresetFolderSearch, GoesNoDeeperThanItsLimit) {
  std::string atLimit;
  std::string pastLimit;
  for (int level = 1; level <= kMaxPresetSearchDepth + 1; ++level) {
    pastLimit.append("d").append(std::to_string(level)).append("/");
    if (level == kMaxPresetSearchDepth) atLimit = pastLimit;
  }
  put(atLimit + "near.hve");
  put(pastLimit + "far.hve");
  EXPECT_EQ(searchPresetFile(root(), "near.hve")->folderName, std::string("d").append(std::to_string(kMaxPresetSearchDepth)));
  EXPECT_FALSE(searchPresetFile(root(), "far.hve").has_value());
}

}  // namespace
