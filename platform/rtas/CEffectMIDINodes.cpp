#include "platform/rtas/CEffectMIDINodes.h"

#include "platform/rtas/CEffectProcessMIDI.h"
#include "platform/rtas/HostConnection.h"

CEffectMIDINode::CEffectMIDINode(CEffectProcessMIDI* owner, const char* name)
    : owner_(owner), name_(name != nullptr ? name : "") {
  if (owner_ != nullptr) owner_->attachNode(this);
}

CEffectMIDINode::~CEffectMIDINode() { leaveProcess(); }

void CEffectMIDINode::leaveProcess() {
  if (owner_ != nullptr) owner_->detachNode(this);
}

CEffectMIDIDirectDeliveryNode::CEffectMIDIDirectDeliveryNode(CEffectProcessMIDI* owner, const char* name,
                                                             MidiDeliveryCallback callback, void* context)
    : CEffectMIDINode(owner, name), callback_(callback), context_(context) {}

CEffectMIDIDirectDeliveryNode::~CEffectMIDIDirectDeliveryNode() {
  // Leave the process's list here, while this object is whole: a delivery
  // holds the list's lock, so none runs once this returns.
  leaveProcess();
}

RtasResult CEffectMIDIDirectDeliveryNode::activate(long deliver, long options) {
  CEffectProcessMIDI* process = owner();
  if (deliver == 0) {
    if (process != nullptr) {
      std::lock_guard lock(process->nodesMutex_);
      delivering_.store(false);
    } else {
      delivering_.store(false);
    }
    return kRtasNoError;
  }
  if (process == nullptr || !process->isMidiRegistered()) return kRtasErrorMidiNotRegistered;
  if (HostConnection::get().takeFailure(&HostFailureScript::inputNodeActivation)) return kRtasErrorMidiSystem;
  options_ = options;
  delivering_.store(true);
  return kRtasNoError;
}

bool CEffectMIDIDirectDeliveryNode::deliver(long kind, const MidiPacket* packet) {
  if (!delivering_.load() || callback_ == nullptr) return false;
  callback_(kind, packet, context_);
  return true;
}

CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(CEffectProcessMIDI* owner, const char* name,
                                                                     long bufferPackets)
    : CEffectMIDINode(owner, name),
      capacity_(bufferPackets > 0 ? static_cast<std::size_t>(bufferPackets) : 0) {
  if (capacity_ != 0) buffer_ = std::make_unique<MidiPacket[]>(capacity_);
}

CEffectMIDIRTASBufferedOutputNode::~CEffectMIDIRTASBufferedOutputNode() { leaveProcess(); }

RtasResult CEffectMIDIRTASBufferedOutputNode::activate(long channelMask) {
  CEffectProcessMIDI* process = owner();
  if (process == nullptr || !process->isMidiRegistered()) return kRtasErrorMidiNotRegistered;
  if (channelMask == 0) return kRtasErrorBadArgument;
  if (HostConnection::get().takeFailure(&HostFailureScript::outputNodeActivation)) return kRtasErrorMidiSystem;
  channelMask_ = channelMask;
  active_.store(true);
  return kRtasNoError;
}

bool CEffectMIDIRTASBufferedOutputNode::appendPacket(const MidiPacket& packet) {
  if (!active_.load(std::memory_order_relaxed)) return false;
  const std::size_t written = written_.load(std::memory_order_relaxed);
  if (written - read_.load(std::memory_order_acquire) >= capacity_) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  buffer_[written % capacity_] = packet;
  written_.store(written + 1, std::memory_order_release);
  return true;
}

std::size_t CEffectMIDIRTASBufferedOutputNode::pendingPackets() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

std::size_t CEffectMIDIRTASBufferedOutputNode::drain(std::vector<MidiPacket>& into) {
  const std::size_t written = written_.load(std::memory_order_acquire);
  std::size_t read = read_.load(std::memory_order_relaxed);
  const std::size_t moved = written - read;
  for (; read != written; ++read) into.push_back(buffer_[read % capacity_]);
  read_.store(read, std::memory_order_release);
  return moved;
}
