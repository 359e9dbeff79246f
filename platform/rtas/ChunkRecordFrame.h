#pragma once
// The frame of a session chunk record as a host keeps it (in a session or a
// file): size word = the record's length, at least the 56-byte header, the
// expected chunk id in bytes 4 to 7 and zeros in bytes 8 to 55. Checking it
// comes before any process sees the bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtas/RtasTypes.h"

/** Records larger than this are refused (a host's sanity limit, far above any plug-in state). */
inline constexpr std::size_t kLargestChunkRecord = 256u * 1024u * 1024u;

/** Why `record` is no record of chunk `chunkId` as this host writes them; empty when it is one. */
std::string checkChunkRecordFrame(const std::vector<std::uint8_t>& record, FourCharCode chunkId);

/** A record of chunk `chunkId` holding `data`: the header, then the data. */
std::vector<std::uint8_t> makeChunkRecord(FourCharCode chunkId, const std::vector<std::uint8_t>& data);
