#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "platform/win/Registry.h"
#include "tests/support/ScratchSettingsFolder.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Points the store at a fresh folder of its own for one test.
class RegistryStore : public testing::Test {
 protected:
  void TearDown() override {
    for (win::HKEY key : open_) win::RegCloseKey(key);
  }

  win::HKEY open(const char* path = "Software\\Halvardsoft\\Pelkor") {
    win::HKEY key = nullptr;
    EXPECT_EQ(win::RegCreateKeyEx(path, &key), win::ERROR_SUCCESS) << path;
    if (key != nullptr) open_.push_back(key);
    return key;
  }
  std::string file(const std::string& sub = "Pelkor") const { return dir_.file(sub + ".settings"); }

  static win::LONG setText(win::HKEY key, const char* name, const std::string& text) {
    return win::RegSetValueEx(key, name, win::REG_SZ, reinterpret_cast<const uint8_t*>(text.c_str()),
                              static_cast<win::DWORD>(text.size() + 1));
  }
  static win::LONG setNumber(win::HKEY key, const char* name, uint32_t value) {
    return win::RegSetValueEx(key, name, win::REG_DWORD, reinterpret_cast<const uint8_t*>(&value), 4);
  }
  // The value's type and bytes, or an empty type when the query fails.
  static std::pair<win::DWORD, std::string> query(win::HKEY key, const char* name) {
    win::DWORD type = 0;
    win::DWORD size = 0;
    if (win::RegQueryValueEx(key, name, &type, nullptr, &size) != win::ERROR_SUCCESS) return {0, {}};
    std::string bytes(size, '?');
    if (win::RegQueryValueEx(key, name, &type, reinterpret_cast<uint8_t*>(bytes.data()), &size) !=
        win::ERROR_SUCCESS) {
      return {0, {}};
    }
    bytes.resize(size);
    return {type, bytes};
  }

  testing_support::ScratchSettingsFolder settings_;
  const testing_support::TempDir& dir_ = settings_.folder();
  std::vector<win::HKEY> open_;
};

TEST_F(RegistryStore, OpeningCreatesTheKeyFileAndKeepsAnExistingOne) {
  EXPECT_FALSE(fs::exists(file()));
  win::HKEY key = open();
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(fs::exists(file()));
  ASSERT_EQ(setNumber(key, "n", 5), win::ERROR_SUCCESS);
  win::HKEY again = open("SOFTWARE\\halvardsoft\\Pelkor");
  EXPECT_EQ(query(again, "n").first, win::REG_DWORD);
}

TEST_F(RegistryStore, OpeningCreatesAMissingFolder) {
  const std::string nested = dir_.file("a/b");
  setenv("PELKOR_CONFIG_DIR", nested.c_str(), 1);
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(fs::exists(nested + "/Pelkor.settings"));
}

