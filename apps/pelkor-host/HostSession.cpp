#include "apps/pelkor-host/HostSession.h"

#include "host/AdapterIdentity.h"
#include "platform/rtas/ChunkRecordFrame.h"
#include "platform/rtas/CPluginControl.h"
#include "platform/win/FileAccess.h"

namespace pelkor_host {

namespace {

constexpr long kTextLimit = 31;

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

HostSession::HostSession(const Options& options) : options_(options), host_(std::make_unique<RtasHost>()) {
  host_->setSampleRate(options.rate);
  host_->allowVariableBlocks(options.block.has_value());
  host_->setTempo(options.tempo);
  host_->setMeter(4, 4);
  host_->setPosition(0);
  host_->setPlaying(true);
}

HostSession::~HostSession() = default;

std::string HostSession::start() {
  if (host_->open() != kRtasNoError) return "the plug-in module did not open";
  process_ = host_->createInitializedProcess(options_.mono ? kMonoTypeId : kStereoTypeId);
  if (process_ == nullptr) return "the plug-in could not be created";

  if (!options_.sessionIn.empty()) {
    const std::string failure = process_->restoreChunkFromFile(kSessionChunkId, options_.sessionIn);
    if (!failure.empty()) return options_.sessionIn + ": " + failure;
  }
  if (!options_.preset.empty()) {
    const std::string failure = restorePreset(options_.preset);
    if (!failure.empty()) return options_.preset + ": " + failure;
  }
  for (const auto& [control, value] : options_.sets) {
    if (process_->setControl(control, pluginToControlValue(value)) != kRtasNoError) {
      return "control " + std::to_string(control) + " could not be set";
    }
  }
  if (options_.bypass) process_->setControl(kMasterBypassControl, CPluginControl_OnOff::kOn);
  return {};
}

std::string HostSession::restorePreset(const std::string& path) {
  // A main preset's bytes are a bank-0 state: the host hands them over as
  // the session chunk, as it restores a saved session.
  if (!endsWith(path, ".hve")) return "not a main preset (.hve)";
  const std::optional<std::uint64_t> size = win::plainFileSize(path);
  if (!size) return "cannot be read (missing or no plain file)";
  if (*size == 0) return "is empty";
  if (*size > kLargestChunkRecord - 56) return "too large";
  std::vector<std::uint8_t> state(static_cast<std::size_t>(*size));
  if (!win::readFileExactly(path, state.data(), state.size())) return "cannot be read";
  return process_->restoreChunk(kSessionChunkId, makeChunkRecord(kSessionChunkId, state));
}

std::string HostSession::controlName(long control) const { return process_->controlName(control, kTextLimit).text; }

std::string HostSession::controlValueText(long control) const {
  const std::optional<std::int32_t> value = process_->controlValue(control);
  return value ? process_->valueText(control, *value, kTextLimit).text : std::string();
}

}  // namespace pelkor_host
