#include "platform/rtas/ChunkRecordFrame.h"

#include <algorithm>

#include "platform/rtas/SessionChunkRecord.h"

std::string checkChunkRecordFrame(const std::vector<std::uint8_t>& record, FourCharCode chunkId) {
  constexpr std::size_t header = SessionChunkRecord::kHeaderBytes;
  if (record.size() < header) {
    return "truncated: " + std::to_string(record.size()) + " bytes, a chunk record has at least " +
           std::to_string(header);
  }
  if (record.size() > kLargestChunkRecord) return "too large: " + std::to_string(record.size()) + " bytes";
  std::vector<std::uint8_t> copy(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(header));
  const SessionChunkRecord frame(copy.data(), record.size());
  if (frame.sizeWord() != record.size()) {
    return "size word " + std::to_string(frame.sizeWord()) + " does not match the record's " +
           std::to_string(record.size()) + " bytes";
  }
  if (frame.chunkId() != chunkId) {
    return "chunk id '" + fourCharText(frame.chunkId()) + "' where '" + fourCharText(chunkId) + "' was expected";
  }
  if (!std::all_of(copy.begin() + 8, copy.end(), [](std::uint8_t b) { return b == 0; })) {
    return "not a chunk record of this host (header bytes 8 to 55 are not zero)";
  }
  return {};
}

std::vector<std::uint8_t> makeChunkRecord(FourCharCode chunkId, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> record(SessionChunkRecord::kHeaderBytes + data.size());
  SessionChunkRecord frame(record.data(), record.size());
  frame.writeHeader(chunkId, static_cast<std::uint32_t>(record.size()));
  std::copy(data.begin(), data.end(), frame.data());
  return record;
}
