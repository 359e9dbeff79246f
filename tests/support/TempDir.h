#pragma once
// A scratch folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /** The folder's path joined with `name`, as a string. */
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/** The names of the entries of `folder`, sorted. */
std::vector<std::string> fileNamesIn(const TempDir& folder);

/** Writes `bytes` to `path`, creating or replacing the file. */
void writeFile(const std::string& path, const std::string& bytes);
/** Reads a whole file; empty when it cannot be read. */
std::string readFile(const std::string& path);

}  // namespace testing_support
