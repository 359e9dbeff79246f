#pragma once
// Builds Standard MIDI Files byte by byte for tests of the readers and the
// hosts that play them: chunks as stored, and tracks from timed events.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

using SmfBytes = std::vector<std::uint8_t>;

/** A header chunk: "MThd", length 6, format, track count and division. */
SmfBytes smfHeader(int format, int tracks, int division);

/** Appends a chunk: `tag`, the length of `body`, then `body` as it is. */
void appendSmfChunk(SmfBytes& file, const char* tag, const SmfBytes& body);

/** One event of a track at an absolute tick: its bytes as stored after the delta time. */
struct SmfTimedEvent {
  std::uint32_t tick = 0;
  SmfBytes bytes;
};

/** A track's body: the events by tick (equal ticks in their order), each after its delta time, then the end of track. */
SmfBytes smfTrackBody(std::vector<SmfTimedEvent> events);

/** A format 0 file of `events` at `ticksPerQuarter`, as a string of bytes. */
std::string smfFormatZero(int ticksPerQuarter, std::vector<SmfTimedEvent> events);

}  // namespace testing_support
