#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryKey.h"
#include "foundation/RegistryShortcuts.h"
#include "platform/win/Registry.h"
#include "tests/support/ScratchSettingsFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string settingsFile(const std::string& sub) { return win::settingsFolder() + "/" + sub + ".settings"; }

// Runs `body` in a child process and answers its exit code.
template <typename Body>
int inChildProcess(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(RegistryKey, ConstructionCreatesTheKey) {
  testing_support::ScratchSettingsFolder empty;
  ASSERT_FALSE(fs::exists(settingsFile("Pelkor")));
  RegistryKey key("Pelkor");
  EXPECT_TRUE(key.isOpen());
  EXPECT_TRUE(fs::exists(settingsFile("Pelkor")));
}

TEST(RegistryKey, AKeyThatCannotBeOpenedAnswersFalseToEverything) {
  testing_support::ScratchSettingsFolder empty;
  for (const char* sub : {"../escape", "a/b", "", static_cast<const char*>(nullptr)}) {
    RegistryKey key(sub);
    EXPECT_FALSE(key.isOpen());
    int number = 5;
    char text[8] = "keep";
    EXPECT_FALSE(key.writeDword("n", 1));
    EXPECT_FALSE(key.writeString("s", "x"));
    EXPECT_FALSE(key.readDword("n", &number));
    EXPECT_FALSE(key.readString("s", text));
    EXPECT_EQ(number, 5);
    EXPECT_STREQ(text, "keep");
  }
  EXPECT_TRUE(fs::is_empty(win::settingsFolder()));
}

TEST(RegistryKey, WritesReadBackAndReplaceValuesOfTheOtherType) {
  RegistryKey key("Pelkor");
  ASSERT_TRUE(key.writeDword("ignorePrgChange", -7));
  int number = 0;
  ASSERT_TRUE(key.readDword("IGNOREPRGCHANGE", &number));
  EXPECT_EQ(number, -7);

  ASSERT_TRUE(key.writeString("ignorePrgChange", "/home/u/Pelkor Presets\n"));
  std::string text;
  ASSERT_TRUE(key.readString("ignorePrgChange", text));
  EXPECT_EQ(text, "/home/u/Pelkor Presets\n");
  ASSERT_TRUE(key.writeDword("ignorePrgChange", 3));
  EXPECT_FALSE(key.readString("ignorePrgChange", text));  // a number is no text
  EXPECT_EQ(text, "/home/u/Pelkor Presets\n");
}

TEST(RegistryKey, AnEmptyTextReadsBackEmpty) {
  RegistryKey key("Pelkor");
  ASSERT_TRUE(key.writeString("x", ""));
  char text[16] = "untouched";
  ASSERT_TRUE(key.readString("x", text));
  EXPECT_STREQ(text, "");
}

TEST(RegistryKey, ReadStringAcceptsUpTo1023CharactersThatFitTheCallersBuffer) {
  RegistryKey key("Pelkor");
  ASSERT_TRUE(key.writeString("max", std::string(1023, 'm').c_str()));
  ASSERT_TRUE(key.writeString("over", std::string(1024, 'o').c_str()));
  ASSERT_TRUE(key.writeString("long", std::string(1030, 'l').c_str()));

  char buffer[1024];
  std::memset(buffer, 'u', sizeof buffer);
  EXPECT_TRUE(key.readString("max", buffer));
  EXPECT_EQ(std::strlen(buffer), 1023u);

  for (const char* name : {"over", "long"}) {
    std::memset(buffer, 'u', sizeof buffer);
    std::string text = "untouched";
    EXPECT_FALSE(key.readString(name, buffer, sizeof buffer)) << name;
    EXPECT_FALSE(key.readString(name, text)) << name;
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'u'));
    EXPECT_EQ(text, "untouched");
  }

  // A text that does not fit the caller's buffer with its terminator is refused.
  ASSERT_TRUE(key.writeString("five", "12345"));
  char six[6] = "-----";
  char five[5] = "----";
  EXPECT_TRUE(key.readString("five", six));
  EXPECT_STREQ(six, "12345");
  EXPECT_FALSE(key.readString("five", five));
  EXPECT_STREQ(five, "----");
  EXPECT_FALSE(key.readString("five", nullptr, 100));
}

