#include "apps/pelkor-host/Run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "apps/pelkor-host/ControlNames.h"
#include "platform/win/FileAccess.h"

namespace pelkor_host {

int fail(const std::string& what) {
  std::fprintf(stderr, "pelkor-host: %s\n", oneLine(what).c_str());
  return kExitFailure;
}

int usageError(const std::string& what) {
  std::fprintf(stderr, "pelkor-host: %s\nTry 'pelkor-host --help'.\n", oneLine(what).c_str());
  return kExitUsage;
}

Run::Run(const Options& options) : options_(options), settings_(options.saveSettings) {
  if (options.answer) messages_.answerSelections(*options.answer);
}

Run::~Run() = default;

int Run::readMidiInput() {
  const std::string& path = options_.midiIn;
  errno = 0;
  const std::optional<std::uint64_t> size = win::plainFileSize(path);
  if (!size) return fail(path + ": " + (errno != 0 ? std::strerror(errno) : "no plain file"));
  if (*size > kLargestMidiFile) return fail(path + ": larger than 16 MiB, no MIDI file this player takes");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  if (!bytes.empty() && !win::readFileExactly(path, bytes.data(), bytes.size())) return fail(path + ": cannot be read");
  midiIn_ = readMidiFile(bytes.data(), bytes.size());
  if (!midiIn_.failure.empty()) return fail(path + ": " + midiIn_.failure);
  return kExitDone;
}

long Run::findControl(const std::string& typed, const std::string& option) {
  const ControlMatch match = pelkor_host::findControl(names_, typed);
  if (match.control == 0) {
    usageError(option + ": " + match.failure);
    usageFailed_ = true;
  }
  return match.control;
}

int Run::prepare(bool forListing) {
  if (!settings_.failure().empty()) return fail(settings_.failure());
  // A bad input file is told before anything is opened or written.
  if (!options_.midiIn.empty() && readMidiInput() != kExitDone) return kExitFailure;

  session_ = std::make_unique<HostSession>(options_, messages_);
  std::string failure = session_->open();
  if (!failure.empty()) return fail(failure);
  names_ = session_->controlNames();

  std::vector<ResolvedChange> sets;
  std::vector<std::pair<double, ResolvedChange>> timed;
  for (const ControlChange& change : options_.sets) {
    sets.push_back({findControl(change.control, change.option), change.value, change.option});
    if (usageFailed_) return kExitUsage;
    changed_.push_back(sets.back());
  }
  for (const TimedChange& change : options_.timed) {
    const ResolvedChange resolved{findControl(change.change.control, change.change.option), change.change.value,
                                  change.change.option};
    if (usageFailed_) return kExitUsage;
    // At 0 s a change is one of the start's: it acts on the pattern the keys select, as --set does.
    if (change.seconds == 0.0) {
      sets.push_back(resolved);
    } else {
      timed.emplace_back(change.seconds, resolved);
    }
    changed_.push_back(resolved);
  }

  failure = session_->restoreState();
  if (!failure.empty()) return fail(failure);

  input_.heldKeys = options_.heldKeys();
  input_.timeline = makeTimeline(options_.midiIn.empty() ? nullptr : &midiIn_, timed, options_.rate);
  failure = session_->prepare(firstBlockInput(input_), sets, forListing);
  if (!failure.empty()) return fail(failure);
  return kExitDone;
}

void Run::finish() {
  session_.reset();
  if (options_.quiet) return;
  std::set<long> told;
  for (const ResolvedChange& change : changed_) {
    if (change.control <= 0 || told.count(change.control) != 0) continue;
    const std::string& name = names_[static_cast<std::size_t>(change.control - 1)];
    if (!settings_.holds(name)) continue;
    told.insert(change.control);
    std::fprintf(stderr, "pelkor-host: %s: %s is a per-user setting of the plug-in; %s\n", change.option.c_str(),
                 name.c_str(),
                 settings_.savesBack() ? "saved for later runs"
                                       : "not saved, this run used a private copy (--save-settings keeps it)");
  }
}

}  // namespace pelkor_host
