#pragma once
// What every verb of pelkor-host does before its own work: the per-user
// settings of the run, the plug-in's messages, the MIDI input file read
// and checked, the module and instance opened, the controls the command
// line names found, the state restored and the control changes set where
// they act on what plays. Failures are told on stderr as one line
// "pelkor-host: <file or option>: <reason>".

#include <memory>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/HostSession.h"
#include "apps/pelkor-host/PlugInMessages.h"
#include "apps/pelkor-host/Render.h"
#include "apps/pelkor-host/RunSettings.h"
#include "foundation/MidiFileReader.h"

namespace pelkor_host {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/** Tells `what` as one line and answers kExitFailure. */
int fail(const std::string& what);
/** Tells `what` and the hint to the usage; answers kExitUsage. */
int usageError(const std::string& what);

class Run {
 public:
  explicit Run(const Options& options);
  ~Run();

  /**
   * Everything up to the first block (see the file comment); `forListing`
   * for params, whose instance stays the one that played the first tick.
   * kExitDone, or the exit status of a failure already told.
   */
  int prepare(bool forListing);

  HostSession& session() { return *session_; }
  const RenderInput& input() const { return input_; }
  const std::vector<std::string>& controlNames() const { return names_; }
  /** Finds a control the command line names; on failure tells it as a usage error and answers 0. */
  long findControl(const std::string& typed, const std::string& option);

  /**
   * Ends the session (the plug-in writes its per-user settings as it goes),
   * then tells once per control set by --set or --at that the plug-in keeps
   * it in the per-user settings, and whether it was saved.
   */
  void finish();

 private:
  int readMidiInput();

  const Options& options_;
  PlugInMessages messages_;
  RunSettings settings_;
  MidiFileContent midiIn_;
  std::unique_ptr<HostSession> session_;
  std::vector<std::string> names_;
  std::vector<ResolvedChange> changed_;  // every --set and --at, for the settings notes
  RenderInput input_;
  bool usageFailed_ = false;
};

}  // namespace pelkor_host
