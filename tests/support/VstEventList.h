#pragma once
// Builds VstEvents lists for tests: MIDI events (or raw events of any type)
// in one block, as a host hands them to a plug-in's processEvents.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vst/VstEvents.h"

namespace testing_support {

class VstEventList {
 public:
  VstEventList() = default;
  VstEventList(const VstEventList&) = delete;
  VstEventList& operator=(const VstEventList&) = delete;

  /** Appends a MIDI event (type 1, 32 bytes, real-time flag) of up to three bytes. */
  VstEventList& midi(std::uint8_t status, std::uint8_t data1 = 0, std::uint8_t data2 = 0,
                     VstInt32 deltaFrames = 0);
  /** Appends any event as given. */
  VstEventList& event(const VstEvent& event);
  /** Appends a null event pointer (a host fault the plug-in must survive). */
  VstEventList& nullEvent();

  /** The list; valid until the next append or the end of the builder. */
  VstEvents* events();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    bool present;
    VstEvent event;
  };
  std::vector<Entry> entries_;
  std::vector<VstEvent> stored_;
  std::vector<VstEvent*> pointers_;
  VstEvents list_{};
};

}  // namespace testing_support
