#include "platform/rtas/CProcess.h"

#include "platform/rtas/CProcessType.h"
#include "platform/rtas/HostConnection.h"
#include "platform/rtas/ModuleEntry.h"

CProcess::CProcess() = default;

CProcess::~CProcess() = default;

void CProcess::idle() {}

void CProcess::getViewRect(RtasRect*) {}

void CProcess::setViewPort(HostPort* port) { port_ = port; }

RtasResult CProcess::getChunkSize(FourCharCode chunkId, long* size) {
  if (size == nullptr) return kRtasErrorBadArgument;
  if (!isChunkDeclared(chunkId)) return kRtasErrorUnknownChunk;
  *size = static_cast<long>(SessionChunkRecord::kHeaderBytes);
  return kRtasNoError;
}

RtasResult CProcess::getChunk(FourCharCode chunkId, SessionChunkRecord* chunk) {
  if (chunk == nullptr) return kRtasErrorBadArgument;
  if (!isChunkDeclared(chunkId)) return kRtasErrorUnknownChunk;
  if (chunk->capacity() < SessionChunkRecord::kHeaderBytes) return kRtasErrorChunkTooSmall;
  chunk->setSizeWord(static_cast<std::uint32_t>(SessionChunkRecord::kHeaderBytes));
  return kRtasNoError;
}

RtasResult CProcess::setChunk(FourCharCode chunkId, SessionChunkRecord* chunk) {
  if (chunk == nullptr) return kRtasErrorBadArgument;
  return isChunkDeclared(chunkId) ? kRtasNoError : kRtasErrorUnknownChunk;
}

RtasResult CProcess::setControlValue(long control, std::int32_t value) {
  CPluginControl* target = getControl(control);
  if (target == nullptr) return kRtasErrorBadControl;
  target->storeValue(value);
  HostConnection::get().logControl({this, ControlEvent::changed, control, value});
  return kRtasNoError;
}

CCustomView* CProcess::createCustomView() { return nullptr; }

long CProcess::addControl(CPluginControl* control) {
  if (control == nullptr) return 0;
  controls_.emplace_back(control);
  return static_cast<long>(controls_.size());
}

CPluginControl* CProcess::getControl(long control) const {
  if (control < 1 || control > static_cast<long>(controls_.size())) return nullptr;
  return controls_[static_cast<std::size_t>(control - 1)].get();
}

RtasResult CProcess::getControlValue(long control, std::int32_t* value) const {
  if (value == nullptr) return kRtasErrorBadArgument;
  const CPluginControl* target = getControl(control);
  if (target == nullptr) return kRtasErrorBadControl;
  *value = target->value();
  return kRtasNoError;
}

namespace {

// A touch or release reaches the host only while it takes gestures.
RtasResult logGesture(const CProcess* process, ControlEvent event, long control) {
  if (process->getControl(control) == nullptr) return kRtasErrorBadControl;
  HostConnection& host = HostConnection::get();
  if (!host.hostDispatch()) return kRtasErrorNoHostDispatch;
  host.logControl({process, event, control, 0});
  return kRtasNoError;
}

}  // namespace

RtasResult CProcess::touchControl(long control) { return logGesture(this, ControlEvent::touch, control); }

RtasResult CProcess::releaseControl(long control) { return logGesture(this, ControlEvent::release, control); }

RtasResult CProcess::postControlChange(long control, std::int32_t value) {
  CPluginControl* target = getControl(control);
  if (target == nullptr) return kRtasErrorBadControl;
  HostConnection& host = HostConnection::get();
  if (!host.hostDispatch()) return setControlValue(control, value);
  host.logControl({this, ControlEvent::touch, control, 0});
  host.logControl({this, ControlEvent::send, control, value});
  // The host now holds the sent value as the control's (as it would show
  // and record it); the plug-in made the change itself, so no call returns.
  target->storeValue(value);
  host.logControl({this, ControlEvent::release, control, 0});
  return kRtasNoError;
}

RtasResult CProcess::declareChunk(FourCharCode chunkId, const char* description, std::int32_t options) {
  if (isChunkDeclared(chunkId)) return kRtasErrorBadArgument;
  chunks_.push_back({chunkId, description != nullptr ? description : "", options});
  return kRtasNoError;
}

bool CProcess::isChunkDeclared(FourCharCode chunkId) const {
  for (const DeclaredChunk& chunk : chunks_) {
    if (chunk.id == chunkId) return true;
  }
  return false;
}

CProcessGroupInterface* CProcess::getProcessGroup() const { return moduleProcessGroup(); }

CEffectProcess::CEffectProcess() = default;

CEffectProcess::~CEffectProcess() = default;

void CEffectProcess::effectInit() {}

void CEffectProcess::defineMasterBypassControl(long control) { masterBypass_ = control; }

CEffectType* CEffectProcess::getEffectType() const { return dynamic_cast<CEffectType*>(getProcessType()); }

RtasResult CEffectProcess::initializeEffect() {
  if (initialized_) return kRtasErrorAlreadyInitialized;
  initialized_ = true;
  try {
    effectInit();
  } catch (...) {
    return kRtasErrorPlugInFault;
  }
  return kRtasNoError;
}
