#include "host/VstEventBuffer.h"

#include <algorithm>
#include <new>

VstEventBuffer::VstEventBuffer(unsigned long capacity)
    : capacity_(static_cast<std::uint32_t>(std::max<unsigned long>(capacity, 1))) {
  // One allocation: the header, its array of event pointers, the records.
  const std::size_t pointersAt = sizeof(VstEvents);
  const std::size_t recordsAt = pointersAt + sizeof(VstEvent*) * capacity_;
  static_assert(sizeof(VstEvents) % alignof(VstEvent*) == 0);
  static_assert(sizeof(VstEvent*) % alignof(VstMidiEvent) == 0);
  storage_.reset(new std::byte[recordsAt + sizeof(VstMidiEvent) * capacity_]());
  block_ = ::new (storage_.get()) VstEvents{};
  auto** pointers = ::new (storage_.get() + pointersAt) VstEvent*[capacity_]();
  block_->events = pointers;
  firstEvent_ = reinterpret_cast<VstMidiEvent*>(storage_.get() + recordsAt);
  for (std::uint32_t i = 0; i < capacity_; ++i) {
    VstMidiEvent* record = ::new (firstEvent_ + i) VstMidiEvent{};
    record->type = kVstMidiType;
    record->byteSize = sizeof(VstMidiEvent);
    record->flags = kVstMidiEventIsRealtime;
    pointers[i] = reinterpret_cast<VstEvent*>(record);
  }
}

VstEventBuffer::~VstEventBuffer() = default;

void VstEventBuffer::append(const unsigned char* message, long deltaFrames) {
  if (count_ >= capacity_ || message == nullptr) return;
  VstMidiEvent* record = firstEvent_ + count_;
  ++count_;
  record->deltaFrames = static_cast<VstInt32>(deltaFrames);
  record->midiData[0] = message[0];
  record->midiData[1] = message[1];
  record->midiData[2] = message[2];
}

bool VstEventBuffer::commit() {
  block_->numEvents = static_cast<VstInt32>(count_);
  count_ = 0;
  return block_->numEvents != 0;
}
