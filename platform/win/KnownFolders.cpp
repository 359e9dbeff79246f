#include "platform/win/KnownFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace win {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The quoted value of a user-dirs.dirs line: backslash escapes one character.
bool readQuoted(const std::string& text, std::size_t pos, std::string& value) {
  if (pos >= text.size() || text[pos] != '"') return false;
  value.clear();
  for (++pos; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '"') return true;
    if (c == '\\' && pos + 1 < text.size()) c = text[++pos];
    value += c;
  }
  return false;
}

std::string configHome(const std::string& home) {
  const std::string xdg = environment("XDG_CONFIG_HOME");
  // The XDG rules ignore a relative setting.
  if (!xdg.empty() && xdg.front() == '/') return xdg;
  return home + "/.config";
}

std::string userDir(const char* key, const char* fallbackName) {
  const std::string home = homePath();
  std::ifstream file(configHome(home) + "/user-dirs.dirs", std::ios::binary);
  if (file) {
    std::ostringstream text;
    text << file.rdbuf();
    const std::string value = parseUserDirsValue(text.str(), key, home);
    if (!value.empty()) return value;
  }
  return withoutTrailingSlashes(home + "/" + fallbackName);
}

}  // namespace

std::string homePath() {
  const std::string home = environment("HOME");
  if (!home.empty()) return withoutTrailingSlashes(home);
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return withoutTrailingSlashes(found->pw_dir);
  }
  return "/";
}

std::string parseUserDirsValue(const std::string& fileText, const std::string& key, const std::string& home) {
  std::istringstream lines(fileText);
  std::string line;
  std::string result;
  while (std::getline(lines, line)) {
    std::size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos || line[pos] == '#') continue;
    if (line.compare(pos, key.size(), key) != 0) continue;
    pos = line.find_first_not_of(" \t", pos + key.size());
    if (pos == std::string::npos || line[pos] != '=') continue;
    pos = line.find_first_not_of(" \t", pos + 1);
    std::string value;
    if (pos == std::string::npos || !readQuoted(line, pos, value)) continue;
    // Later lines override earlier ones, as in the XDG tools.
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
      result = withoutTrailingSlashes(home + value.substr(5));
    } else if (!value.empty() && value.front() == '/') {
      result = withoutTrailingSlashes(value);
    }
  }
  return result;
}

std::string desktopPath() { return userDir("XDG_DESKTOP_DIR", "Desktop"); }

std::string documentsPath() { return userDir("XDG_DOCUMENTS_DIR", "Documents"); }

std::string programsPath() {
  const std::string xdg = environment("XDG_DATA_HOME");
  // As for the configuration home, the XDG rules ignore a relative setting.
  if (!xdg.empty() && xdg.front() == '/') return withoutTrailingSlashes(xdg);
  return homePath() + "/.local/share";
}

std::string temporaryPath() {
  std::string folder = environment("TMPDIR");
  if (folder.empty()) folder = "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string rootPath() { return "/"; }

std::vector<std::string> logicalDrives() { return {rootPath()}; }

}  // namespace win
