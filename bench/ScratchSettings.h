#pragma once
// The plug-in reads and writes its per-user settings: a benchmark keeps them
// in a scratch folder for its whole run, never in the user's own.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct ScratchSettings {
  ScratchSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelkor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    setenv("PELKOR_CONFIG_DIR", folder.c_str(), 1);
  }
  ~ScratchSettings() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  std::string folder;
};
