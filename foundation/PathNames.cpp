#include "foundation/PathNames.h"

#include "foundation/TextFunctions.h"
#include "platform/win/KnownFolders.h"

std::string fileNameOfPath(const std::string& path) {
  const std::size_t separator = path.rfind(kPathSeparator);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string baseNameOfPath(const std::string& path) {
  const std::string name = fileNameOfPath(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string folderNameOfPath(const std::string& path) {
  const std::size_t last = path.rfind(kPathSeparator);
  if (last == std::string::npos || last == 0) return path;
  const std::size_t before = path.rfind(kPathSeparator, last - 1);
  if (before == std::string::npos) return path;
  return path.substr(before + 1, last - before - 1);
}

std::string tempFolder() { return win::temporaryPath(); }
