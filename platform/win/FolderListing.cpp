#include "platform/win/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace win {

std::optional<std::vector<FolderEntry>> listFolderEntries(const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  fs::directory_iterator it(fs::path(folder), error);
  if (error) return std::nullopt;

  std::vector<FolderEntry> entries;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) return std::nullopt;
    std::error_code statusError;
    const fs::file_status status = it->status(statusError);  // follows links
    if (statusError) continue;
    std::error_code linkError;
    const bool isLink = it->is_symlink(linkError) && !linkError;
    if (fs::is_directory(status)) {
      entries.push_back({it->path().filename().string(), true, isLink});
    } else if (fs::is_regular_file(status)) {
      entries.push_back({it->path().filename().string(), false, isLink});
    }
  }
  if (error) return std::nullopt;
  // std::string compares its characters as unsigned bytes.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace win
