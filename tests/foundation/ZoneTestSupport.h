#pragma once
// Small helpers of the zone tests: write a record, read one back from a
// buffer of exactly its words, list the ranges a zone source shows.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvChunkableClass.h"
#include "foundation/HvZone.h"
#include "foundation/HvZoneHandlerInterface.h"

namespace zone_test {

using Ranges = std::vector<std::pair<int, int>>;

/** The record words of `object`, written by the two-pass writer (header dropped). */
inline std::vector<uint32_t> recordOf(HvChunkableClass& object) {
  HvChunk chunk;
  const bool written = chunk.writeInTwoPasses([&object](HvChunk& c) {
    c.writeHeader();
    object.writeChunk(&c);
  });
  if (!written) return {};
  return std::vector<uint32_t>(chunk.words() + HvChunk::headerWords(), chunk.words() + chunk.cursor());
}

/** A chunk owning a copy of `words`, cursor 0. */
inline std::unique_ptr<HvChunk> chunkOf(const std::vector<uint32_t>& words) {
  auto chunk = std::make_unique<HvChunk>();
  auto buffer = std::make_unique<uint32_t[]>(words.size() + 1);
  std::copy(words.begin(), words.end(), buffer.get());
  chunk->attachBuffer(std::move(buffer), static_cast<int32_t>(words.size()));
  return chunk;
}

/** Words of ints, for hand-made records. */
inline std::vector<uint32_t> wordsOf(std::initializer_list<int32_t> values) {
  std::vector<uint32_t> words;
  for (int32_t value : values) words.push_back(static_cast<uint32_t>(value));
  return words;
}

/** The ranges of the zones not marked deleted, in list order. */
inline Ranges rangesOf(const HvZoneHandlerInterface& source) {
  Ranges ranges;
  const std::vector<HvZone*>* list = source.zoneList();
  if (list == nullptr) return ranges;
  for (const HvZone* zone : *list) {
    if (!zone->isDeleted()) ranges.emplace_back(zone->getLow(), zone->getHigh());
  }
  return ranges;
}

/** Adds zones with the given ranges through the source's own operations. */
inline void addRanges(HvZoneHandlerInterface& source, const Ranges& ranges) {
  for (const auto& [low, high] : ranges) {
    HvZone* zone = source.createZone(0);
    zone->setRange(low, high);
    if (!source.addZone(zone)) delete zone;
  }
}

}  // namespace zone_test
