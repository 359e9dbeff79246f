#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/win/FolderListing.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnprivilegedRun.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

TEST(FolderListing, EntriesComeInByteOrderWithFolderFlags) {
  TempDir dir;
  // Created in an order that no file system would sort into byte order.
  for (const char* name : {"b.hve", "a.hve", "Zeta", "\xC3\xA9t\xC3\xA9.hve", "B.hve", ".hidden"}) {
    writeFile(dir.file(name), "x");
  }
  std::filesystem::create_directory(dir.path() / "Lead");
  std::filesystem::create_directory(dir.path() / "Bass");

  const auto entries = win::listFolderEntries(dir.path().string());
  ASSERT_TRUE(entries.has_value());
  std::vector<std::string> names;
  std::vector<bool> flags;
  for (const auto& entry : *entries) {
    names.push_back(entry.name);
    flags.push_back(entry.isFolder);
  }
  // Bytes above 127 sort after ASCII: the names compare as unsigned bytes.
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "B.hve", "Bass", "Lead", "Zeta", "a.hve", "b.hve",
                                             "\xC3\xA9t\xC3\xA9.hve"}));
  EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true, false, false, false, false}));
}

TEST(FolderListing, TrailingSlashListsTheSameFolder) {
  TempDir dir;
  writeFile(dir.file("one"), "1");
  const auto plain = win::listFolderEntries(dir.path().string());
  const auto slashed = win::listFolderEntries(dir.path().string() + "/");
  ASSERT_TRUE(plain && slashed);
  ASSERT_EQ(slashed->size(), 1u);
  EXPECT_EQ(plain->front().name, slashed->front().name);
}

TEST(FolderListing, MissingEmptyOrNonFolderPathsGiveNothing) {
  TempDir dir;
  writeFile(dir.file("file"), "x");
  EXPECT_FALSE(win::listFolderEntries(dir.file("missing")).has_value());
  EXPECT_FALSE(win::listFolderEntries(dir.file("file")).has_value());
  EXPECT_FALSE(win::listFolderEntries("").has_value());
  const auto empty = win::listFolderEntries(dir.path().string() + "/");
  ASSERT_TRUE(empty.has_value());
  EXPECT_FALSE(empty->empty());  // "file" is there
}

TEST(FolderListing, LinksFollowTheirTargetsAndOddEntriesAreLeftOut) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "real");
  writeFile(dir.file("plain"), "x");
  std::filesystem::create_directory_symlink(dir.path() / "real", dir.path() / "linkToFolder");
  std::filesystem::create_symlink(dir.path() / "plain", dir.path() / "linkToFile");
  std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);

  const auto entries = win::listFolderEntries(dir.path().string());
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 4u);
  EXPECT_EQ((*entries)[0].name, "linkToFile");
  EXPECT_FALSE((*entries)[0].isFolder);
  EXPECT_EQ((*entries)[1].name, "linkToFolder");
  EXPECT_TRUE((*entries)[1].isFolder);
  EXPECT_EQ((*entries)[2].name, "plain");
  EXPECT_EQ((*entries)[3].name, "real");
  // Only the links say so.
  const bool links[] = {true, true, false, false};
  for (std::size_t i = 0; i < entries->size(); ++i) EXPECT_EQ((*entries)[i].isLink, links[i]) << (*entries)[i].name;
}

TEST(FolderListing, UnreadableFolderGivesNothing) {
  EXPECT_TRUE(testing_support::runUnprivileged([] {
    TempDir dir;
    const auto locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    if (chmod(locked.c_str(), 0) != 0) return false;
    const bool listed = win::listFolderEntries(locked.string()).has_value();
    chmod(locked.c_str(), 0700);
    if (listed) std::fprintf(stderr, "an unreadable folder was listed\n");
    return !listed;
  }));
}

}  // namespace
