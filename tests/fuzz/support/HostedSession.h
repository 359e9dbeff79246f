#pragma once
// The headless host with two instances of the plug-in behind the adapter, as
// the host-side fuzz targets drive them: sessions saved and restored as the
// host does, blocks rendered, MIDI delivered.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtas/RtasHost.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace fuzz_support {

class HostedSession {
 public:
  /** Opens the module and makes two initialised stereo instances; the target's session is the start. */
  HostedSession();
  ~HostedSession();

  RtasHost& host() { return host_; }
  RtasHostedProcess& target() { return *target_; }
  RtasHostedProcess& second() { return *second_; }
  /** The target's session record before any input. */
  const Bytes& start() const { return start_; }

  /** A process's session record, as the host saves it. */
  static Bytes save(RtasHostedProcess& process);
  /** The record a save would give, built from the plug-in's state behind the adapter with one write of it. */
  static Bytes record(RtasHostedProcess& process);
  /** Restores `record` into `process` through the host's checked path; true when taken. */
  static bool restore(RtasHostedProcess& process, const Bytes& record);
  /** Reads `record`'s state straight into the plug-in behind `process`, by the state reader alone (the cheapest path). */
  static bool readInto(RtasHostedProcess& process, const Bytes& record);

  /** The target, put back into the start session (by `readInto`) if it may have changed since. */
  RtasHostedProcess& targetAtStart();
  /** Something may have changed the target. */
  void markChanged() { changed_ = true; }
  /**
   * Whether the record `process` saves now is `expected` (a record a save
   * gave): the plug-in's state behind the adapter compared in place, without
   * the host save's size query and copy.
   */
  static bool saves(RtasHostedProcess& process, const Bytes& expected);

 private:
  RtasHost host_;
  RtasHostedProcess* target_ = nullptr;
  RtasHostedProcess* second_ = nullptr;
  Bytes start_;
  bool changed_ = false;
};

/**
 * One input of a host-side target: `run` on the process-wide session (made
 * at the first input), then the host's control log emptied (it grows with
 * every restore; emptied, an input frees what it took). Answers 0.
 */
int runHostedInput(void (*run)(HostedSession& session, const uint8_t* data, std::size_t size), const uint8_t* data,
                   std::size_t size);

}  // namespace fuzz_support
