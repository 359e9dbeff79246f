#pragma once
// The library's record of one MIDI message, as MIDI nodes take and deliver
// it: 14 bytes, exactly this layout (it is the nodes' wire format).

#include <cstddef>
#include <cstdint>

/** One MIDI message with its position in the block. */
struct __attribute__((packed)) MidiPacket {
  std::int32_t deltaFrames;  ///< offset 0: frames from the start of the block
  std::int32_t byteCount;    ///< offset 4: bytes in `bytes` (kMidiPacketByteCount)
  std::uint8_t bytes[4];     ///< offset 8: status byte and up to three data bytes
  std::uint8_t flags;        ///< offset 12: kMidiPacketComplete for one whole message
  std::uint8_t spare;        ///< offset 13: unused
};

static_assert(sizeof(MidiPacket) == 14, "a MIDI packet is a 14-byte record");
static_assert(offsetof(MidiPacket, deltaFrames) == 0);
static_assert(offsetof(MidiPacket, byteCount) == 4);
static_assert(offsetof(MidiPacket, bytes) == 8);
static_assert(offsetof(MidiPacket, flags) == 12);
static_assert(offsetof(MidiPacket, spare) == 13);

inline constexpr std::int32_t kMidiPacketByteCount = 4;
inline constexpr std::uint8_t kMidiPacketComplete = 1;

/** A packet of one short message (status, two data bytes) at `deltaFrames`. */
constexpr MidiPacket makeMidiPacket(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                    std::int32_t deltaFrames = 0) {
  return MidiPacket{deltaFrames, kMidiPacketByteCount, {status, data1, data2, 0}, kMidiPacketComplete, 0};
}

/** What a delivery to an input node carries. */
inline constexpr long kMidiDeliveryPacket = 0;     ///< a MIDI packet for the node
inline constexpr long kMidiDeliveryConnected = 1;  ///< the node was connected to a source (packet may be null)
inline constexpr long kMidiDeliveryReset = 2;      ///< the source was reset (packet may be null)
