#pragma once
// A VST 2 host for tests of the audio path that must not disturb what they
// measure: it answers the block's questions from one script without
// allocating or locking (a realtime process level, a time record or none)
// and only counts what the plug-in sends. One script serves every plug-in
// built with `quietHostCallback`; tests use one plug-in at a time.

#include <atomic>
#include <cstdint>

#include "platform/vst/AEffect.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstTimeInfo.h"

namespace testing_support {

/** What the quiet host answers and what it saw. */
struct QuietHostScript {
  VstInt32 processLevel = kVstProcessLevelRealtime;
  bool answersTime = true;  ///< false: no time information
  VstTimeInfo time{};       ///< answered for every time request while answersTime
  std::atomic<int> timeRequests{0};
  std::atomic<int> eventLists{0};
  std::atomic<int64_t> eventsSent{0};

  /** Back to a realtime host whose transport stands at 0, 120 BPM, stopped. */
  void reset() {
    processLevel = kVstProcessLevelRealtime;
    answersTime = true;
    time = VstTimeInfo{};
    time.sampleRate = 44100.0;
    time.tempo = 120.0;
    time.flags = kVstPpqPosValid | kVstTempoValid;
    timeRequests = 0;
    eventLists = 0;
    eventsSent = 0;
  }
  /** The transport playing (or not) at `ppq` beats with `tempo`. */
  void setTransport(bool playing, double ppq, double tempo) {
    time.ppqPos = ppq;
    time.tempo = tempo;
    time.flags = kVstPpqPosValid | kVstTempoValid | (playing ? kVstTransportPlaying : 0);
  }
};

/** The one script. */
inline QuietHostScript quietHost;

/** The host callback of plug-ins driven by `quietHost`. Any thread. */
inline VstIntPtr quietHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetCurrentProcessLevel:
      return quietHost.processLevel;
    case audioMasterGetTime:
      quietHost.timeRequests.fetch_add(1, std::memory_order_relaxed);
      return quietHost.answersTime ? reinterpret_cast<VstIntPtr>(&quietHost.time) : 0;
    case audioMasterProcessEvents:
      quietHost.eventLists.fetch_add(1, std::memory_order_relaxed);
      if (ptr != nullptr) quietHost.eventsSent.fetch_add(static_cast<VstEvents*>(ptr)->numEvents);
      return 1;
    default:
      return 0;
  }
}

}  // namespace testing_support
