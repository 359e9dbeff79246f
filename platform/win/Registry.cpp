#include "platform/win/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/FileDescriptor.h"
#include "platform/win/SettingsText.h"
#include "platform/win/UserInteraction.h"

namespace win {

struct SettingsKey {
  std::string file;
};

namespace {

constexpr std::string_view kMakerKey = "Software\\Halvardsoft\\";
constexpr const char* kFileSuffix = ".settings";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

bool isAcceptableSubKey(std::string_view sub) {
  return !sub.empty() && sub.find('/') == std::string_view::npos && sub.find('\\') == std::string_view::npos &&
         sub.find("..") == std::string_view::npos;
}

bool ensureFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error;
}

// Tells the user, once per file and process, that a settings file cannot be
// used: the values it would hold keep their defaults and are not saved.
void reportUnusableFile(const std::string& file, const char* reason) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.insert(file).second) return;
  }
  userInteraction().messageBox("The settings file " + file + " " + reason +
                                   "; the default settings are used and changes are not saved.",
                               "Settings", kBoxOk);
}

// The file a key's reads and writes go to: its own path, or the file a link
// there names, so that a write replaces the target and the link stays. None
// for a link that names nothing (nothing is created through it).
std::optional<std::string> keyFileTarget(const std::string& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(file.c_str(), nullptr), &std::free);
  if (!resolved) {
    reportUnusableFile(file, "is a link to nothing");
    return std::nullopt;
  }
  return std::string(resolved.get());
}

// Opens a key's file without waiting (a pipe without a writer would block an
// open for reading) and keeps it only when it is a regular file.
LONG openKeyFile(const std::string& file, const std::string& target, int flags, FileDescriptor& fd) {
  FileDescriptor opened(::open(target.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0600));
  if (!opened.valid()) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
  struct stat info {};
  if (::fstat(opened.get(), &info) != 0) return ERROR_ACCESS_DENIED;
  if (!S_ISREG(info.st_mode)) {
    reportUnusableFile(file, "is no regular file");
    return ERROR_ACCESS_DENIED;
  }
  fd = std::move(opened);
  return ERROR_SUCCESS;
}

