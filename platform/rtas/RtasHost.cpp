#include "platform/rtas/RtasHost.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/rtas/ChunkRecordFrame.h"
#include "platform/rtas/ModuleEntry.h"
#include "platform/rtas/SessionChunkRecord.h"
#include "platform/win/AlignedHeap.h"
#include "platform/win/FileAccess.h"
#include "platform/win/WindowClasses.h"

namespace {

std::atomic<bool> hostAlive{false};

void clearRehearsals() {
  win::failNextWindowCalls(win::WindowCallKind::registerClass, 0);
  win::failNextWindowCalls(win::WindowCallKind::createWindow, 0);
  win::failNextAlignedMallocs(0);
}

}  // namespace

// --- RtasHostedProcess ---

RtasHostedProcess::RtasHostedProcess(CEffectProcess* process, CEffectType* type)
    : process_(process),
      type_(type),
      midi_(dynamic_cast<CEffectProcessMIDI*>(process)),
      rtas_(dynamic_cast<CEffectProcessRTAS*>(process)) {
  const int inputs = type != nullptr ? type->inputChannels() : 0;
  const int outputs = type != nullptr ? type->outputChannels() : 0;
  inputs_.assign(static_cast<std::size_t>(inputs), std::vector<float>(kRtasLargestBlock, 0.0f));
  outputs_.assign(static_cast<std::size_t>(outputs), std::vector<float>(kRtasLargestBlock, 0.0f));
}

RtasResult RtasHostedProcess::initialize() { return process_->initializeEffect(); }

float* RtasHostedProcess::input(int channel) {
  if (channel < 0 || channel >= inputChannels()) return nullptr;
  return inputs_[static_cast<std::size_t>(channel)].data();
}

float* RtasHostedProcess::output(int channel) {
  if (channel < 0 || channel >= outputChannels()) return nullptr;
  return outputs_[static_cast<std::size_t>(channel)].data();
}

RtasResult RtasHostedProcess::render(long frames) {
  if (rtas_ == nullptr) return kRtasErrorBadArgument;
  if (frames < 1 || frames > kRtasLargestBlock) return kRtasErrorBadBlock;
  float* inputs[kRtasChannelSlots] = {};
  float* outputs[kRtasChannelSlots] = {};
  for (int c = 0; c < inputChannels(); ++c) inputs[c] = input(c);
  for (int c = 0; c < outputChannels(); ++c) outputs[c] = output(c);
  return rtas_->processAudio(inputs, outputs, frames);
}

int RtasHostedProcess::deliverMidi(long kind, const MidiPacket* packet) {
  return midi_ != nullptr ? midi_->deliverMidi(kind, packet) : 0;
}

std::vector<MidiPacket> RtasHostedProcess::drainMidiOutput() {
  std::vector<MidiPacket> packets;
  if (midi_ != nullptr) midi_->drainMidiOutput(packets);
  return packets;
}

std::uint64_t RtasHostedProcess::droppedMidiOutput() const { return midi_ != nullptr ? midi_->droppedMidiOutput() : 0; }

std::vector<MidiNodeInfo> RtasHostedProcess::midiNodes() const {
  return midi_ != nullptr ? midi_->midiNodes() : std::vector<MidiNodeInfo>{};
}

RtasResult RtasHostedProcess::setControl(long index, std::int32_t value) { return process_->setControlValue(index, value); }

std::optional<std::int32_t> RtasHostedProcess::controlValue(long index) const {
  std::int32_t value = 0;
  if (process_->getControlValue(index, &value) != kRtasNoError) return std::nullopt;
  return value;
}

HostText RtasHostedProcess::controlName(long index, long maxChars) const {
  CPluginControl* target = control(index);
  if (target == nullptr) return {};
  return readHostText(maxChars, [&](char* buffer, long limit) { target->getName(buffer, limit, 0); });
}

HostText RtasHostedProcess::valueText(long index, std::int32_t value, long maxChars) const {
  CPluginControl* target = control(index);
  if (target == nullptr) return {};
  return readHostText(maxChars, [&](char* buffer, long limit) { target->getValueString(buffer, limit, value); });
}

std::int32_t RtasHostedProcess::parseText(long index, const std::string& text) const {
  CPluginControl* target = control(index);
  return target != nullptr ? target->convertStringToValue(text.c_str()) : 0;
}

std::vector<ControlLogEntry> RtasHostedProcess::controlLog() const {
  std::vector<ControlLogEntry> entries = HostConnection::get().controlLog();
  std::erase_if(entries, [this](const ControlLogEntry& e) { return e.process != process_; });
  return entries;
}

FourCharCode RtasHostedProcess::ownChunkId() const {
  const std::vector<DeclaredChunk>& chunks = process_->declaredChunks();
  return chunks.empty() ? 0 : chunks.front().id;
}

