#pragma once
// The plug-in in a host of its own: the module opened through the RTAS
// stand-in's host side, one instance of the stereo or mono type created and
// initialised, and its state brought to where a render starts, as a host
// would: the session chunk, a preset through the plug-in's own file checks,
// the control changes (once the pattern the held keys select is current)
// and the master bypass.

#include <memory>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/PlugInMessages.h"
#include "platform/rtas/MidiPacket.h"
#include "platform/rtas/RtasHost.h"

namespace pelkor_host {

/** A control change with its control found. */
struct ResolvedChange {
  long control = 0;
  double value = 0.0;
  std::string option;  ///< as typed, for messages
};

class HostSession {
 public:
  /**
   * A host at the session's rate, block mode and transport (playing from
   * bar 1); nothing opened yet. The plug-in's messages land in `messages`.
   */
  HostSession(const Options& options, PlugInMessages& messages);
  ~HostSession();

  /** Opens the module and creates the instance; empty on success, else the reason. */
  std::string open();

  /** The name of each host control, in number order (control 1 first). */
  std::vector<std::string> controlNames() const;
  /** True when the host shows control `control` as a two-step switch. */
  bool isSwitch(long control) const;

  /** --session-in, then --preset; empty on success, else "FILE: reason" with the plug-in's words. */
  std::string restoreState();

  /**
   * Sets `changes` where they act on what plays. A per-pattern control
   * belongs to the pattern the first control tick selects, so when there
   * are changes the host plays that tick with `firstInput` in this
   * instance, sets the changes, and then starts a new instance from the
   * state this one holds (its per-user settings pass through the settings
   * store, as they would between two sessions). With `forListing` the
   * instance that played the tick stays, its controls read back from its
   * own state, so that they show what a render plays. The master bypass and
   * --bypass follow. Empty on success, else the reason.
   */
  std::string prepare(const std::vector<MidiPacket>& firstInput, const std::vector<ResolvedChange>& changes,
                      bool forListing);

  /** Sets a control now, through the host's control path. */
  void setControl(long control, double value);

  RtasHost& host() { return *host_; }
  RtasHostedProcess& process() { return *process_; }

  /** The host's text of control `control` for a limit of 31 characters: name and current value. */
  std::string controlName(long control) const;
  std::string controlValueText(long control) const;
  /** The control's current value, 0 to 1. */
  double controlValue(long control) const;

 private:
  std::string createProcess();
  std::string restorePreset(const std::string& path);
  std::string restoreSessionRecord(const std::vector<std::uint8_t>& record);

  std::string withPlugInWords(const std::string& reason);

  const Options& options_;
  PlugInMessages& messages_;
  std::unique_ptr<RtasHost> host_;
  RtasHostedProcess* process_ = nullptr;
};

}  // namespace pelkor_host
