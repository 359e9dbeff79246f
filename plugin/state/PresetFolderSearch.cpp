#include "plugin/state/PresetFolderSearch.h"

#include <vector>

#include "foundation/PathNames.h"
#include "platform/win/FolderListing.h"

namespace {

std::optional<PresetFileLocation> searchBelow(std::string folder, const std::string& fileName, int depth) {
  if (!folder.ends_with('/')) folder += '/';
  const std::optional<std::vector<win::FolderEntry>> entries = win::listFolderEntries(folder);
  if (!entries) return std::nullopt;
  for (const win::FolderEntry& entry : *entries) {
    if (entry.isFolder) {
      if (entry.isLink || depth >= kMaxPresetSearchDepth) continue;
      if (std::optional<PresetFileLocation> found = searchBelow(folder + entry.name, fileName, depth + 1)) {
        found->belowRoot = true;
        return found;
      }
    } else if (entry.name == fileName) {
      return PresetFileLocation{folderNameOfPath(folder + fileName), folder + fileName, false};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PresetFileLocation> searchPresetFile(const std::string& folder, const std::string& fileName) {
  // An empty folder would list the file system's root.
  if (folder.empty() || fileName.empty()) return std::nullopt;
  return searchBelow(folder, fileName, 0);
}
