#pragma once
// A small reader of Standard MIDI Files for tests, written apart from the
// system's writer: it checks the chunk structure, the lengths and every
// event (running status, meta and system-exclusive events included) and
// gives back the events with their delta times, absolute ticks and the raw
// bytes of each delta time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/** One event of a track. */
struct SmfEvent {
  std::uint32_t delta = 0;                 ///< ticks since the previous event of the track
  std::uint32_t tick = 0;                  ///< ticks since the track's start
  std::vector<std::uint8_t> deltaBytes;    ///< the delta time as stored (variable-length quantity)
  std::uint8_t status = 0;                 ///< the status in effect (0xFF meta, 0xF0/0xF7 system exclusive)
  bool statusStored = true;                ///< false when the event used running status
  std::uint8_t metaType = 0;               ///< for meta events
  std::vector<std::uint8_t> data;          ///< data bytes (meta and exclusive: the payload)
};

/** One track chunk. */
struct SmfTrack {
  std::uint32_t length = 0;                ///< the chunk's length field
  std::vector<SmfEvent> events;            ///< in file order, the end-of-track event last
};

/** A whole file. */
struct SmfFile {
  std::uint16_t format = 0;
  std::uint16_t trackCount = 0;            ///< the header's count
  std::uint16_t division = 0;
  std::vector<SmfTrack> tracks;
};

/**
 * Parses `bytes` as a Standard MIDI File; nothing, with the reason in
 * `*error` (when given), when anything is malformed: a short or unknown
 * chunk, a length that disagrees with the content, a track count that
 * disagrees with the chunks, a delta time over four bytes, a data byte with
 * bit 7 set, an event without status, a track not ended by exactly one
 * end-of-track event at its end, or bytes after the last chunk.
 */
std::optional<SmfFile> parseSmf(const std::string& bytes, std::string* error = nullptr);

/** The channel messages of a track (status 0x80 to 0xEF) with their ticks: {tick, status, data...}. */
std::vector<std::vector<std::uint32_t>> channelMessages(const SmfTrack& track);

}  // namespace testing_support
