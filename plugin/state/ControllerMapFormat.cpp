#include "plugin/state/ControllerMapFormat.h"

#include "foundation/HvChunk.h"
#include "plugin/state/StateChunk.h"

ControllerMapImage snapshotControllerMap(const ControllerAssignmentLists& lists) {
  ControllerMapImage image;
  for (int c = 0; c < kControllerCount; ++c) {
    const MidiAssignmentList& list = lists[static_cast<std::size_t>(c)];
    std::vector<MidiAssignment>& entries = image[static_cast<std::size_t>(c)];
    const int32_t count = list.size();
    entries.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) entries.push_back(list.at(i));
  }
  return image;
}

void writeControllerMap(HvChunk& chunk, const ControllerMapImage& image) {
  chunk.writeInt(kCcMapVersion);
  chunk.writeInt(StateChunkFormat::kDataId);
  for (const std::vector<MidiAssignment>& entries : image) {
    chunk.writeInt(static_cast<int32_t>(entries.size()));
    for (const MidiAssignment& entry : entries) {
      chunk.writeInt(entry.tag);
      chunk.writeInt(entry.sub);
    }
  }
}

ControllerMapParse parseControllerMap(HvChunk& chunk, ControllerMapImage& image) {
  for (std::vector<MidiAssignment>& entries : image) entries.clear();
  const int32_t version = chunk.readInt();
  if (version > kCcMapVersion) return ControllerMapParse::kNewerMapVersion;
  if (chunk.readInt() != StateChunkFormat::kDataId) return ControllerMapParse::kWrongDataId;
  if (chunk.hasOverrun()) return ControllerMapParse::kBroken;

  const bool withSub = version >= kCcMapFirstVersionWithSub;
  const int32_t wordsPerEntry = withSub ? 2 : 1;
  for (std::vector<MidiAssignment>& entries : image) {
    const int32_t count = chunk.readInt();
    // The count is outside input: it must fit the words that follow before
    // anything is reserved for it.
    if (chunk.hasOverrun() || count < 0 || count > chunk.wordsLeft() / wordsPerEntry) {
      return ControllerMapParse::kBroken;
    }
    entries.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      // Tag and sub are the low 16 bits of their words, as the lists hold them.
      const auto tag = static_cast<int16_t>(static_cast<uint16_t>(chunk.readInt() & 0xFFFF));
      const auto sub = withSub ? static_cast<int16_t>(static_cast<uint16_t>(chunk.readInt() & 0xFFFF)) : int16_t{0};
      entries.push_back({tag, sub});
    }
  }
  return chunk.hasOverrun() ? ControllerMapParse::kBroken : ControllerMapParse::kWhole;
}