// Reads the whole of an open file, refusing one beyond the size limit.
LONG readAll(int fd, const std::string& file, std::string& content) {
  content.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ERROR_ACCESS_DENIED;
    if (got == 0) return ERROR_SUCCESS;
    if (content.size() + static_cast<std::size_t>(got) > kMaxSettingsFileBytes) {
      reportUnusableFile(file, "is larger than 16 MiB");
      return ERROR_FILE_TOO_LARGE;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

LONG readKeyFile(const SettingsKey& key, std::string& content) {
  content.clear();
  const std::optional<std::string> target = keyFileTarget(key.file);
  if (!target) return ERROR_ACCESS_DENIED;
  FileDescriptor fd(-1);
  const LONG opened = openKeyFile(key.file, *target, O_RDONLY, fd);
  if (opened == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;  // a key whose file vanished is empty
  if (opened != ERROR_SUCCESS) return opened;
  return readAll(fd.get(), key.file, content);
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Writes `bytes` into a temporary file beside `file` and renames it over
// `file`: readers see the old or the new file, never a part of one.
LONG replaceFile(const std::string& file, const std::string& bytes) {
  std::string temporary = file + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return ERROR_WRITE_FAULT;
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return ERROR_WRITE_FAULT;
  }
  return ERROR_SUCCESS;
}

// Takes the key's lock: an exclusive flock on the file itself. A writer that
// renamed a new file over the path while we waited leaves us holding the
// lock of a file nobody reads any more, so open again until the locked file
// is the one at the path.
LONG lockKeyFile(const SettingsKey& key, const std::string& target, FileDescriptor& locked) {
  const std::string folder = std::filesystem::path(target).parent_path().string();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (!ensureFolder(folder)) return ERROR_ACCESS_DENIED;
    FileDescriptor fd(-1);
    const LONG opened = openKeyFile(key.file, target, O_RDWR | O_CREAT, fd);
    if (opened != ERROR_SUCCESS) return ERROR_ACCESS_DENIED;
    int result;
    do {
      result = ::flock(fd.get(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) return ERROR_ACCESS_DENIED;
    struct stat lockedFile {};
    struct stat atPath {};
    if (::fstat(fd.get(), &lockedFile) == 0 && ::stat(target.c_str(), &atPath) == 0 &&
        lockedFile.st_dev == atPath.st_dev && lockedFile.st_ino == atPath.st_ino) {
      locked = std::move(fd);
      return ERROR_SUCCESS;
    }
  }
  return ERROR_ACCESS_DENIED;
}

// One change of a key: under the lock, read the current file, let `change`
// edit its lines (answering a result and whether anything changed), and
// write the new file when it did.
LONG modifyKey(const SettingsKey& key, const std::function<LONG(std::vector<SettingsLine>&, bool&)>& change) {
  const std::optional<std::string> target = keyFileTarget(key.file);
  if (!target) return ERROR_ACCESS_DENIED;
  FileDescriptor fd(-1);  // closing it releases the lock
  const LONG lockResult = lockKeyFile(key, *target, fd);
  if (lockResult != ERROR_SUCCESS) return lockResult;
  std::string content;
  const LONG readResult = readAll(fd.get(), key.file, content);
  if (readResult != ERROR_SUCCESS) return readResult;
  std::vector<SettingsLine> lines = parseSettingsText(content);
  bool changed = false;
  const LONG result = change(lines, changed);
  if (result != ERROR_SUCCESS || !changed) return result;
  return replaceFile(*target, formatSettingsText(lines));
}

const SettingsValue* findValue(const std::vector<SettingsLine>& lines, std::string_view name) {
  for (const SettingsLine& line : lines) {
    if (line.value && sameValueName(line.value->name, name)) return &*line.value;
  }
  return nullptr;
}

std::string valueBytes(const SettingsValue& value) {
  if (value.type == REG_DWORD) {
    std::string bytes(sizeof value.number, '\0');
    std::memcpy(bytes.data(), &value.number, sizeof value.number);
    return bytes;
  }
  return value.text + '\0';
}

}  // namespace

std::string settingsFolder() {
  const std::string own = environment("PELKOR_CONFIG_DIR");
  if (!own.empty()) return own;
  const std::string xdg = environment("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/Halvardsoft";  // a relative one is invalid and ignored
  const std::string home = homeFolder();
  if (home.empty()) return {};
  return home + "/.config/Halvardsoft";
}

LONG RegCreateKeyEx(const char* path, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (path == nullptr) return ERROR_INVALID_PARAMETER;
  const std::string_view full(path);
  if (full.size() < kMakerKey.size() || !sameValueName(full.substr(0, kMakerKey.size()), kMakerKey)) {
    return ERROR_ACCESS_DENIED;
  }
  const std::string_view sub = full.substr(kMakerKey.size());
  if (!isAcceptableSubKey(sub)) return ERROR_INVALID_PARAMETER;
  const std::string folder = settingsFolder();
  if (folder.empty()) return ERROR_PATH_NOT_FOUND;
  if (!ensureFolder(folder)) return ERROR_ACCESS_DENIED;
  const std::string file = folder + "/" + std::string(sub) + kFileSuffix;
  const std::optional<std::string> target = keyFileTarget(file);
  if (!target) return ERROR_ACCESS_DENIED;
  // Creating an empty file creates the key; an existing file is left as it is.
  FileDescriptor fd(-1);
  if (openKeyFile(file, *target, O_RDONLY | O_CREAT, fd) != ERROR_SUCCESS) return ERROR_ACCESS_DENIED;
  *result = new SettingsKey{file};
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  delete key;
  return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, uint8_t* data, DWORD* size) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  std::string content;
  const LONG readResult = readKeyFile(*key, content);
  if (readResult != ERROR_SUCCESS) return readResult;
  const std::vector<SettingsLine> lines = parseSettingsText(content);
  const SettingsValue* value = findValue(lines, name != nullptr ? name : "");
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  const std::string bytes = valueBytes(*value);
  const auto needed = static_cast<DWORD>(bytes.size());
  if (type != nullptr) *type = value->type;
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return ERROR_SUCCESS;
  }
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const uint8_t* data, DWORD size) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  SettingsValue value;
  value.name = name != nullptr ? name : "";
  value.type = type;
  if (type == REG_SZ) {
    if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
    const char* text = reinterpret_cast<const char*>(data);
    value.text.assign(text, text == nullptr ? 0 : ::strnlen(text, size));
  } else if (type == REG_DWORD) {
    if (data == nullptr || size < sizeof value.number) return ERROR_INVALID_PARAMETER;
    std::memcpy(&value.number, data, sizeof value.number);
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  return modifyKey(*key, [&value](std::vector<SettingsLine>& lines, bool& changed) {
    // The first entry under the name takes the new value; hand-made doubles go.
    bool placed = false;
    std::vector<SettingsLine> kept;
    kept.reserve(lines.size() + 1);
    for (SettingsLine& line : lines) {
      if (line.value && sameValueName(line.value->name, value.name)) {
        if (placed) continue;
        line.value = value;
        placed = true;
      }
      kept.push_back(std::move(line));
    }
    if (!placed) kept.push_back(SettingsLine{value, {}});
    lines = std::move(kept);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValue(HKEY key, const char* name) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  const std::string wanted = name != nullptr ? name : "";
  return modifyKey(*key, [&wanted](std::vector<SettingsLine>& lines, bool& changed) {
    const auto before = lines.size();
    std::erase_if(lines, [&wanted](const SettingsLine& line) {
      return line.value && sameValueName(line.value->name, wanted);
    });
    changed = lines.size() != before;
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

}  // namespace win
