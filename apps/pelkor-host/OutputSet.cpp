#include "apps/pelkor-host/OutputSet.h"

namespace pelkor_host {

OutputFile* OutputSet::open(const std::optional<std::string>& path, std::string& failure) {
  if (!path) return nullptr;
  std::string reason;
  std::unique_ptr<OutputFile> file = OutputFile::open(*path, reason);
  if (file == nullptr) {
    failure = *path + ": " + reason;
    return nullptr;
  }
  files_.push_back(std::move(file));
  return files_.back().get();
}

std::string OutputSet::finishAll() {
  for (const auto& file : files_) {
    if (!file->finish()) return writeFailure(*file);
  }
  for (const auto& file : files_) {
    if (!file->commit()) return writeFailure(*file, "cannot be put in place");
  }
  return {};
}

std::string writeFailure(const OutputFile& file, const char* otherwise) {
  return file.path() + ": " + (file.failure().empty() ? otherwise : file.failure());
}

}  // namespace pelkor_host
