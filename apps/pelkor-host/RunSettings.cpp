#include "apps/pelkor-host/RunSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/AdapterIdentity.h"
#include "platform/win/FileAccess.h"
#include "platform/win/Registry.h"

namespace pelkor_host {

namespace {

constexpr const char* kStoreVariable = "PELKOR_CONFIG_DIR";

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Copies the store's settings files (plain files only, as the store reads them).
std::string copyStore(const std::string& from, const std::string& to) {
  std::error_code error;
  if (from.empty() || !std::filesystem::is_directory(from, error)) return {};
  for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
    const std::string name = entry.path().filename().string();
    const std::optional<std::uint64_t> size = win::plainFileSize(entry.path().string());
    if (!endsWith(name, ".settings") || !size || *size > win::kMaxSettingsFileBytes) continue;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
    if (!bytes.empty() && !win::readFileExactly(entry.path().string(), bytes.data(), bytes.size())) {
      return entry.path().string() + ": cannot be read";
    }
    if (!win::writeFileReplacing(to + "/" + name, bytes.data(), bytes.size())) return to + ": cannot be written";
  }
  if (error) return from + ": " + error.message();
  return {};
}

}  // namespace

RunSettings::RunSettings(bool saveBack) {
  if (saveBack) return;
  if (const char* previous = std::getenv(kStoreVariable)) {
    previous_ = previous;
    hadPrevious_ = true;
  }
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
                        "/pelkor-host-settings-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    failure_ = "the private copy of the per-user settings: " + pattern + ": " + std::strerror(errno);
    return;
  }
  copy_ = pattern;
  const std::string copied = copyStore(win::settingsFolder(), copy_);
  if (!copied.empty()) {
    failure_ = "the private copy of the per-user settings: " + copied;
    return;
  }
  ::setenv(kStoreVariable, copy_.c_str(), 1);
}

RunSettings::~RunSettings() {
  if (copy_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(copy_, ignored);
  if (hadPrevious_) {
    ::setenv(kStoreVariable, previous_.c_str(), 1);
  } else {
    ::unsetenv(kStoreVariable);
  }
}

bool RunSettings::holds(const std::string& name) const {
  const std::string path = std::string("Software\\Halvardsoft\\") + kAdapterProductName;
  win::HKEY key = nullptr;
  if (win::RegCreateKeyEx(path.c_str(), &key) != win::ERROR_SUCCESS) return false;
  win::DWORD size = 0;
  const bool held = win::RegQueryValueEx(key, name.c_str(), nullptr, nullptr, &size) == win::ERROR_SUCCESS;
  win::RegCloseKey(key);
  return held;
}

}  // namespace pelkor_host