ChunkSave RtasHostedProcess::saveChunk(FourCharCode chunkId) const {
  constexpr std::size_t header = SessionChunkRecord::kHeaderBytes;
  ChunkSave save;
  long size = 0;
  save.result = process_->getChunkSize(chunkId, &size);
  if (save.result != kRtasNoError) {
    save.failure = std::string("the size query failed: ") + rtasResultText(save.result);
    return save;
  }
  if (size < static_cast<long>(header) || static_cast<unsigned long>(size) > kLargestChunkRecord) {
    save.failure = "the process asked for a record of " + std::to_string(size) + " bytes";
    return save;
  }
  const auto capacity = static_cast<std::size_t>(size);
  std::vector<std::uint8_t> storage(capacity, 0);
  SessionChunkRecord record(storage.data(), capacity);
  record.writeHeader(chunkId, 0);
  save.result = process_->getChunk(chunkId, &record);
  if (save.result != kRtasNoError) {
    save.failure = std::string("the process did not save the chunk: ") + rtasResultText(save.result);
    return save;
  }
  const std::uint32_t length = record.sizeWord();
  if (length < header || length > capacity) {
    save.failure = "the process wrote a size word of " + std::to_string(length) + " into a record of " +
                   std::to_string(capacity) + " bytes";
    return save;
  }
  // The header's other bytes are the library's: rewrite them, so one state
  // always gives the same record whatever the process did with them.
  record.writeHeader(chunkId, length);
  storage.resize(length);
  save.record = std::move(storage);
  return save;
}

RtasResult RtasHostedProcess::setChunkRecord(FourCharCode chunkId, std::vector<std::uint8_t> record) {
  const std::size_t held = record.size();
  // The storage always spans the header, so a short record's size word and
  // header read as zeros; its capacity stays the bytes it holds.
  if (record.size() < SessionChunkRecord::kHeaderBytes) record.resize(SessionChunkRecord::kHeaderBytes, 0);
  SessionChunkRecord chunk(record.data(), held);
  return process_->setChunk(chunkId, &chunk);
}

std::string RtasHostedProcess::restoreChunk(FourCharCode chunkId, const std::vector<std::uint8_t>& record) {
  const std::string frameFault = checkChunkRecordFrame(record, chunkId);
  if (!frameFault.empty()) return frameFault;
  const RtasResult result = setChunkRecord(chunkId, record);
  if (result != kRtasNoError) return std::string("the process refused the chunk: ") + rtasResultText(result);
  return {};
}

std::string RtasHostedProcess::saveChunkToFile(FourCharCode chunkId, const std::string& path) const {
  const ChunkSave save = saveChunk(chunkId);
  if (!save) return save.failure;
  if (!win::writeFileReplacing(path, save.record.data(), save.record.size())) return "cannot be written";
  return {};
}

std::string RtasHostedProcess::restoreChunkFromFile(FourCharCode chunkId, const std::string& path) {
  const std::optional<std::uint64_t> size = win::plainFileSize(path);
  if (!size) return "cannot be read (missing or no plain file)";
  if (*size > kLargestChunkRecord) return "too large: " + std::to_string(*size) + " bytes";
  std::vector<std::uint8_t> record(static_cast<std::size_t>(*size));
  if (!record.empty() && !win::readFileExactly(path, record.data(), record.size())) return "cannot be read";
  return restoreChunk(chunkId, record);
}

// --- RtasHost ---

RtasHost::RtasHost() {
  if (hostAlive.exchange(true)) throw std::logic_error("one RtasHost at a time: the module is the program's");
  HostConnection::get().reset();
  clearRehearsals();
}

RtasHost::~RtasHost() {
  for (const auto& p : processes_) p->dropCustomView();
  // The module deletes its processes first: a process showing its view
  // closes it while the host windows still exist.
  moduleExit();
  processes_.clear();
  HostConnection::get().reset();
  clearRehearsals();
  hostAlive.store(false);
}

RtasResult RtasHost::open() { return WinPlugInOpen(kPlugInOpenCode); }

RtasResult RtasHost::close() {
  const RtasResult result = WinPlugInClose();
  forgetProcessesTheModuleDeleted();
  return result;
}

CEffectGroup* RtasHost::group() const { return dynamic_cast<CEffectGroup*>(moduleProcessGroup()); }

std::vector<CEffectType*> RtasHost::effectTypes() const {
  std::vector<CEffectType*> types;
  CProcessGroupInterface* g = moduleProcessGroup();
  if (g == nullptr) return types;
  for (long i = 0; i < g->getNumTypes(); ++i) {
    if (auto* type = dynamic_cast<CEffectType*>(g->getType(i))) types.push_back(type);
  }
  return types;
}

CEffectType* RtasHost::findType(FourCharCode typeId) const {
  for (CEffectType* type : effectTypes()) {
    if (type->getTypeId() == typeId) return type;
  }
  return nullptr;
}

