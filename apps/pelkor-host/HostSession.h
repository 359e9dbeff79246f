#pragma once
// The plug-in in a host of its own: the module opened through the RTAS
// stand-in's host side, one instance of the stereo or mono type created and
// initialised, and its state applied as a host would (session chunk, preset
// through the session chunk, control changes, master bypass).

#include <memory>
#include <string>
#include <vector>

#include "apps/pelkor-host/CommandLine.h"
#include "platform/rtas/RtasHost.h"

namespace pelkor_host {

class HostSession {
 public:
  /** Opens the module with the session's rate, block mode and transport (playing from bar 1). */
  explicit HostSession(const Options& options);
  ~HostSession();

  /** Creates the instance and applies the options' state in order; empty on success, else "FILE: reason". */
  std::string start();

  RtasHost& host() { return *host_; }
  RtasHostedProcess& process() { return *process_; }

  /** The host's text of control `control` for a limit of 31 characters: name and current value. */
  std::string controlName(long control) const;
  std::string controlValueText(long control) const;

 private:
  std::string restorePreset(const std::string& path);

  const Options& options_;
  std::unique_ptr<RtasHost> host_;
  RtasHostedProcess* process_ = nullptr;
};

}  // namespace pelkor_host