TEST_F(RegistryStore, PathsOutsideTheMakersKeyOrWithSeparatorsAreRefused) {
  const struct {
    const char* path;
    win::LONG result;
  } cases[] = {
      {"Software\\Halvardsoft\\", win::ERROR_INVALID_PARAMETER},
      {"Software\\Halvardsoft\\a/b", win::ERROR_INVALID_PARAMETER},
      {"Software\\Halvardsoft\\a\\b", win::ERROR_INVALID_PARAMETER},
      {"Software\\Halvardsoft\\..", win::ERROR_INVALID_PARAMETER},
      {"Software\\Halvardsoft\\x..y", win::ERROR_INVALID_PARAMETER},
      {"Software\\Halvardsoft\\/etc/passwd", win::ERROR_INVALID_PARAMETER},
      {"Software\\Other\\Pelkor", win::ERROR_ACCESS_DENIED},
      {"Software\\Halvardsoft", win::ERROR_ACCESS_DENIED},
      {"", win::ERROR_ACCESS_DENIED},
      {nullptr, win::ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    win::HKEY key = reinterpret_cast<win::HKEY>(1);
    EXPECT_EQ(win::RegCreateKeyEx(c.path, &key), c.result) << (c.path ? c.path : "null");
    EXPECT_EQ(key, nullptr);
  }
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(RegistryStore, QueryAnswersTypeAndSizeWithTheStringsTerminator) {
  win::HKEY key = open();
  ASSERT_EQ(setText(key, "s", "abc"), win::ERROR_SUCCESS);
  ASSERT_EQ(setNumber(key, "d", 0x01020304u), win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, "s"), std::make_pair(win::REG_SZ, std::string("abc\0", 4)));
  const uint32_t number = 0x01020304u;
  EXPECT_EQ(query(key, "d"), std::make_pair(win::REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)));

  // Too small a buffer: ERROR_MORE_DATA with the size needed, buffer untouched.
  char buffer[3] = {'x', 'x', 'x'};
  win::DWORD size = sizeof buffer;
  EXPECT_EQ(win::RegQueryValueEx(key, "s", nullptr, reinterpret_cast<uint8_t*>(buffer), &size), win::ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::string(buffer, 3), "xxx");

  size = 99;
  EXPECT_EQ(win::RegQueryValueEx(key, "missing", nullptr, nullptr, &size), win::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(win::RegQueryValueEx(key, "s", nullptr, reinterpret_cast<uint8_t*>(buffer), nullptr),
            win::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(win::RegQueryValueEx(nullptr, "s", nullptr, nullptr, &size), win::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryStore, SetReplacesAValueOfAnyTypeUnderANameOfAnyCase) {
  win::HKEY key = open();
  ASSERT_EQ(setText(key, "PresetPath", "/a"), win::ERROR_SUCCESS);
  ASSERT_EQ(setNumber(key, "presetpath", 7), win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, "PRESETPATH").first, win::REG_DWORD);
  const std::string content = testing_support::readFile(file());
  EXPECT_EQ(content, "dword \"presetpath\" 7\n");
}

TEST_F(RegistryStore, TextsStopAtTheFirstNulAndAnyOtherByteRoundTrips) {
  win::HKEY key = open();
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  ASSERT_EQ(setText(key, all.c_str(), all), win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, all.c_str()).second, all + '\0');

  const char withNul[] = "ab\0cd";
  ASSERT_EQ(win::RegSetValueEx(key, "n", win::REG_SZ, reinterpret_cast<const uint8_t*>(withNul), sizeof withNul),
            win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, "n").second, std::string("ab\0", 3));
  // A size without a terminator takes exactly the bytes given.
  ASSERT_EQ(win::RegSetValueEx(key, "n", win::REG_SZ, reinterpret_cast<const uint8_t*>("xyz"), 2),
            win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, "n").second, std::string("xy\0", 3));
}

