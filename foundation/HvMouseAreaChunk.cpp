#include "foundation/HvMouseAreaChunk.h"

#include <algorithm>

#include "foundation/HvChunk.h"

HvMouseAreaChunk::HvMouseAreaChunk() : HvChunkableClass(kChunkIdMouseArea) {}

int HvMouseAreaChunk::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr) return 0;
  chunk->readInt();  // the tag; older writers are trusted to have written 10
  const int32_t count = chunk->readInt();
  if (count < 1) return 1;
  // Only values that are really there reach a target; the count itself is
  // outside data and may claim far more words than the chunk holds.
  const int32_t taken = std::min({count, chunk->wordsLeft(), static_cast<int32_t>(kTargetCount)});
  for (int32_t i = 0; i < taken; ++i) {
    const float value = chunk->readFloat();
    if (!skip && targets[i] != nullptr) targets[i]->store(value, std::memory_order_relaxed);
  }
  chunk->skipWords(count - taken);
  return 1;
}

void HvMouseAreaChunk::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  chunk->writeInt(kTag);
  chunk->writeInt(kTargetCount);
  for (const std::atomic<float>* target : targets) {
    chunk->writeFloat(target != nullptr ? target->load(std::memory_order_relaxed) : 0.0f);
  }
}
