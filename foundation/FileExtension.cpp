#include "foundation/FileExtension.h"

#include "foundation/TextFunctions.h"

bool hasFileExtension(std::string_view path, std::string_view extension) {
  if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] != '.') return false;
  const std::string tail(path.substr(path.size() - extension.size()));
  return compareNoCase(tail.c_str(), std::string(extension).c_str()) == 0;
}

std::string withFileExtension(std::string_view path, std::string_view extension) {
  std::string result(path);
  if (path.empty() || extension.empty() || hasFileExtension(path, extension)) return result;
  if (result.back() != '.') result += '.';
  result += extension;
  return result;
}
