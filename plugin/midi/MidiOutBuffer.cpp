#include "plugin/midi/MidiOutBuffer.h"

#include <new>

namespace {

// Layout of the one block: the list header, then the event pointers (one
// more than records, the last left null), then the records.
constexpr std::size_t roundUp(std::size_t bytes, std::size_t alignment) {
  return (bytes + alignment - 1) / alignment * alignment;
}

constexpr std::size_t pointersOffset() { return roundUp(sizeof(VstEvents), alignof(VstEvent*)); }

constexpr std::size_t recordsOffset(uint32_t capacity) {
  return roundUp(pointersOffset() + (std::size_t{capacity} + 1) * sizeof(VstEvent*), alignof(VstMidiEvent));
}

constexpr std::size_t blockBytes(uint32_t capacity) {
  return recordsOffset(capacity) + std::size_t{capacity} * sizeof(VstMidiEvent);
}

}  // namespace

MidiOutBuffer::MidiOutBuffer(uint32_t capacity)
    : storage_(std::make_unique<std::byte[]>(blockBytes(capacity))), capacity_(capacity) {
  std::byte* base = storage_.get();
  auto** pointers = reinterpret_cast<VstEvent**>(base + pointersOffset());
  for (uint32_t i = 0; i <= capacity; ++i) new (pointers + i) VstEvent*(nullptr);
  events_ = reinterpret_cast<VstMidiEvent*>(base + recordsOffset(capacity));
  for (uint32_t i = 0; i < capacity; ++i) {
    VstMidiEvent* record = new (events_ + i) VstMidiEvent{};
    record->type = kVstMidiType;
    record->byteSize = sizeof(VstMidiEvent);
    pointers[i] = reinterpret_cast<VstEvent*>(record);
  }
  block_ = new (base) VstEvents{0, 0, pointers};
}

MidiOutBuffer::~MidiOutBuffer() = default;

bool MidiOutBuffer::commit() {
  block_->numEvents = static_cast<VstInt32>(count_);
  count_ = 0;
  return block_->numEvents != 0;
}

void MidiOutBuffer::addMidiEvent(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2,
                                 uint8_t channel) {
  if (count_ >= capacity_) return;
  VstMidiEvent* event = nextEvent();
  event->deltaFrames = deltaFrames;
  event->midiData[0] = static_cast<uint8_t>(status | (channel & 15));
  event->midiData[1] = data1;
  event->midiData[2] = data2;
}

void MidiOutBuffer::addControllerEvent(int32_t deltaFrames, uint8_t controller, uint8_t value, uint8_t channel) {
  if (count_ >= capacity_ || controller > kLastController) return;
  // Controller numbers past the 128 MIDI controllers name the other channel
  // messages a modulation track can send.
  uint8_t status = 0xB0;
  uint8_t data1 = controller;
  uint8_t data2 = value;
  switch (controller) {
    case 128:  // channel aftertouch; the third byte is sent as 127
      status = 0xD0;
      data1 = value;
      data2 = 127;
      break;
    case 129:  // program change; the value is sent twice
      status = 0xC0;
      data1 = value;
      data2 = value;
      break;
    case 130:  // pitch bend with the value as its upper seven bits
      status = 0xE0;
      data1 = 0;
      data2 = value;
      break;
    default:
      break;
  }
  addMidiEvent(deltaFrames, status, data1, data2, channel);
}
