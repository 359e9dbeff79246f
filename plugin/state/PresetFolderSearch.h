#pragma once
// Where a named preset file lies below a preset root: a depth-first search
// in listing order (names in byte order, files and folders mixed). It never
// goes through a linked folder, so a link back up the tree cannot make it
// run forever, and it goes no deeper than kMaxPresetSearchDepth folders.

#include <optional>
#include <string>

/** Folder levels below the searched folder that are still listed. */
inline constexpr int kMaxPresetSearchDepth = 16;

/** A found preset file: the name of the folder that holds it and its whole path. */
struct PresetFileLocation {
  std::string folderName;
  std::string path;
  /** True when it lies in a sub-folder, false when directly in the searched folder. */
  bool belowRoot = false;
};

/**
 * Searches `folder` (a trailing "/" optional) and its sub-folders for a
 * plain file named exactly `fileName`; the first in listing order wins,
 * a sub-folder's content counting at its place in the listing. Nothing when
 * the file is not there, or `folder` is empty or cannot be listed.
 * User-interface or host thread (it lists folders).
 */
std::optional<PresetFileLocation> searchPresetFile(const std::string& folder, const std::string& fileName);
