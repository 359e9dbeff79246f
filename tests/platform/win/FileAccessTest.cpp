#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cerrno>
#include <filesystem>

#include "platform/win/FileAccess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnprivilegedRun.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(FileAccess, ReadsExactlyOrReportsShort) {
  TempDir dir;
  writeFile(dir.file("f"), "abcdef");
  char buffer[8] = "-------";
  EXPECT_TRUE(win::readFileExactly(dir.file("f"), buffer, 4));
  EXPECT_EQ(std::string(buffer, 7), "abcd---");
  EXPECT_FALSE(win::readFileExactly(dir.file("f"), buffer, 8));
  EXPECT_EQ(std::string(buffer, 6), "abcdef");
  EXPECT_FALSE(win::readFileExactly(dir.file("missing"), buffer, 1));
  EXPECT_FALSE(win::readFileExactly(dir.path().string(), buffer, 1));
}

TEST(FileAccess, PipesAreRefusedWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  char buffer[4];
  EXPECT_FALSE(win::readFileExactly(dir.file("pipe"), buffer, 4));
}

TEST(FileAccess, WriteReplacesAndLeavesNoTemporaryFiles) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  ASSERT_TRUE(win::writeFileReplacing(path, "first", 5));
  ASSERT_TRUE(win::writeFileReplacing(path, "2nd", 3));
  EXPECT_EQ(readFile(path), "2nd");
  ASSERT_TRUE(win::writeFileReplacing(path, nullptr, 0));
  EXPECT_EQ(readFile(path), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileAccess, WriteKeepsPermissionsAndFollowsLinks) {
  TempDir dir;
  const std::string target = dir.file("target");
  writeFile(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink(target, dir.path() / "link");
  ASSERT_TRUE(win::writeFileReplacing(dir.file("link"), "new", 3));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link"));
  EXPECT_EQ(readFile(target), "new");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(FileAccess, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  EXPECT_FALSE(win::writeFileReplacing(dir.file("missing/out.bin"), "x", 1));
  // A folder in the way: the final rename fails and the temporary file goes.
  std::filesystem::create_directory(dir.path() / "folder");
  EXPECT_FALSE(win::writeFileReplacing(dir.file("folder"), "x", 1));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileAccess, ReadOnlyFolderKeepsTheOldFile) {
  EXPECT_TRUE(testing_support::runUnprivileged([] {
    TempDir dir;
    const auto locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    writeFile((locked / "keep").string(), "old");
    if (chmod(locked.c_str(), 0500) != 0) return false;
    const bool wrote = win::writeFileReplacing((locked / "keep").string(), "new", 3);
    const bool kept = readFile((locked / "keep").string()) == "old";
    chmod(locked.c_str(), 0700);
    if (wrote || !kept) std::fprintf(stderr, "write answered %d, old content kept %d\n", wrote, kept);
    return !wrote && kept;
  }));
}

TEST(FileAccess, ShortWriteFailsAndKeepsTheOldFile) {
  // A file-size limit makes the write stop part-way, as a full disk would.
  TempDir dir;
  const std::string path = dir.file("keep");
  writeFile(path, "old");
  const std::string big(100, 'n');
  bool wrote = true;
  {
    testing_support::FileSizeLimit limit(16);
    ASSERT_TRUE(limit.active());
    wrote = win::writeFileReplacing(path, big.data(), big.size());
  }
  EXPECT_FALSE(wrote);
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileAccess, NullDataWithBytesIsRefused) {
  TempDir dir;
  const std::string path = dir.file("keep");
  writeFile(path, "old");
  EXPECT_FALSE(win::writeFileReplacing(path, nullptr, 5));
  EXPECT_FALSE(win::writeFileReplacing("", "x", 1));
  EXPECT_EQ(readFile(path), "old");
}

// A stream writer that seeks back: the file appears only on commit.
TEST(FileAccess, ReplacingFileAppearsWhenCommitted) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  writeFile(path, "old");
  {
    win::ReplacingFile file(path);
    ASSERT_NE(file.stream(), nullptr);
    std::fputs("n?w", file.stream());
    ASSERT_EQ(std::fseek(file.stream(), 1, SEEK_SET), 0);
    std::fputc('e', file.stream());
    EXPECT_EQ(readFile(path), "old") << "not before the commit";
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(file.stream(), nullptr);
    EXPECT_FALSE(file.commit()) << "only once";
  }
  EXPECT_EQ(readFile(path), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileAccess, ReplacingFileNotCommittedLeavesTheTargetAsItWas) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  writeFile(path, "old");
  {
    win::ReplacingFile file(path);
    ASSERT_NE(file.stream(), nullptr);
    std::fputs("partial", file.stream());
  }
  {
    win::ReplacingFile file(dir.file("fresh.bin"));
    std::fputs("partial", file.stream());
    file.abandon();
    EXPECT_EQ(file.stream(), nullptr);
    EXPECT_FALSE(file.commit());
  }
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_EQ(win::ReplacingFile(dir.file("missing/x")).stream(), nullptr);
  EXPECT_EQ(win::ReplacingFile("").stream(), nullptr);
}

// Several files finished first and renamed only when all finished: one
// whose finish fails leaves no temporary file, and tells why.
TEST(FileAccess, AFinishedReplacingFileWaitsForItsCommitAndFailuresKeepTheirReason) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  writeFile(path, "old");
  {
    win::ReplacingFile file(path);
    std::fputs("new", file.stream());
    ASSERT_TRUE(file.finish());
    EXPECT_EQ(file.stream(), nullptr);
    EXPECT_EQ(readFile(path), "old") << "finished, not yet in place";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "the temporary file waits";
  }
  EXPECT_EQ(readFile(path), "old") << "never committed";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  {
    win::ReplacingFile file(path);
    std::fputs("new", file.stream());
    ASSERT_TRUE(file.finish());
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(file.error(), 0);
  }
  EXPECT_EQ(readFile(path), "new");

  win::ReplacingFile missing(dir.file("missing/x"));
  EXPECT_EQ(missing.error(), ENOENT);
  {
    testing_support::FileSizeLimit limit(4);
    win::ReplacingFile full(dir.file("full.bin"));
    ASSERT_TRUE(limit.active());
    std::fputs("longer than four bytes", full.stream());
    EXPECT_FALSE(full.finish());
    EXPECT_EQ(full.error(), EFBIG);
    EXPECT_FALSE(full.commit());
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace

TEST(FileAccess, PlainFileSizeOnlyForPlainFiles) {
  TempDir dir;
  writeFile(dir.file("f"), "abcdef");
  writeFile(dir.file("empty"), "");
  std::filesystem::create_symlink(dir.file("f"), dir.file("link"));
  EXPECT_EQ(win::plainFileSize(dir.file("f")), 6u);
  EXPECT_EQ(win::plainFileSize(dir.file("empty")), 0u);
  EXPECT_EQ(win::plainFileSize(dir.file("link")), 6u);
  EXPECT_EQ(win::plainFileSize(dir.file("missing")), std::nullopt);
  EXPECT_EQ(win::plainFileSize(dir.path().string()), std::nullopt);
  EXPECT_EQ(win::plainFileSize(""), std::nullopt);
}