void RtasHost::setSampleRate(long hz) { HostConnection::get().setSampleRate(hz); }

long RtasHost::sampleRate() const { return HostConnection::get().sampleRate(); }

void RtasHost::allowVariableBlocks(bool allowed) { HostConnection::get().setVariableBlocks(allowed); }

void RtasHost::setHostDispatch(bool available) { HostConnection::get().setHostDispatch(available); }

HostTransportState RtasHost::transport() const { return HostConnection::get().transport(); }

void RtasHost::setTransport(const HostTransportState& state) { HostConnection::get().setTransport(state); }

void RtasHost::setTempo(double bpm) {
  HostTransportState state = transport();
  state.tempo = bpm;
  setTransport(state);
}

void RtasHost::setMeter(std::int32_t numerator, std::int32_t denominator) {
  HostTransportState state = transport();
  state.meterNumerator = numerator;
  state.meterDenominator = denominator;
  setTransport(state);
}

void RtasHost::setPlaying(bool playing) {
  HostTransportState state = transport();
  if (state.playing && !playing) state.stoppedPosition = state.playingPosition;
  if (!state.playing && playing) state.playingPosition = state.stoppedPosition;
  state.playing = playing;
  setTransport(state);
}

void RtasHost::setPosition(std::int64_t samples) {
  HostTransportState state = transport();
  state.playingPosition = samples;
  state.stoppedPosition = samples;
  setTransport(state);
}

namespace {

void addFailures(int HostFailureScript::*counter, int count) {
  HostConnection& host = HostConnection::get();
  HostFailureScript script = host.failures();
  script.*counter = std::max(count, 0);
  host.setFailures(script);
}

}  // namespace

void RtasHost::failNextMidiRegistrations(int count) { addFailures(&HostFailureScript::midiRegistration, count); }

void RtasHost::failNextOutputNodeActivations(int count) { addFailures(&HostFailureScript::outputNodeActivation, count); }

void RtasHost::failNextMidiUnregistrations(int count) { addFailures(&HostFailureScript::midiUnregistration, count); }

void RtasHost::failNextWindowClassRegistrations(int count) {
  win::failNextWindowCalls(win::WindowCallKind::registerClass, count);
}

void RtasHost::failNextPlugInAllocations(int count) { win::failNextAlignedMallocs(count); }

RtasHostedProcess* RtasHost::createProcess(FourCharCode typeId) { return createProcess(findType(typeId)); }

RtasHostedProcess* RtasHost::createProcess(CEffectType* type) {
  if (type == nullptr) return nullptr;
  CEffectProcess* process = type->createProcess();
  if (process == nullptr) return nullptr;
  processes_.push_back(std::make_unique<RtasHostedProcess>(process, type));
  return processes_.back().get();
}

RtasHostedProcess* RtasHost::createInitializedProcess(FourCharCode typeId) {
  RtasHostedProcess* hosted = createProcess(typeId);
  if (hosted == nullptr) return nullptr;
  if (hosted->initialize() != kRtasNoError) {
    destroyProcess(hosted);
    return nullptr;
  }
  return hosted;
}

void RtasHost::destroyProcess(RtasHostedProcess* process) {
  const auto it = std::find_if(processes_.begin(), processes_.end(),
                               [process](const std::unique_ptr<RtasHostedProcess>& p) { return p.get() == process; });
  if (it == processes_.end()) return;
  // The library deletes a process's views before the process; a port still
  // given stays until the process is gone, whose own teardown closes what it
  // shows there. The host window goes last.
  (*it)->dropCustomView();
  deleteModuleProcess((*it)->process());
  processes_.erase(it);
}

std::vector<RtasHostedProcess*> RtasHost::processes() const {
  std::vector<RtasHostedProcess*> list;
  for (const auto& p : processes_) list.push_back(p.get());
  return list;
}

RtasResult RtasHost::runCycle(long frames) {
  RtasResult result = kRtasNoError;
  for (const auto& p : processes_) {
    if (!p->process()->isInitialized()) continue;
    const RtasResult rendered = p->render(frames);
    if (result == kRtasNoError) result = rendered;
  }
  if (result == kRtasNoError) HostConnection::get().advanceTransport(frames);
  return result;
}

std::vector<ControlLogEntry> RtasHost::controlLog() const { return HostConnection::get().controlLog(); }

void RtasHost::clearControlLog() { HostConnection::get().clearControlLog(); }

void RtasHost::forgetProcessesTheModuleDeleted() {
  const std::vector<CEffectProcess*> alive = moduleProcesses();
  std::erase_if(processes_, [&](const std::unique_ptr<RtasHostedProcess>& p) {
    return std::find(alive.begin(), alive.end(), p->process()) == alive.end();
  });
}
