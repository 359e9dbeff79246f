#pragma once
// What the fuzz targets and their seed writer share: a scratch settings
// folder for the whole run, a user-interaction handler that answers as the
// default one does without printing, plug-ins that accept a host's state,
// byte images of what a plug-in writes, and the check that ends a run as a
// crash (libFuzzer keeps the input that caused it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vst/VstTypes.h"

class HvUniClient;

namespace fuzz_support {

using Bytes = std::vector<uint8_t>;

/**
 * Points the settings store, HOME, the XDG folders and TMPDIR at a new
 * scratch folder (removed at exit), installs the quiet interaction handler
 * and names the product. Call once, first (LLVMFuzzerInitialize).
 */
void startIsolated();

/** A file path inside the scratch folder. */
std::string scratchFile(const std::string& name);

/** A new plug-in that restores a host's state, as under the maker's hosts and our own adapter. */
std::unique_ptr<HvUniClient> makeRestoringPlugin();

/** Hands `state` to the plug-in as a host's session restore does; answers setChunk's answer. */
VstInt32 restoreSession(HvUniClient& plugin, const Bytes& state);
/**
 * Reads `state` as a session restore does, by the cheapest path: the state
 * reader alone, without setChunk's snapshot and preset-file search (neither
 * shows in what the plug-in writes). True when it was accepted.
 */
bool readSession(HvUniClient& plugin, const Bytes& state);

/**
 * A plug-in that is put back into a start state (a session state) before
 * each use that needs it, by the cheapest path that restores every byte a
 * session holds: the state reader itself, without the host path's snapshot
 * and preset-file search. The first restore of each start is checked to write
 * the start again; later ones are checked by the callers' comparisons.
 */
class RestorablePlugin {
 public:
  RestorablePlugin();
  ~RestorablePlugin();
  HvUniClient& operator*() const { return *plugin_; }
  HvUniClient* operator->() const { return plugin_.get(); }

  /** The plug-in, restored to `start` if it may have changed since. */
  HvUniClient& atStart(const Bytes& start);
  /** Something may have changed it: the next `atStart` restores. */
  void markChanged() { changed_ = true; }

 private:
  std::unique_ptr<HvUniClient> plugin_;
  bool changed_ = true;
  Bytes checkedStart_;  ///< the start whose restore was checked once
};

/** The plug-in's session state, as getChunk hands it to a host. */
Bytes sessionState(HvUniClient& plugin);
/** True when the plug-in's session state is `expected`, byte for byte (compared in place, without a copy). */
bool writesSessionState(HvUniClient& plugin, const Bytes& expected);
/** The state image of `bank` (0: the whole instance, 1: the synthesizer bank), as a preset file holds it. */
Bytes stateImage(HvUniClient& plugin, int bank);
/** The controller map as a map file holds it. */
Bytes controllerMapImage(const HvUniClient& plugin);
/** Edits every kind of state a chunk carries: records, a pattern row, bindings, names. */
void editEveryKindOfState(HvUniClient& plugin);

/** Writes `bytes` to `path`; false on failure. */
bool writeBytes(const std::string& path, const uint8_t* bytes, std::size_t size);
inline bool writeBytes(const std::string& path, const Bytes& bytes) {
  return writeBytes(path, bytes.data(), bytes.size());
}
/** A whole file's bytes; empty when it cannot be read. */
Bytes readBytes(const std::string& path);

/** Ends the run as a crash, naming the broken rule. */
[[noreturn]] void fail(const char* rule);
/** `fail(rule)` unless `holds`. */
inline void require(bool holds, const char* rule) {
  if (!holds) fail(rule);
}

}  // namespace fuzz_support
