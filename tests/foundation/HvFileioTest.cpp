#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/HvFileio.h"
#include "foundation/TextFunctions.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// A folder with two files and two sub-folders, created out of name order.
class ListingFolder : public testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir.file("b.hve"), "b");
    std::filesystem::create_directory(dir.path() / "Lead");
    writeFile(dir.file("A.hve"), "a");
    std::filesystem::create_directory(dir.path() / "Bass");
    std::filesystem::create_directory(dir.path() / "empty");
  }

  static std::vector<std::string> namesOf(char** names, int count) {
    return std::vector<std::string>(names, names + count);
  }

  TempDir dir;
  HvFileio fileio;
};

TEST_F(ListingFolder, ListFilesSkipsFolders) {
  std::string folder = dir.path().string();
  int count = -1;
  char** names = fileio.listFiles(folder, &count);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(namesOf(names, count), (std::vector<std::string>{"A.hve", "b.hve"}));
  EXPECT_EQ(fileio.count, 2);
  EXPECT_EQ(folder, dir.path().string() + "/");
}

TEST_F(ListingFolder, ListFolderFlagsFolders) {
  std::string folder = dir.path().string();
  int count = -1;
  char** names = fileio.listFolder(folder, &count);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(namesOf(names, count), (std::vector<std::string>{"A.hve", "Bass", "Lead", "b.hve", "empty"}));
  EXPECT_EQ(std::vector<int>(fileio.isFolder, fileio.isFolder + count), (std::vector<int>{0, 1, 1, 0, 1}));
}

TEST_F(ListingFolder, EmptyFolderGivesANonNullListOfZero) {
  std::string folder = dir.file("empty");
  int count = -1;
  EXPECT_NE(fileio.listFiles(folder, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_NE(fileio.listFolder(folder, &count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(ListingFolder, TrailingSeparatorListsTheSameFolderAndLeavesExactlyOne) {
  char buffer[512];
  copyBounded(buffer, (dir.path().string() + "/").c_str(), 510);
  const std::string expected = buffer;
  int count = -1;
  ASSERT_NE(fileio.listFolder(buffer, sizeof buffer, &count), nullptr);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(buffer), expected);

  copyBounded(buffer, dir.path().c_str(), 510);
  ASSERT_NE(fileio.listFolder(buffer, sizeof buffer, &count), nullptr);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(buffer), expected);
}

TEST_F(ListingFolder, FullBufferIsListedButNotExtended) {
  const std::string path = dir.path().string();
  std::vector<char> exact(path.begin(), path.end());
  exact.push_back('\0');
  int count = -1;
  ASSERT_NE(fileio.listFiles(exact.data(), exact.size(), &count), nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(exact.data()), path);

  exact.back() = 'x';  // no terminator inside the buffer
  EXPECT_EQ(fileio.listFiles(exact.data(), exact.size(), &count), nullptr);
}

TEST_F(ListingFolder, MissingFolderGivesNullAndLeavesTheCount) {
  std::string folder = dir.path().string();
  int count = 0;
  ASSERT_NE(fileio.listFolder(folder, &count), nullptr);
  std::string missing = dir.file("missing");
  count = 42;
  EXPECT_EQ(fileio.listFiles(missing, &count), nullptr);
  EXPECT_EQ(count, 42);
  EXPECT_EQ(fileio.count, 0);
  EXPECT_EQ(fileio.names, nullptr);
  EXPECT_EQ(missing, dir.file("missing"));
  char* none = nullptr;
  EXPECT_EQ(fileio.listFolder(none, 10, &count), nullptr);
}

TEST_F(ListingFolder, LongNamesAreCutToTheNameBuffer) {
  const std::string longName(255, 'n');
  writeFile(dir.file(longName), "x");
  std::string folder = dir.path().string();
  int count = 0;
  char** names = fileio.listFiles(folder, &count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::string(names[2]), longName);  // 255 fits the 259 characters
}

TEST(HvFileio, DrivesAndWellKnownFolders) {
  HvFileio fileio;
  int count = 0;
  char** drives = fileio.listDrives(&count);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(drives[0], "/");
  EXPECT_EQ(fileio.isFolder[0], 1);
  EXPECT_EQ(HvFileio::rootFolder(), "/");
  const std::string home = std::getenv("HOME");
  EXPECT_EQ(fileio.desktopFolder(), home + "/Desktop");
  EXPECT_EQ(fileio.count, 0);  // the listing was cleared
  EXPECT_EQ(fileio.documentsFolder(), home + "/Documents");
}

TEST(FileBytes, ReadRefusesShortPathsAndReportsShortReads) {
  TempDir dir;
  const std::string path = dir.file("data");
  writeFile(path, "0123456789");
  char buffer[16] = {};
  EXPECT_FALSE(readFileBytes("a", buffer, 1));
  EXPECT_FALSE(readFileBytes("", buffer, 1));
  EXPECT_FALSE(readFileBytes(nullptr, buffer, 1));
  EXPECT_FALSE(readFileBytes(path.c_str(), nullptr, 1));
  EXPECT_FALSE(readFileBytes(path.c_str(), buffer, -1));
  EXPECT_TRUE(readFileBytes(path.c_str(), buffer, 10));
  EXPECT_EQ(std::string(buffer), "0123456789");
  std::memset(buffer, 0, sizeof buffer);
  EXPECT_FALSE(readFileBytes(path.c_str(), buffer, 11));
  EXPECT_EQ(std::string(buffer), "0123456789");
  EXPECT_FALSE(readFileBytes(dir.file("missing").c_str(), buffer, 1));
}

TEST(FileBytes, WriteReplacesOrKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("out.hve");
  ASSERT_TRUE(writeFileBytes(path.c_str(), "abcd", 4));
  EXPECT_EQ(readFile(path), "abcd");
  ASSERT_TRUE(writeFileBytes(path.c_str(), "xy", 2));
  EXPECT_EQ(readFile(path), "xy");
  EXPECT_FALSE(writeFileBytes(dir.file("missing/out.hve").c_str(), "abcd", 4));
  EXPECT_FALSE(writeFileBytes(path.c_str(), "abcd", -1));
  EXPECT_FALSE(writeFileBytes(path.c_str(), nullptr, 4));
  EXPECT_FALSE(writeFileBytes(nullptr, "abcd", 4));
  EXPECT_EQ(readFile(path), "xy");
}

TEST(AlignedMemory, BlocksAreSixteenByteAligned) {
  for (int bytes : {0, 1, 15, 16, 17, 1000}) {
    void* block = alignedAlloc(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    std::memset(block, 0, static_cast<std::size_t>(bytes));
    alignedFree(block);
  }
  float* floats = alignedAllocFloats(33);
  ASSERT_NE(floats, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(floats) % 16, 0u);
  floats[32] = 1.0f;
  alignedFree(floats);
  EXPECT_EQ(alignedAlloc(-1), nullptr);
  EXPECT_EQ(alignedAllocFloats(-1), nullptr);
  alignedFree(nullptr);
}

}  // namespace
