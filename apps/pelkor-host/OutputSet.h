#pragma once
// The outputs of one run of pelkor-host: each opened before the run's work
// starts (a bad path fails at once), all put in place together once every
// one was written, flushed and closed; on any failure the temporary files
// go and every earlier output stays as it was.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/pelkor-host/OutputFile.h"

namespace pelkor_host {

class OutputSet {
 public:
  /** Opens `path` when it is set and answers its file (null for no path or a failure, told in `failure` as "PATH: reason"). */
  OutputFile* open(const std::optional<std::string>& path, std::string& failure);
  /** Finishes every output, then puts each in place; empty when all succeeded, else "PATH: reason". */
  std::string finishAll();

 private:
  std::vector<std::unique_ptr<OutputFile>> files_;
};

/** "PATH: reason" of a failed write of `file` (`otherwise` when the file knows no reason). */
std::string writeFailure(const OutputFile& file, const char* otherwise = "cannot be written");

}  // namespace pelkor_host
