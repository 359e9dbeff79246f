// The lane table's chunk record (see HvTable.h for its words).

#include <algorithm>

#include "foundation/HvChunk.h"
#include "widgets/lanes/HvTable.h"
#include "widgets/lanes/TableRecord.h"

void HvTable::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  chunk->writeFloat(defaultValue);
  chunk->writeFloat(max);
  chunk->writeFloat(min);
  chunk->writeInt(kRecordMarker);
  chunk->writeInt(kRecordVersion);
  chunk->writeInt(count);
  writeValues(*chunk, count);
}

void HvTable::writeValues(HvChunk& chunk, int n) const {
  const int stored = values == nullptr ? 0 : std::clamp(n, 0, count);
  chunk.writeFloats(values.get(), stored);
  for (int i = stored; i < n; ++i) chunk.writeFloat(0.0f);
}

void HvTable::takeRecordBounds(float recordDefault, float recordMax, float recordMin) {
  defaultValue = recordDefault;
  max = recordMax;
  min = recordMin;
}

int HvTable::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr) return kRecordRefused;
  const int32_t start = chunk->cursor();
  TableRecordHead head;
  if (!readTableRecordHead(*chunk, head)) {
    chunk->setCursor(start);
    return kRecordRefused;
  }
  if (skip) {
    chunk->skipWords(head.count);
    return kRecordRead;
  }

  raiseBusy();
  takeRecordBounds(head.defaultValue, head.max, head.min);
  const bool keepBuilt = readShape() == ReadShape::keepBuilt;
  if (!keepBuilt) setSize(head.count, kFillWithDefault);
  clearBusy();

  // The values go into this table's own array, also on a table with rows.
  for (int i = 0; i < head.count; ++i) {
    const float v = chunk->readFloat();
    if (i >= count) continue;  // beyond the built shape: read past
    if (head.normalised)
      HvTable::writeNormalised(static_cast<float>(i), v);
    else
      HvTable::setStep(i, v);
  }
  // Steps a shorter record lacks take the default, as a resize to it would give.
  for (int i = head.count; i < count; ++i) HvTable::setStep(i, defaultValue);
  return kRecordRead;
}

void HvTable::setNormalisedValues(const std::vector<float>& normalised) {
  for (size_t i = 0; i < normalised.size(); ++i) writeNormalised(static_cast<float>(i), normalised[i]);
}

void HvTable::readChunkValues(HvChunk* chunk, std::vector<float>* out) {
  if (chunk == nullptr) return;
  const int64_t words = 4 + static_cast<int64_t>(count);
  if (!chunkHoldsWords(*chunk, words)) {
    chunk->skipWords(chunk->wordsLeft() + 1);  // to the end, raising the overrun
    return;
  }
  chunk->skipWords(4);
  for (int i = 0; i < count; ++i) {
    const float v = chunk->readFloat();
    if (out != nullptr) out->push_back(v);
  }
}
