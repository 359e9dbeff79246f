#include "platform/rtas/CEffectProcessMIDI.h"

#include <algorithm>

#include "platform/rtas/CEffectMIDINodes.h"
#include "platform/rtas/HostConnection.h"

CEffectProcessMIDI::CEffectProcessMIDI() = default;

CEffectProcessMIDI::~CEffectProcessMIDI() {
  std::lock_guard lock(nodesMutex_);
  for (CEffectMIDINode* node : nodes_) {
    if (auto* input = dynamic_cast<CEffectMIDIDirectDeliveryNode*>(node)) input->delivering_.store(false);
    if (auto* output = dynamic_cast<CEffectMIDIRTASBufferedOutputNode*>(node)) output->deactivate();
    node->owner_ = nullptr;
  }
  nodes_.clear();
}

RtasResult CEffectProcessMIDI::registerMidi() {
  if (HostConnection::get().takeFailure(&HostFailureScript::midiRegistration)) return kRtasErrorMidiSystem;
  registered_.store(true);
  return kRtasNoError;
}

RtasResult CEffectProcessMIDI::unregisterMidi() {
  if (!registered_.load()) return kRtasErrorMidiNotRegistered;
  if (HostConnection::get().takeFailure(&HostFailureScript::midiUnregistration)) return kRtasErrorMidiSystem;
  std::lock_guard lock(nodesMutex_);
  registered_.store(false);
  for (CEffectMIDINode* node : nodes_) {
    if (auto* input = dynamic_cast<CEffectMIDIDirectDeliveryNode*>(node)) input->delivering_.store(false);
    if (auto* output = dynamic_cast<CEffectMIDIRTASBufferedOutputNode*>(node)) output->deactivate();
  }
  return kRtasNoError;
}

int CEffectProcessMIDI::deliverMidi(long kind, const MidiPacket* packet) {
  std::lock_guard lock(nodesMutex_);
  int taken = 0;
  for (CEffectMIDINode* node : nodes_) {
    if (auto* input = dynamic_cast<CEffectMIDIDirectDeliveryNode*>(node)) {
      if (input->deliver(kind, packet)) ++taken;
    }
  }
  return taken;
}

std::size_t CEffectProcessMIDI::drainMidiOutput(std::vector<MidiPacket>& into) {
  std::lock_guard lock(nodesMutex_);
  std::size_t moved = 0;
  for (CEffectMIDINode* node : nodes_) {
    if (auto* output = dynamic_cast<CEffectMIDIRTASBufferedOutputNode*>(node)) moved += output->drain(into);
  }
  return moved;
}

std::uint64_t CEffectProcessMIDI::droppedMidiOutput() const {
  std::lock_guard lock(nodesMutex_);
  std::uint64_t dropped = 0;
  for (CEffectMIDINode* node : nodes_) {
    if (auto* output = dynamic_cast<CEffectMIDIRTASBufferedOutputNode*>(node)) dropped += output->droppedPackets();
  }
  return dropped;
}

std::vector<MidiNodeInfo> CEffectProcessMIDI::midiNodes() const {
  std::lock_guard lock(nodesMutex_);
  std::vector<MidiNodeInfo> info;
  for (const CEffectMIDINode* node : nodes_) info.push_back({node->name(), node->isOutput(), node->isActive()});
  return info;
}

void CEffectProcessMIDI::attachNode(CEffectMIDINode* node) {
  std::lock_guard lock(nodesMutex_);
  nodes_.push_back(node);
}

void CEffectProcessMIDI::detachNode(CEffectMIDINode* node) {
  std::lock_guard lock(nodesMutex_);
  std::erase(nodes_, node);
  node->owner_ = nullptr;
}
