#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win/KnownFolders.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KnownFolders, UserDirsValues) {
  const std::string text =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
      "XDG_DOCUMENTS_DIR=\"/data/docs/\"\n"
      "XDG_MUSIC_DIR=\"relative/music\"\n"
      "XDG_PUBLICSHARE_DIR=\"$HOME\"\n"
      "XDG_TEMPLATES_DIR=\"$HOME/My \\\"Templates\\\"\"\n"
      "XDG_DESKTOP_DIRX=\"/wrong\"\n";
  struct Case {
    const char* key;
    const char* expected;
  };
  for (const Case& c : {Case{"XDG_DESKTOP_DIR", "/home/u/Schreibtisch"}, Case{"XDG_DOCUMENTS_DIR", "/data/docs"},
                        Case{"XDG_MUSIC_DIR", ""}, Case{"XDG_PUBLICSHARE_DIR", "/home/u"},
                        Case{"XDG_TEMPLATES_DIR", "/home/u/My \"Templates\""}, Case{"XDG_VIDEOS_DIR", ""}}) {
    EXPECT_EQ(win::parseUserDirsValue(text, c.key, "/home/u"), c.expected) << c.key;
  }
  EXPECT_EQ(win::parseUserDirsValue("XDG_DESKTOP_DIR=\"/a\"\nXDG_DESKTOP_DIR=\"/b\"\n", "XDG_DESKTOP_DIR", "/h"), "/b");
}

TEST(KnownFolders, DesktopAndDocumentsFollowTheUserDirsFile) {
  TempDir home, config;
  ScopedEnv homeEnv("HOME", home.path().c_str());
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.path().c_str());
  EXPECT_EQ(win::desktopPath(), home.file("Desktop"));
  EXPECT_EQ(win::documentsPath(), home.file("Documents"));

  testing_support::writeFile(config.file("user-dirs.dirs"),
                             "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
  EXPECT_EQ(win::desktopPath(), home.file("Bureau"));
  EXPECT_EQ(win::documentsPath(), "/srv/docs");
}

TEST(KnownFolders, WithoutXdgConfigHomeTheFileIsInHomeConfig) {
  TempDir home;
  ScopedEnv homeEnv("HOME", home.path().c_str());
  ScopedEnv configEnv("XDG_CONFIG_HOME", nullptr);
  std::filesystem::create_directories(home.path() / ".config");
  testing_support::writeFile(home.file(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(win::documentsPath(), home.file("Dokumente"));
}

TEST(KnownFolders, TemporaryRootAndDrives) {
  {
    ScopedEnv tmp("TMPDIR", "/var/scratch");
    EXPECT_EQ(win::temporaryPath(), "/var/scratch/");
  }
  {
    ScopedEnv tmp("TMPDIR", "");
    EXPECT_EQ(win::temporaryPath(), "/tmp/");
  }
  {
    ScopedEnv tmp("TMPDIR", nullptr);
    EXPECT_EQ(win::temporaryPath(), "/tmp/");
  }
  EXPECT_EQ(win::rootPath(), "/");
  EXPECT_EQ(win::logicalDrives(), std::vector<std::string>{"/"});
}

TEST(KnownFolders, ProgramsFolderIsTheXdgDataHome) {
  ScopedEnv homeEnv("HOME", "/home/u");
  {
    ScopedEnv dataEnv("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(win::programsPath(), "/srv/data");
  }
  for (const char* ignored : {"relative/data", ""}) {
    ScopedEnv dataEnv("XDG_DATA_HOME", ignored);
    EXPECT_EQ(win::programsPath(), "/home/u/.local/share") << ignored;
  }
  ScopedEnv unset("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(win::programsPath(), "/home/u/.local/share");
}

}  // namespace
