#pragma once
// Stand-in for the operating system's folder search.
//
// Entries always come back in the byte order of their names, whatever order
// the file system keeps them in, so that every listing, preset folder and
// program number is the same on every machine.

#include <optional>
#include <string>
#include <vector>

namespace win {

/** One entry of a folder: its name (no path), whether it is a folder, and whether it is a symbolic link (to either). */
struct FolderEntry {
  std::string name;
  bool isFolder = false;
  bool isLink = false;
};

/**
 * The entries of `folder` except "." and "..", sorted by the bytes of their
 * names. Folders (also links to folders) are flagged; plain files (also links
 * to files) are not; anything else (devices, pipes, sockets, dangling links)
 * is left out, since reading it could block or fail. Nothing when the folder
 * is missing, is no folder or cannot be read. A trailing "/" changes nothing.
 * Any thread; keeps no state.
 */
std::optional<std::vector<FolderEntry>> listFolderEntries(const std::string& folder);

}  // namespace win
