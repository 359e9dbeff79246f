#pragma once
// Stand-in for the VST 2 event records: how MIDI travels between a host and a
// plug-in. A host hands the plug-in a VstEvents list once per block (before
// the block); the plug-in sends its own MIDI to the host the same way.
//
// Only VstMidiEvent's 32 bytes are a checked layout; the rest follows the
// native ABI.

#include <cstddef>
#include <cstdint>

#include "platform/vst/VstTypes.h"

/** Event type of a MIDI event. */
inline constexpr VstInt32 kVstMidiType = 1;
/** `flags` bit of a MIDI event played live (not from a sequence). */
inline constexpr VstInt32 kVstMidiEventIsRealtime = 1;

/** Any event of a VstEvents list: a 32-byte record whose `type` says what it holds. */
struct VstEvent {
  VstInt32 type;         ///< kVstMidiType for MIDI
  VstInt32 byteSize;     ///< size of the whole record in bytes (32)
  VstInt32 deltaFrames;  ///< samples from the start of the current block
  VstInt32 flags;
  std::uint8_t data[16];  ///< the type's own fields
};

/**
 * One MIDI message. `midiData` holds the status byte and up to two data
 * bytes (the fourth is 0). Readers that want the data bytes sign-extended,
 * as the plug-in's input records keep them, cast them to std::int8_t.
 */
struct VstMidiEvent {
  VstInt32 type;         ///< kVstMidiType
  VstInt32 byteSize;     ///< 32
  VstInt32 deltaFrames;  ///< samples from the start of the current block
  VstInt32 flags;        ///< kVstMidiEventIsRealtime or 0
  VstInt32 noteLength;   ///< samples the note lasts, 0 when unknown
  VstInt32 noteOffset;   ///< samples into the note the event starts, 0 when unknown
  std::uint8_t midiData[4];
  std::int8_t detune;             ///< cents, -64 to +63
  std::uint8_t noteOffVelocity;   ///< 0 to 127
  std::uint8_t reserved1;         ///< 0
  std::uint8_t reserved2;         ///< 0
};

static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstMidiEvent) == 32, "a MIDI event is a 32-byte record");
static_assert(offsetof(VstMidiEvent, type) == 0);
static_assert(offsetof(VstMidiEvent, byteSize) == 4);
static_assert(offsetof(VstMidiEvent, deltaFrames) == 8);
static_assert(offsetof(VstMidiEvent, flags) == 12);
static_assert(offsetof(VstMidiEvent, noteLength) == 16);
static_assert(offsetof(VstMidiEvent, noteOffset) == 20);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);
static_assert(offsetof(VstMidiEvent, reserved1) == 30);
static_assert(offsetof(VstMidiEvent, reserved2) == 31);

/**
 * A list of events for one block: `numEvents` pointers to events, in order.
 * The pointers live wherever the list's maker keeps them (often in the same
 * allocation, right behind the list); the list does not own them.
 */
struct VstEvents {
  VstInt32 numEvents;  ///< pointers in use, 0 or more
  VstIntPtr reserved;  ///< 0
  VstEvent** events;   ///< the event pointers
};
