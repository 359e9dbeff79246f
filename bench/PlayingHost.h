#pragma once
// The host the block benchmarks play in: it answers the plug-in's questions
// without allocating (realtime processing, a transport that runs on at the
// time information below, every event list taken), so that only the
// plug-in's own work is timed.

#include "platform/vst/AEffect.h"
#include "platform/vst/VstEvents.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstTimeInfo.h"

namespace playing_host {

/** The transport the host reports; a benchmark sets it up and moves ppqPos on after each block. */
inline VstTimeInfo hostTime{};

/** Note-ons the plug-in has sent the host since the transport started. */
inline long noteOnsReceived = 0;

inline void countNoteOns(const VstEvents& events) {
  for (VstInt32 i = 0; i < events.numEvents; ++i) {
    const VstEvent* event = events.events[i];
    if (event == nullptr || event->type != kVstMidiType) continue;
    const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
    if ((midi->midiData[0] & 0xF0) == 0x90 && midi->midiData[2] != 0) ++noteOnsReceived;
  }
}

/** Playing from beat 0 at `rate` Hz and 120 BPM. */
inline void startTransport(double rate) {
  hostTime = VstTimeInfo{};
  hostTime.sampleRate = rate;
  hostTime.tempo = 120.0;
  hostTime.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid;
  noteOnsReceived = 0;
}

/** The host callback to construct the plug-in with. */
inline VstIntPtr callback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void* pointer, float) {
  switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
    case audioMasterGetTime: return reinterpret_cast<VstIntPtr>(&hostTime);
    case audioMasterProcessEvents:
      if (pointer != nullptr) countNoteOns(*static_cast<const VstEvents*>(pointer));
      return 1;
    default: return 0;
  }
}

}  // namespace playing_host
