// Audio and MIDI per block: the MIDI that arrived since the last block goes
// to the plug-in first, then the plug-in computes the block, or the input is
// copied to the output while the master bypass is on. The plug-in's MIDI
// output comes back through the host callback, packet by packet.

#include <algorithm>
#include <cstring>

#include "host/HvRTASWrapperProcess.h"
#include "platform/vst/VstOpcodes.h"

namespace {

void copyChannel(const float* from, float* to, long frames) {
  if (from == nullptr || to == nullptr || from == to) return;
  std::memmove(to, from, sizeof(float) * static_cast<std::size_t>(frames));
}

void silence(float* channel, long frames) {
  if (channel != nullptr) std::fill(channel, channel + frames, 0.0f);
}

}  // namespace

void HvRTASWrapperProcess::renderAudio(float** inputs, float** outputs, long frames) {
  const int channels = stereo_ ? 2 : 1;
  if (frames <= 0 || inputs == nullptr || outputs == nullptr) return;
  if (effect_ == nullptr) {
    for (int c = 0; c < channels; ++c) silence(outputs[c], frames);
    return;
  }
  handOverMidi();
  if (masterBypass_.load(std::memory_order_relaxed)) {
    for (int c = 0; c < channels; ++c) copyChannel(inputs[c], outputs[c], frames);
    return;
  }
  if (!stereo_) {
    renderMono(inputs, outputs, frames);
    return;
  }
  effect_->processReplacing(effect_, inputs, outputs, static_cast<VstInt32>(frames));
}

void HvRTASWrapperProcess::handOverMidi() {
  VstEventBuffer& buffer = eventBuffers_[bufferIndex_];
  pendingMidi_.takeAll([&buffer](const MidiInputRing<kMidiEventsPerBlock>::Message& message) {
    buffer.append(message.data(), 0);
  });
  bufferIndex_ = static_cast<std::uint8_t>(1 - bufferIndex_);
  if (buffer.commit()) effect_->dispatcher(effect_, effProcessEvents, 0, 0, buffer.events(), 0.0f);
  buffer.clear();
}

void HvRTASWrapperProcess::renderMono(float** inputs, float** outputs, long frames) {
  // The plug-in always sees two channels: the host's one input twice, and
  // as outputs the host's one buffer and the scratch buffer; the host's
  // buffer then gets their mean. The library's own arrays stay as passed.
  for (long done = 0; done < frames;) {
    const long part = std::min<long>(frames - done, kRtasLargestBlock);
    float* in[2] = {inputs[0] != nullptr ? inputs[0] + done : nullptr, inputs[0] != nullptr ? inputs[0] + done : nullptr};
    float* out0 = outputs[0] + done;
    float* out[2] = {out0, monoScratch_.get()};
    effect_->processReplacing(effect_, in, out, static_cast<VstInt32>(part));
    for (long i = 0; i < part; ++i) out0[i] = (out0[i] + monoScratch_[static_cast<std::size_t>(i)]) * 0.5f;
    done += part;
  }
}

void HvRTASWrapperProcess::midiInputCallback(long kind, const MidiPacket* packet, void* context) {
  if (kind != kMidiDeliveryPacket || packet == nullptr || context == nullptr) return;
  auto* process = static_cast<HvRTASWrapperProcess*>(context);
  // A full ring drops the packet: at most 256 messages reach one block.
  process->pendingMidi_.push({packet->bytes[0], packet->bytes[1], packet->bytes[2]});
}

bool HvRTASWrapperProcess::sendMidiToHost(const VstEvents* events) {
  if (events == nullptr || events->events == nullptr || midiOutput_ == nullptr) return false;
  bool sent = false;
  for (VstInt32 i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = events->events[i];
    if (event == nullptr || event->type != kVstMidiType) continue;
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
    MidiPacket packet{};
    packet.deltaFrames = midi->deltaFrames;
    packet.byteCount = 4;
    std::memcpy(packet.bytes, midi->midiData, 4);
    packet.flags = 1;
    midiOutput_->appendPacket(packet);
    sent = true;
  }
  return sent;
}