TEST_F(RegistryStore, BadSetsAreRefusedAndChangeNothing) {
  win::HKEY key = open();
  ASSERT_EQ(setText(key, "a", "keep"), win::ERROR_SUCCESS);
  const uint8_t three[3] = {1, 2, 3};
  EXPECT_EQ(win::RegSetValueEx(key, "a", win::REG_DWORD, three, 3), win::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(win::RegSetValueEx(key, "a", 3 /* binary: not kept here */, three, 3), win::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(win::RegSetValueEx(nullptr, "a", win::REG_DWORD, three, 4), win::ERROR_INVALID_HANDLE);
  EXPECT_EQ(query(key, "a").second, std::string("keep\0", 5));
}

TEST_F(RegistryStore, DeleteRemovesEverySpellingAndReportsAMissingValue) {
  win::HKEY key = open();
  testing_support::writeFile(file(), "sz \"A\" \"1\"\nsz \"a\" \"2\"\ndword \"b\" 3\n");
  EXPECT_EQ(query(key, "a").second, std::string("1\0", 2));  // the first entry counts
  EXPECT_EQ(win::RegDeleteValue(key, "a"), win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, "a").first, 0u);
  EXPECT_EQ(win::RegDeleteValue(key, "a"), win::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(testing_support::readFile(file()), "dword \"b\" 3\n");
}

TEST_F(RegistryStore, UnparseableLinesAreSkippedOnReadAndKeptOnWrite) {
  win::HKEY key = open();
  testing_support::writeFile(file(), "garbage\ndword \"a\" x\nsz \"ok\" \"yes\"\n\xff\xfe\n");
  EXPECT_EQ(query(key, "a").first, 0u);
  EXPECT_EQ(query(key, "ok").second, std::string("yes\0", 4));
  ASSERT_EQ(setNumber(key, "new", 1), win::ERROR_SUCCESS);
  EXPECT_EQ(testing_support::readFile(file()),
            "garbage\ndword \"a\" x\nsz \"ok\" \"yes\"\n\xff\xfe\ndword \"new\" 1\n");
}

TEST_F(RegistryStore, AKeyWhoseFileVanishedIsEmptyAndComesBackOnWrite) {
  win::HKEY key = open();
  fs::remove(file());
  EXPECT_EQ(query(key, "a").first, 0u);
  ASSERT_EQ(setNumber(key, "a", 2), win::ERROR_SUCCESS);
  EXPECT_EQ(query(key, "a").first, win::REG_DWORD);
}

TEST_F(RegistryStore, AnOversizedFileIsNeitherReadNorOverwrittenAndNamedOnce) {
  testing_support::ScriptedInteraction ui;
  win::HKEY key = open();
  std::string huge = "sz \"a\" \"b\"\n";
  huge.resize(win::kMaxSettingsFileBytes + 1, '#');
  testing_support::writeFile(file(), huge);
  win::DWORD size = 0;
  EXPECT_EQ(win::RegQueryValueEx(key, "a", nullptr, nullptr, &size), win::ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(setNumber(key, "x", 1), win::ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(fs::file_size(file()), huge.size());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find(file()), std::string::npos) << ui.boxes[0].text;
  EXPECT_NE(ui.boxes[0].text.find("larger than 16 MiB"), std::string::npos) << ui.boxes[0].text;
}

// A pipe (whose open for reading would wait for a writer) or a device in the
// file's place: the key does not open, at once, with one message naming it.
TEST_F(RegistryStore, ASettingsFileThatIsNoRegularFileIsRefusedAtOnceWithOneMessage) {
  const struct {
    const char* sub;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"Pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"Device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
  };
  for (const auto& c : cases) {
    testing_support::ScriptedInteraction ui;
    c.make(file(c.sub));
    const std::string path = std::string("Software\\Halvardsoft\\") + c.sub;
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < 3; ++attempt) {
      win::HKEY key = reinterpret_cast<win::HKEY>(1);
      EXPECT_EQ(win::RegCreateKeyEx(path.c_str(), &key), win::ERROR_ACCESS_DENIED) << c.sub;
      EXPECT_EQ(key, nullptr);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.sub;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.sub;
    EXPECT_NE(ui.boxes[0].text.find(file(c.sub)), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("no regular file"), std::string::npos) << ui.boxes[0].text;
  }
}

// An open key whose file is replaced by a pipe neither reads nor writes it.
TEST_F(RegistryStore, AKeyWhoseFileBecameAPipeNeitherWaitsNorWrites) {
  testing_support::ScriptedInteraction ui;
  win::HKEY key = open();
  fs::remove(file());
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  win::DWORD size = 0;
  EXPECT_EQ(win::RegQueryValueEx(key, "a", nullptr, nullptr, &size), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(setNumber(key, "a", 1), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(fs::status(file()).type(), fs::file_type::fifo);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(RegistryStore, ALinkedSettingsFileIsWrittenThroughAndStaysALink) {
  testing_support::TempDir elsewhere;
  const std::string target = elsewhere.file("kept.settings");
  testing_support::writeFile(target, "# my note\n");
  fs::create_symlink(target, file());
  win::HKEY key = open();
  ASSERT_EQ(setNumber(key, "n", 7), win::ERROR_SUCCESS);
  ASSERT_EQ(setText(key, "s", "x"), win::ERROR_SUCCESS);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(fs::read_symlink(file()), target);
  EXPECT_EQ(testing_support::readFile(target), "# my note\ndword \"n\" 7\nsz \"s\" \"x\"\n");
  EXPECT_EQ(query(key, "n").first, win::REG_DWORD);
  // No temporary file is left beside the link or the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 1);
}

TEST_F(RegistryStore, ALinkToNothingCreatesNoFileThroughIt) {
  testing_support::ScriptedInteraction ui;
  testing_support::TempDir elsewhere;
  const std::string target = elsewhere.file("missing.settings");
  fs::create_symlink(target, file());
  win::HKEY key = reinterpret_cast<win::HKEY>(1);
  EXPECT_EQ(win::RegCreateKeyEx("Software\\Halvardsoft\\Pelkor", &key), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(RegistryStore, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  win::HKEY key = open();
  ASSERT_EQ(setText(key, "a", "old"), win::ERROR_SUCCESS);
  const std::string before = testing_support::readFile(file());
  // A file-size limit makes the write fail even for root; in a child, so the
  // limit does not outlive the case.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(setText(key, "a", std::string(1000, 'n')) == win::ERROR_WRITE_FAULT ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing_support::readFile(file()), before);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(RegistryStore, ConcurrentWritersInSeveralProcessesKeepEveryValue) {
  constexpr int kProcesses = 4;
  constexpr int kValuesEach = 25;
  ASSERT_NE(open(), nullptr);
  pid_t children[kProcesses];
  for (int p = 0; p < kProcesses; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      win::HKEY key = nullptr;
      if (win::RegCreateKeyEx("Software\\Halvardsoft\\Pelkor", &key) != win::ERROR_SUCCESS) _exit(2);
      int failures = 0;
      for (int i = 0; i < kValuesEach; ++i) {
        const std::string name = std::string("p").append(std::to_string(p)).append("v").append(std::to_string(i));
        failures += setNumber(key, name.c_str(), static_cast<uint32_t>(p * 1000 + i)) != win::ERROR_SUCCESS;
      }
      win::RegCloseKey(key);
      _exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  win::HKEY key = open();
  for (int p = 0; p < kProcesses; ++p) {
    for (int i = 0; i < kValuesEach; ++i) {
      const std::string name = std::string("p").append(std::to_string(p)).append("v").append(std::to_string(i));
      const auto [type, bytes] = query(key, name.c_str());
      ASSERT_EQ(type, win::REG_DWORD) << name;
      uint32_t value = 0;
      std::memcpy(&value, bytes.data(), 4);
      EXPECT_EQ(value, static_cast<uint32_t>(p * 1000 + i));
    }
  }
}

// The folder of the store follows the environment; each case sets all three.
TEST(RegistryFolder, FollowsPelkorConfigDirThenXdgThenHome) {
  const struct {
    const char* own;
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/o", "/x", "/h", "/o"},
      {"", "/x", "/h", "/x/Halvardsoft"},
      {"", "", "/h", "/h/.config/Halvardsoft"},
      {"", "relative", "/h", "/h/.config/Halvardsoft"},
  };
  const std::string saved[3] = {std::getenv("PELKOR_CONFIG_DIR"), std::getenv("XDG_CONFIG_HOME"),
                                std::getenv("HOME")};
  for (const auto& c : cases) {
    setenv("PELKOR_CONFIG_DIR", c.own, 1);
    setenv("XDG_CONFIG_HOME", c.xdg, 1);
    setenv("HOME", c.home, 1);
    EXPECT_EQ(win::settingsFolder(), c.folder);
  }
  setenv("PELKOR_CONFIG_DIR", saved[0].c_str(), 1);
  setenv("XDG_CONFIG_HOME", saved[1].c_str(), 1);
  setenv("HOME", saved[2].c_str(), 1);
}

}  // namespace
