#include "tests/support/VstEventList.h"

#include <cstring>

namespace testing_support {

VstEventList& VstEventList::midi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                 VstInt32 deltaFrames) {
  VstMidiEvent midi{};
  midi.type = kVstMidiType;
  midi.byteSize = sizeof(VstMidiEvent);
  midi.deltaFrames = deltaFrames;
  midi.flags = kVstMidiEventIsRealtime;
  midi.midiData[0] = status;
  midi.midiData[1] = data1;
  midi.midiData[2] = data2;
  VstEvent raw;
  std::memcpy(&raw, &midi, sizeof raw);
  return event(raw);
}

VstEventList& VstEventList::event(const VstEvent& event) {
  entries_.push_back({true, event});
  return *this;
}

VstEventList& VstEventList::nullEvent() {
  entries_.push_back({false, VstEvent{}});
  return *this;
}

VstEvents* VstEventList::events() {
  stored_.clear();
  pointers_.clear();
  for (const Entry& entry : entries_) stored_.push_back(entry.event);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    pointers_.push_back(entries_[i].present ? &stored_[i] : nullptr);
  }
  list_ = VstEvents{static_cast<VstInt32>(entries_.size()), 0, pointers_.data()};
  return &list_;
}

}  // namespace testing_support
