#pragma once
// The per-user settings a run works on. By default a private copy of the
// user's settings store, which the plug-in reads and writes as always and
// which is removed at the end, so that no run changes a later one; with
// --save-settings the user's own store. Set up before the module opens.

#include <string>

namespace pelkor_host {

class RunSettings {
 public:
  /** Copies the store into a private folder and points the plug-in there, unless `saveBack`. */
  explicit RunSettings(bool saveBack);
  /** Removes the private copy and points the plug-in back at the user's store. */
  ~RunSettings();
  RunSettings(const RunSettings&) = delete;
  RunSettings& operator=(const RunSettings&) = delete;

  /** Why the copy could not be made; empty when the run may go on. */
  const std::string& failure() const { return failure_; }
  /** True when the plug-in writes into the user's own store. */
  bool savesBack() const { return copy_.empty(); }
  /** True when the store the run uses holds a value named `name` (any ASCII case) under the plug-in's key. */
  bool holds(const std::string& name) const;

 private:
  std::string copy_;      // the private folder; empty with --save-settings
  std::string previous_;  // PELKOR_CONFIG_DIR before the run
  bool hadPrevious_ = false;
  std::string failure_;
};

}  // namespace pelkor_host
