#include "apps/pelkor-host/HostSession.h"

#include <cerrno>
#include <cstring>

#include "foundation/FileExtension.h"
#include "foundation/HvChunk.h"
#include "host/AdapterIdentity.h"
#include "platform/rtas/CPluginControl.h"
#include "platform/rtas/ChunkRecordFrame.h"
#include "platform/win/FileAccess.h"
#include "plugin/state/ChunkFiles.h"

namespace pelkor_host {

namespace {

constexpr long kTextLimit = 31;

}  // namespace

HostSession::HostSession(const Options& options, PlugInMessages& messages)
    : options_(options), messages_(messages), host_(std::make_unique<RtasHost>()) {
  host_->setSampleRate(options.rate);
  host_->allowVariableBlocks(options.block.has_value());
  host_->setTempo(options.tempo);
  host_->setMeter(4, 4);
  host_->setPosition(0);
  host_->setPlaying(true);
}

HostSession::~HostSession() = default;

std::string HostSession::withPlugInWords(const std::string& reason) {
  const std::string words = messages_.take();
  return words.empty() ? reason : reason + ": " + words;
}

std::string HostSession::open() {
  if (host_->open() != kRtasNoError) return withPlugInWords("the plug-in module did not open");
  return createProcess();
}

std::string HostSession::createProcess() {
  process_ = host_->createInitializedProcess(options_.mono ? kMonoTypeId : kStereoTypeId);
  if (process_ == nullptr) return withPlugInWords("the plug-in could not be created");
  return {};
}

std::vector<std::string> HostSession::controlNames() const {
  std::vector<std::string> names;
  for (long c = 1; c <= process_->controlCount(); ++c) names.push_back(controlName(c));
  return names;
}

bool HostSession::isSwitch(long control) const {
  CPluginControl* found = process_->control(control);
  return found != nullptr && found->getNumSteps() == 2;
}

std::string HostSession::restoreState() {
  if (!options_.sessionIn.empty()) {
    const std::string& path = options_.sessionIn;
    errno = 0;
    const std::optional<std::uint64_t> size = win::plainFileSize(path);
    if (!size) return path + ": " + (errno != 0 ? std::strerror(errno) : "no plain file");
    if (*size > kLargestChunkRecord) return path + ": too large: " + std::to_string(*size) + " bytes";
    std::vector<std::uint8_t> record(static_cast<std::size_t>(*size));
    if (!record.empty() && !win::readFileExactly(path, record.data(), record.size())) return path + ": cannot be read";
    const std::string failure = restoreSessionRecord(record);
    if (!failure.empty()) return path + ": " + failure;
  }
  if (!options_.preset.empty()) {
    const std::string failure = restorePreset(options_.preset);
    if (!failure.empty()) return options_.preset + ": " + failure;
  }
  messages_.take();
  return {};
}

std::string HostSession::restorePreset(const std::string& path) {
  if (!hasFileExtension(path, "hve")) return "not a main preset (.hve)";
  errno = 0;
  if (!win::plainFileSize(path)) return errno != 0 ? std::strerror(errno) : "no plain file";
  // The plug-in's own preset checks, then its bytes as the session's state,
  // as a host restores a saved session.
  HvChunk chunk;
  switch (readChunkFile(path.c_str(), chunk)) {
    case ChunkFileRead::kLoaded:
      break;
    case ChunkFileRead::kNewerVersion:
      messages_.take();
      return std::string("preset was written with a newer version of ") + kAdapterProductName;
    case ChunkFileRead::kRefused: {
      const std::string words = messages_.take();
      return words.empty() ? "no whole preset (too short, too large, or its length word disagrees)" : words;
    }
  }
  const auto words = static_cast<std::size_t>(std::min<std::uint32_t>(chunk.words()[0], chunk.wordCount()));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.words());
  return restoreSessionRecord(makeChunkRecord(kSessionChunkId, std::vector<std::uint8_t>(bytes, bytes + 4 * words)));
}

std::string HostSession::restoreSessionRecord(const std::vector<std::uint8_t>& record) {
  const std::string frameFault = checkChunkRecordFrame(record, kSessionChunkId);
  if (!frameFault.empty()) return frameFault;
  if (process_->setChunkRecord(kSessionChunkId, record) == kRtasNoError) return {};
  const std::string words = messages_.take();
  return words.empty() ? "the plug-in refused its state" : "refused by the plug-in: " + words;
}

void HostSession::setControl(long control, double value) {
  process_->setControl(control, pluginToControlValue(value));
}

std::string HostSession::prepare(const std::vector<MidiPacket>& firstInput, const std::vector<ResolvedChange>& changes,
                                 bool forListing) {
  if (!changes.empty() || forListing) {
    for (const MidiPacket& packet : firstInput) process_->deliverMidi(packet);
    if (host_->runCycle(kRtasFixedBlock) != kRtasNoError) return withPlugInWords("the first control tick failed");
    process_->drainMidiOutput();
    for (const ResolvedChange& change : changes) setControl(change.control, change.value);
    const ChunkSave state = process_->saveChunk(kSessionChunkId);
    if (!state) return withPlugInWords("the plug-in's state cannot be taken: " + state.failure);
    if (!forListing) {
      host_->destroyProcess(process_);
      process_ = nullptr;
      const std::string created = createProcess();
      if (!created.empty()) return created;
    }
    const std::string restored = restoreSessionRecord(state.record);
    if (!restored.empty()) return "the plug-in's own state: " + restored;
    host_->setPosition(0);
  }
  // The bypass is the host's, not the plug-in's state.
  for (const ResolvedChange& change : changes) {
    if (change.control == kMasterBypassControl) setControl(change.control, change.value);
  }
  if (options_.bypass) process_->setControl(kMasterBypassControl, CPluginControl_OnOff::kOn);
  messages_.take();
  return {};
}

std::string HostSession::controlName(long control) const { return process_->controlName(control, kTextLimit).text; }

std::string HostSession::controlValueText(long control) const {
  const std::optional<std::int32_t> value = process_->controlValue(control);
  return value ? process_->valueText(control, *value, kTextLimit).text : std::string();
}

double HostSession::controlValue(long control) const {
  const std::optional<std::int32_t> value = process_->controlValue(control);
  return value ? controlToPluginValue(*value) : 0.0;
}

}  // namespace pelkor_host