TEST(RegistryKey, ReadDwordTakesTheFourBytesOfAThreeCharacterText) {
  RegistryKey key("Pelkor");
  ASSERT_TRUE(key.writeString("three", "abc"));
  ASSERT_TRUE(key.writeString("four", "abcd"));
  int number = 0x55555555;
  ASSERT_TRUE(key.readDword("three", &number));
  EXPECT_EQ(std::memcmp(&number, "abc", 4), 0);

  number = 42;
  EXPECT_FALSE(key.readDword("four", &number));
  EXPECT_FALSE(key.readDword("missing", &number));
  EXPECT_FALSE(key.readDword("three", nullptr));
  EXPECT_EQ(number, 42);
}

TEST(RegistryKey, ValuesSurviveIntoAnotherProcess) {
  {
    RegistryKey key("Pelkor");
    ASSERT_TRUE(key.writeString("presetpath", "/p"));
  }
  // The child reads what the parent wrote, then writes for the parent.
  const int child = inChildProcess([] {
    RegistryKey key("Pelkor");
    std::string text;
    if (!key.readString("presetpath", text) || text != "/p") return 1;
    return key.writeDword("fromChild", 1234) ? 0 : 2;
  });
  EXPECT_EQ(child, 0);
  RegistryKey key("Pelkor");
  int number = 0;
  ASSERT_TRUE(key.readDword("fromChild", &number));
  EXPECT_EQ(number, 1234);
}

TEST(RegistryKey, TwoProcessesWritingDifferentValuesKeepBoth) {
  RegistryKey key("Pelkor");
  const int child = inChildProcess([] {
    RegistryKey own("Pelkor");
    bool ok = true;
    for (int i = 0; i < 40; ++i) ok = own.writeDword("child", i) && ok;
    return ok ? 0 : 1;
  });
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(key.writeDword("parent", i));
  EXPECT_EQ(child, 0);
  int parent = -1;
  int fromChild = -1;
  ASSERT_TRUE(key.readDword("parent", &parent));
  ASSERT_TRUE(key.readDword("child", &fromChild));
  EXPECT_EQ(parent, 39);
  EXPECT_EQ(fromChild, 39);
}

TEST(RegistryKey, AFailedWriteAnswersFalseAndKeepsTheOldValue) {
  RegistryKey key("Pelkor");
  ASSERT_TRUE(key.writeString("presetpath", "/old"));
  // A file-size limit makes the new file fail to write, even for root.
  const int child = inChildProcess([&key] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    return !key.writeString("presetpath", std::string(500, 'n').c_str()) && !key.writeDword("presetpath", 1) ? 0 : 1;
  });
  EXPECT_EQ(child, 0);
  std::string text;
  ASSERT_TRUE(key.readString("presetpath", text));
  EXPECT_EQ(text, "/old");
}

TEST(RegistryShortcuts, OpenTheProductsKeyForEachCall) {
  const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&info, 1, 1);
  EXPECT_EQ(readRegistryDwordValue("CC Map Recall isolate"), 0);
  ASSERT_TRUE(writeRegistryDword("CC Map Recall isolate", 1));
  ASSERT_TRUE(writeRegistryString("installpath", "/opt/pelkor"));
  EXPECT_EQ(readRegistryDwordValue("cc map recall isolate"), 1);
  int number = 0;
  EXPECT_TRUE(readRegistryDword("CC Map Recall isolate", &number));
  EXPECT_EQ(number, 1);
  char path[1024] = "";
  EXPECT_TRUE(readRegistryString("installpath", path, sizeof path));
  EXPECT_STREQ(path, "/opt/pelkor");
  std::string text;
  EXPECT_TRUE(readRegistryString("installpath", text));
  EXPECT_EQ(text, "/opt/pelkor");
  EXPECT_FALSE(readRegistryString("missing", text));
  EXPECT_EQ(text, "/opt/pelkor");

  RegistryKey direct("Pelkor");
  EXPECT_TRUE(direct.readString("installpath", text));
}

}  // namespace
